/*
 * Shows the favourite tools as cards in a CardGrid, or an illustrated empty state in its place,
 * through a stacked layout, and rebuilds whenever AppState reports new favourite names. rebuild
 * keeps the existing card widgets by name and only hands the grid a new order. The page filters
 * every card's events: a left press followed by a move starts a drag, and a drag entering another
 * card calls AppState::moveFavorites at once, whose change notice rebuilds the page while the drag
 * is still running. m_draggingFavorite names the dragged tool so that its card stays dimmed across
 * those rebuilds until the drag ends.
 */
#include "browser/FavoritesPage.h"

#include "app/AppState.h"
#include "theme/Style.h"
#include "browser/CardGrid.h"
#include "browser/ToolCardView.h"
#include "platform/Icons.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

// The illustration of the empty page: a sample card with a star badge.
class SampleCard : public QWidget {
public:
    explicit SampleCard(QWidget* parent) : QWidget(parent) { setFixedSize(130, 118); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Palette& palette = Palette::of(this);
        const QFont labelFont = Style::font(11, QFont::DemiBold);
        const QFontMetrics metrics(labelFont);
        const QString label = QStringLiteral("JSON Formatter");
        // The card is 14 px of padding on each side of the wider of the 40 px icon box and the
        // label: a 90 px label gives 118 px.
        const qreal cardWidth = 14 + qMax(40, metrics.horizontalAdvance(label)) + 14;
        const qreal cardHeight = 14 + 40 + 8 + metrics.height() + 14;
        // Centred across the widget and resting 8 px above its bottom, which leaves room above the
        // card for the star.
        const QRectF card((width() - cardWidth) / 2, height() - cardHeight - 8, cardWidth, cardHeight);
        // Four rounded rects, 6, 4.5, 3 and 1.5 px larger than the card and moved 3 px down, are
        // filled largest first with alpha 8 (255 × 0.08 / 4 × 1.6, truncated), so the overlaps
        // darken towards the card into a soft shadow.
        for (int i = 4; i >= 1; --i) {
            QPainterPath shadow;
            const qreal spread = 6.0 * i / 4;
            shadow.addRoundedRect(card.adjusted(-spread / 2, 3 - spread / 2, spread / 2, 3 + spread / 2), 10, 10);
            painter.fillPath(shadow, QColor(0, 0, 0, int(255 * 0.08 / 4 * 1.6)));
        }
        QPainterPath shape;
        shape.addRoundedRect(card, 10, 10);
        painter.fillPath(shape, palette.control);
        painter.setPen(QPen(Palette::faded(palette.separator, 0.4), 0.5));
        painter.drawPath(shape);
        const QRectF box(card.center().x() - 20, card.top() + 14, 40, 40);
        QPainterPath boxPath;
        boxPath.addRoundedRect(box, 10, 10);
        painter.fillPath(boxPath, Palette::faded(palette.quaternary, 0.5));
        // The source rect spans 18 × the pixel ratio, matching a pixmap made at the widget's
        // ratio, drawn into an 18 px square centred in the box.
        painter.drawPixmap(QRectF(box.center().x() - 9, box.center().y() - 9, 18, 18),
                           Icons::pixmap(QStringLiteral("curlybraces"), 18, palette.accent, Icons::Weight::medium,
                                         devicePixelRatioF()),
                           QRectF(0, 0, 18 * devicePixelRatioF(), 18 * devicePixelRatioF()));
        painter.setFont(labelFont);
        painter.setPen(palette.label);
        painter.drawText(QRectF(card.left(), box.bottom() + 8, card.width(), metrics.height()), Qt::AlignCenter, label);
        const QPixmap star = Icons::pixmap(QStringLiteral("star.fill"), 11, palette.accent, Icons::Weight::regular,
                                           devicePixelRatioF());
        // x is right − 6 and y is top − 5, so the 11 px star hangs about 5 px past the card's
        // top-right corner.
        painter.drawPixmap(QPointF(card.right() - 7 - 11 + 12, card.top() - 12 + 7), star);
    }
};

}  // namespace

FavoritesPage::FavoritesPage(AppState& appState, std::function<void(const Tool&)> openTool, QWidget* parent)
    : QWidget(parent), m_appState(appState), m_openTool(std::move(openTool))
{
    // Height for width makes the scroll area ask heightForWidth, so the page is as tall as the
    // grid needs for its column count.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_stack = new QStackedLayout(this);
    m_grid = new CardGrid(this);
    m_stack->addWidget(m_grid);

    connect(&appState, &AppState::favoriteNamesChanged, this, &FavoritesPage::rebuild);
    // Run once here for the names already stored; later changes arrive through the connection
    // above.
    rebuild();
}

QWidget* FavoritesPage::emptyState()
{
    // Made the first time there is nothing to show, not at every start.
    if (m_empty)
        return m_empty;
    m_empty = new QWidget(this);
    auto* empty = new QVBoxLayout(m_empty);
    empty->setContentsMargins(20, 20, 20, 20);
    empty->setSpacing(24);
    empty->addWidget(new SampleCard(m_empty), 0, Qt::AlignHCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    auto* title = new QLabel(QStringLiteral("Favorite up to %1 tools").arg(AppState::maxFavorites), m_empty);
    title->setFont(Style::font(15, QFont::DemiBold));
    title->setAlignment(Qt::AlignCenter);
    auto* subtitle = new QLabel(QStringLiteral("They will appear here and in the Menu Bar."), m_empty);
    subtitle->setFont(Style::font(13));
    subtitle->setAlignment(Qt::AlignCenter);
    subtitle->setWordWrap(true);
    Style::watchPalette(m_empty, [this, subtitle] { Style::setTextColor(subtitle, Palette::of(this).secondary); });
    texts->addWidget(title);
    texts->addWidget(subtitle);
    empty->addLayout(texts);
    empty->addStretch(1);
    // The same 260 px floor is applied in heightForWidth.
    m_empty->setMinimumHeight(260);
    m_stack->addWidget(m_empty);

    return m_empty;
}

int FavoritesPage::heightForWidth(int width) const
{
    // Until the empty state has been built, or whenever the grid is current, the grid's height for
    // this width is used.
    return m_stack->currentWidget() == m_grid || !m_empty ? m_grid->heightForWidth(width)
                                                           : qMax(260, m_empty->sizeHint().height());
}

QList<ToolCardView*> FavoritesPage::cards() const { return m_grid->cards(); }

bool FavoritesPage::showsEmptyState() const { return m_empty && m_stack->currentWidget() == m_empty; }

void FavoritesPage::rebuild()
{
    const QList<Tool> tools = m_appState.favoriteTools();
    // Cards are kept by name, so a reorder during a drag moves the very widgets being dragged over.
    QHash<QString, QList<ToolCardView*>> spare = m_cardsByName;
    QHash<QString, QList<ToolCardView*>> used;
    QList<ToolCardView*> ordered;
    for (const Tool& tool : tools) {
        ToolCardView* card = nullptr;
        QList<ToolCardView*>& candidates = spare[tool.name];
        if (!candidates.isEmpty()) {
            card = candidates.takeFirst();
        } else {
            // A new card is a child of the grid and has its events filtered by this page, which
            // handles its drags, drops and context menu.
            card = new ToolCardView(tool, m_appState, m_grid);
            card->setShowsDragHandle(true);
            card->setAcceptDrops(true);
            card->setContextMenuPolicy(Qt::DefaultContextMenu);
            card->installEventFilter(this);
            connect(card, &QAbstractButton::clicked, this, [this, card] {
                if (m_openTool)
                    m_openTool(card->tool());
            });
        }
        // Applied again to cards that are reused, so the card being dragged stays dimmed after a
        // reorder rebuilds the page.
        card->setDimmed(m_draggingFavorite && *m_draggingFavorite == card->tool());
        used[tool.name].append(card);
        ordered.append(card);
    }
    // Cards left over are hidden at once but deleted later: a removal started from a card's own
    // context menu reaches this point while that card's event is still being handled.
    for (const QList<ToolCardView*>& leftovers : std::as_const(spare))
        for (ToolCardView* card : leftovers) {
            card->hide();
            card->deleteLater();
        }
    m_cardsByName = used;
    // The grid animates its cards only while the page is on screen.
    m_grid->setCards(ordered, isVisible());
    m_stack->setCurrentWidget(tools.isEmpty() ? emptyState() : static_cast<QWidget*>(m_grid));
    // The height for width has changed, so the scroll area has to ask again.
    updateGeometry();
}

void FavoritesPage::setDraggingFavorite(const std::optional<Tool>& tool)
{
    m_draggingFavorite = tool;
    for (ToolCardView* card : m_grid->cards())
        card->setDimmed(tool && *tool == card->tool());
}

void FavoritesPage::dropEntered(const Tool& target)
{
    // Only a drag started on this page reorders, and a card dragged over itself does nothing.
    if (!m_draggingFavorite || *m_draggingFavorite == target)
        return;
    const QStringList& names = m_appState.favoriteNames();
    const int from = int(names.indexOf(m_draggingFavorite->name));
    const int to = int(names.indexOf(target.name));
    // A name no longer among the favourites, or the same position, leaves the order alone.
    if (from < 0 || to < 0 || from == to)
        return;
    // When moving down, the destination is given as to + 1: dragging A onto C in [A, B, C] gives
    // from 0, to 2, destination 3, so the dragged tool goes beyond its target.
    m_appState.moveFavorites({from}, to > from ? to + 1 : to);
}

// The order already changed as the drag entered each card, so a drop only ends the dragging state.
void FavoritesPage::performDrop() { setDraggingFavorite(std::nullopt); }

Qt::DropAction FavoritesPage::dropActionFor(bool fromOurFavorite)
{
    // Text from another program is only ever copied: a move would make that program delete it.
    return fromOurFavorite ? Qt::MoveAction : Qt::CopyAction;
}

bool FavoritesPage::eventFilter(QObject* watched, QEvent* event)
{
    auto* card = qobject_cast<ToolCardView*>(watched);
    if (!card)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_pressedCard = card;
            // Stored in the card's own coordinates, where the drag distance and the drag pixmap's
            // hot spot are measured.
            m_pressPos = mouse->position().toPoint();
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_pressedCard == card && (mouse->buttons() & Qt::LeftButton) &&
            (mouse->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
            // Cleared so that one press starts one drag, and returning true keeps the move away
            // from the card.
            m_pressedCard = nullptr;
            startDrag(card);
            return true;
        }
        break;
    }
    case QEvent::DragEnter: {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        // Data without text is swallowed without being accepted, so the card refuses it.
        if (!drag->mimeData()->hasText())
            return true;
        // Text from another program is accepted as a copy but moves nothing, since only this
        // page's own drag sets m_draggingFavorite.
        const bool ours = m_draggingFavorite.has_value();
        drag->setDropAction(dropActionFor(ours));
        drag->accept();
        if (ours)
            dropEntered(card->tool());
        return true;
    }
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (drag->mimeData()->hasText()) {
            // Each move has to be accepted again, with the same action as on entry.
            drag->setDropAction(dropActionFor(m_draggingFavorite.has_value()));
            drag->accept();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        drop->setDropAction(dropActionFor(m_draggingFavorite.has_value()));
        drop->accept();
        performDrop();
        return true;
    }
    case QEvent::ContextMenu:
        showContextMenu(card, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void FavoritesPage::startDrag(ToolCardView* card)
{
    // Set before exec, so the rebuilds that reorder the cards during the drag keep this card
    // dimmed.
    setDraggingFavorite(card->tool());
    // The press made the card look down, and a drag rather than a click follows, so that state is
    // dropped.
    card->setDown(false);
    auto* drag = new QDrag(card);
    auto* data = new QMimeData;
    data->setText(card->tool().name);
    drag->setMimeData(data);
    drag->setPixmap(card->grab(card->cardRect()));
    // The offset of the press within the card rect keeps the picture under the pointer where it
    // was grabbed.
    drag->setHotSpot(m_pressPos - card->cardRect().topLeft());
    QPointer<FavoritesPage> self(this);
    // exec runs its own event loop until the drag ends, and the page may be deleted meanwhile,
    // which the QPointer guards against.
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    // However the drag ended, the card comes back and a later outside drag reorders nothing.
    if (self)
        setDraggingFavorite(std::nullopt);
}

void FavoritesPage::showContextMenu(ToolCardView* card, const QPoint& globalPos)
{
    QMenu menu(this);
    // Copied out, because removing the favourite rebuilds the page and can delete the card before
    // the action runs.
    const Tool tool = card->tool();
    QAction* remove = menu.addAction(Icons::icon(QStringLiteral("star.slash"), Palette::of(this).red),
                                     QStringLiteral("Remove from Favorites"));
    connect(remove, &QAction::triggered, this, [this, tool] { m_appState.removeFavorite(tool); });
    // Blocks until the menu closes, and the remove action runs from within this call.
    menu.exec(globalPos);
}
