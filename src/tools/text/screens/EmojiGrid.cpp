/*
 * Shows emoji in a wrapping grid of cells grouped under section headers. EmojiGridModel holds a
 * flat list of rows of three kinds (header, cell, footer) and records where the headers are.
 * EmojiGridView lays the rows out left to right with wrapping: headers and footers take a whole
 * row width, cells take equal slots. It pins the current section's header at the top and animates
 * hover. EmojiCellDelegate sizes and paints each row, taking each emoji from a picture cache that
 * the view fills within a time budget per paint; cells left undrawn are repainted in a later event
 * loop turn. A click, or Return, Enter or Space on a cell, emits emojiClicked with its character.
 */
#include "tools/text/screens/EmojiGrid.h"

#include "theme/ProgramStyle.h"
#include "theme/Style.h"
#include "toolkit/ElidedLabel.h"
#include "toolkit/EmojiText.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>

QFont emojiFont(int pixelSize)
{
    QFont font(Style::emojiFamily());
    font.setPixelSize(pixelSize);
    return font;
}

namespace {

// An emoji drawn into a 40 × 36 picture, at enough resolution for the hover enlargement. Colour emoji
// come from large bitmaps, so drawing them as text for every cell on every paint is slow.
QPixmap drawEmojiPicture(const QString& character, qreal devicePixelRatio)
{
    // The extra 1.2 leaves pixels for the hover enlargement (up to 1.18 times in paint), so the
    // enlarged emoji is not upscaled. At a device ratio of 2 the picture is 96 × 86 pixels (40 ×
    // 2.4 = 96, 36 × 2.4 = 86.4 rounded).
    const qreal ratio = devicePixelRatio * 1.2;
    QPixmap picture((QSizeF(40, 36) * ratio).toSize());
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setFont(emojiFont(26));
    drawTextWithEmoji(painter, QRectF(0, 0, 40, 36), Qt::AlignCenter, character);
    return picture;
}

}  // namespace

// --- EmojiGridModel

void EmojiGridModel::setRows(std::vector<Row> rows)
{
    // The header list is rebuilt inside the reset, so it matches m_rows for anything reacting to
    // modelReset. The loop runs upward, so the list is in ascending row order, which
    // pinnedHeaderRow relies on.
    beginResetModel();
    m_rows = std::move(rows);
    m_headerRows.clear();
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].kind == Kind::header)
            m_headerRows.push_back(static_cast<int>(i));
    }
    endResetModel();
}

int EmojiGridModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant EmojiGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Row& r = row(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return r.kind == Kind::cell ? r.item->character : r.title;
    case Qt::ToolTipRole:
        return r.kind == Kind::cell ? r.item->name : r.title;
    case Qt::AccessibleTextRole:
        // The footer is the room below the last row: it still is an item a screen reader walks to.
        return r.kind == Kind::cell ? r.item->name : r.kind == Kind::footer ? QStringLiteral("End of list") : r.title;
    case kindRole:
        return static_cast<int>(r.kind);
    default:
        return {};
    }
}

Qt::ItemFlags EmojiGridModel::flags(const QModelIndex& index) const
{
    // Only cells can be clicked or selected; headers, footers and invalid indices get no enabled
    // flag.
    if (!index.isValid() || index.row() >= rowCount() || row(index.row()).kind != Kind::cell)
        return Qt::ItemNeverHasChildren;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

// --- EmojiGridView

EmojiGridView::EmojiGridView(QWidget* parent) : QListView(parent)
{
    m_model = new EmojiGridModel(this);
    setModel(m_model);
    setItemDelegate(new EmojiCellDelegate(this));
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    // Left-to-right flow with wrapping and Adjust makes a grid that flows again on resize.
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setSpacing(0);
    // Sizes differ: header and footer items are row-wide, and the first header is taller than the
    // others.
    setUniformItemSizes(false);
    // With no selection, a click only emits; the current index still moves for keyboard use.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar lies over the padding on the right, which is as wide as the one on the left.
    ProgramStyle::overlayVerticalScrollBar(this);
    verticalScrollBar()->setSingleStep(24);
    setFrameShape(QFrame::NoFrame);
    setViewportMargins(horizontalPadding, 0, horizontalPadding, 0);
    setMouseTracking(true);
    // Needed for the viewport to receive the HoverEnter, HoverMove and HoverLeave events handled
    // in viewportEvent.
    viewport()->setAttribute(Qt::WA_Hover);
    setAccessibleName(QStringLiteral("Emoji"));
    // Sets the cache size from the size at construction; resizeEvent does it again.
    keepPicturesInView();

    // One animation brings the newly hovered row from 0 to 1, the other takes the row just left
    // from its reached value to 0. Each step repaints only those two rows' rectangles.
    const auto makeHoverAnimation = [this] {
        auto* animation = new QVariantAnimation(this);
        animation->setDuration(100);
        animation->setEasingCurve(QEasingCurve::OutQuad);
        connect(animation, &QVariantAnimation::valueChanged, viewport(), [this] {
            for (const int row : {m_hoverRow, m_leavingRow}) {
                if (row >= 0)
                    viewport()->update(visualRect(m_model->index(row)));
            }
        });
        return animation;
    };
    m_hoverIn = makeHoverAnimation();
    m_hoverOut = makeHoverAnimation();

    connect(this, &QAbstractItemView::clicked, this, &EmojiGridView::activate);
    // A reset changes what each row number means, so any hover state is dropped and the view goes
    // back to the top.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        m_hoverIn->stop();
        m_hoverOut->stop();
        m_hoverRow = m_leavingRow = -1;
        scrollToTop();
    });
    // Cells scroll over the window colour; the margins beside the viewport show the same.
    setBackgroundRole(QPalette::Window);
    Style::watchPalette(this, [this] {
        QPalette p = viewport()->palette();
        p.setColor(QPalette::Base, Palette::of(this).window);
        viewport()->setPalette(p);
    });
}

void EmojiGridView::setCopiedCharacter(const QString& character)
{
    // An unchanged character needs no repaint; otherwise the whole viewport is updated, since the
    // old and the new copied cell can be anywhere.
    if (character == m_copied)
        return;
    m_copied = character;
    viewport()->update();
}

// The hovered row reads 1 once its animation has finished and the animated value while it runs;
// the row just left counts only while its fade runs. Every other row reads 0.
qreal EmojiGridView::hoverProgress(int row) const
{
    if (row < 0)
        return 0;
    if (row == m_hoverRow)
        return m_hoverIn->state() == QAbstractAnimation::Running ? m_hoverIn->currentValue().toReal() : 1.0;
    if (row == m_leavingRow && m_hoverOut->state() == QAbstractAnimation::Running)
        return m_hoverOut->currentValue().toReal();
    return 0;
}

int EmojiGridView::rowWidth() const
{
    // The list breaks a row once the next item would reach its right edge, so rows stay one short of it.
    return std::max(1, viewport()->width() - 1);
}

int EmojiGridView::columnCount() const
{
    // Whole slots that fit in rowWidth, at least 1. For example, a viewport 401 wide gives
    // rowWidth 400, and with a slot step of 80 that is 5 columns.
    return std::max(1, rowWidth() / (cellWidth + spacing));
}

QSize EmojiGridView::slotSize() const
{
    // The row is shared out equally among the columns, but no slot is wider than maxColumnWidth +
    // spacing, so a wide view leaves room at the right rather than widening the cells. For
    // example, 400 over 5 columns gives 80 unless the cap is smaller.
    const int slot = std::min(maxColumnWidth + spacing, rowWidth() / columnCount());
    return {slot, cellHeight + spacing};
}

int EmojiGridView::headerBoxHeight() const
{
    // The extra 8 matches the 4-pixel inset on every side of the text in paintHeaderBox.
    return QFontMetrics(Style::font(11, QFont::DemiBold)).height() + 8;
}

QModelIndex EmojiGridView::indexAt(const QPoint& point) const
{
    // The pinned header covers the cells scrolling beneath it.
    QRect box;
    // An invalid index here means hovering or clicking on the pinned header hits no cell.
    if (pinnedHeaderRow(&box) >= 0 && box.contains(point))
        return {};
    return QListView::indexAt(point);
}

int EmojiGridView::pinnedHeaderRow(QRect* box, int shift) const
{
    // Each header item draws its box at the bottom of its rect, so the box's top is the item
    // bottom minus boxHeight.
    const int boxHeight = headerBoxHeight();
    int pinned = -1;
    int nextTop = std::numeric_limits<int>::max();
    // Headers come in ascending order: the last one whose box top has passed above the viewport is
    // pinned, and the first one still below marks where the next section starts.
    for (const int row : m_model->headerRows()) {
        const QRect rect = visualRect(m_model->index(row)).translated(0, shift);
        const int top = rect.bottom() + 1 - boxHeight;
        if (top < 0) {
            pinned = row;
        } else {
            nextTop = top;
            break;
        }
    }
    // No header has scrolled past the top, so nothing is pinned and box is left unchanged.
    if (pinned < 0)
        return -1;
    *box = QRect(0, std::min(0, nextTop - boxHeight), viewport()->width(), boxHeight);
    return pinned;
}

QPixmap EmojiGridView::emojiPictureWithinBudget(const QString& character, const QRect& cell) const
{
    const qreal ratio = devicePixelRatioF();
    // Pictures are drawn for one device pixel ratio, so a change of ratio (for example, a move to
    // another screen) drops them all.
    if (ratio != m_picturesRatio) {
        m_pictures.clear();
        m_picturesRatio = ratio;
    }
    if (const QPixmap* cached = m_pictures.object(character))
        return *cached;
    // Only the drawing of new pictures counts against the budget, and every paint draws at least one:
    // the time the paint spends on what it already has (the names, the cached pictures) must not leave
    // the cells further down waiting for good.
    constexpr qint64 budgetNs = 6'000'000;
    // The budget applies only inside a paint, where the clock is valid. The cell is stored offset
    // by contentOrigin, and repaintDeferredCells adds it back, so the region follows its cells
    // through any scrolling in between.
    if (m_paintClock.isValid() && m_picturesDrawn > 0 && m_drawingNs >= budgetNs) {
        m_deferredCells += cell.translated(-contentOrigin());
        // A null picture tells the delegate to leave the emoji out for now.
        return {};
    }
    QElapsedTimer clock;
    clock.start();
    QPixmap picture = drawEmojiPicture(character, ratio);
    m_drawingNs += clock.nsecsElapsed();
    ++m_picturesDrawn;
    // The cache owns the copy; each entry costs 1, so maxCost counts pictures.
    m_pictures.insert(character, new QPixmap(picture));
    return picture;
}

void EmojiGridView::keepPicturesInView()
{
    // Room for the pictures of three screens of cells, so all in view stay while the paints that
    // draw them come one after another, and a little scrolling back finds them still there.
    const int rows = viewport()->height() / (cellHeight + spacing) + 2;
    m_pictures.setMaxCost(std::max(256, 3 * rows * columnCount()));
}

void EmojiGridView::paintEvent(QPaintEvent* event)
{
    // The clock and counters start again for each paint, so the budget is per paint; invalidating
    // the clock afterwards means calls outside a paint always draw.
    m_paintClock.start();
    m_drawingNs = 0;
    m_picturesDrawn = 0;
    m_deferredRepaintDue = false;
    QListView::paintEvent(event);
    m_paintClock.invalidate();
    // At most one repaint is queued at a time. A zero timeout runs it once control is back in the
    // event loop, after this paint.
    if (!m_deferredCells.isEmpty() && !m_deferredRepaintScheduled) {
        m_deferredRepaintScheduled = true;
        QTimer::singleShot(0, this, [this] { repaintDeferredCells(); });
    }
    QRect box;
    const int pinned = pinnedHeaderRow(&box);
    if (pinned < 0)
        return;
    // The pinned header is painted after the cells, so it covers those scrolling under it.
    QPainter painter(viewport());
    static_cast<EmojiCellDelegate*>(itemDelegate())->paintHeaderBox(&painter, box, m_model->row(pinned));
}

void EmojiGridView::repaintDeferredCells()
{
    m_deferredRepaintScheduled = false;
    // Cells that have left the view meanwhile are painted anew when they come back.
    const QRegion cells = m_deferredCells.translated(contentOrigin()) & viewport()->rect();
    // Cleared before the update, so cells that run out of budget again add themselves anew in the
    // next paint.
    m_deferredCells = QRegion();
    if (cells.isEmpty())
        return;
    m_deferredRepaintDue = true;
    viewport()->update(cells);
}

void EmojiGridView::scrollContentsBy(int dx, int dy)
{
    QListView::scrollContentsBy(dx, dy);
    // The viewport scrolls by moving the pixels it shows, the pinned header's among them: where they
    // went gets the cells that lie there now, and the header is drawn where it stands after the scroll.
    QRect box;
    if (pinnedHeaderRow(&box, -dy) >= 0)
        viewport()->update(box.translated(0, dy));
    if (pinnedHeaderRow(&box) >= 0)
        viewport()->update(box);
}

void EmojiGridView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Return, Enter and Space act like a click on the current cell; with no current index the
        // key goes to QListView.
        if (currentIndex().isValid()) {
            activate(currentIndex());
            return;
        }
        break;
    default:
        break;
    }
    QListView::keyPressEvent(event);
}

bool EmojiGridView::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove: {
        const QModelIndex index = indexAt(static_cast<QHoverEvent*>(event)->position().toPoint());
        // Only a cell can be hovered; a header, a footer, empty space or the pinned header area
        // clears the hover.
        setHoverRow(index.isValid() && m_model->row(index.row()).kind == EmojiGridModel::Kind::cell ? index.row() : -1);
        break;
    }
    case QEvent::HoverLeave:
    case QEvent::Leave:
        setHoverRow(-1);
        break;
    default:
        break;
    }
    // The event is always passed on, so QListView still handles it.
    return QListView::viewportEvent(event);
}

void EmojiGridView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    keepPicturesInView();
    // The column width follows the width, so every row is laid out again.
    scheduleDelayedItemsLayout();
}

void EmojiGridView::activate(const QModelIndex& index)
{
    // An index from before a reset may be out of range.
    if (!index.isValid() || index.row() >= m_model->rowCount())
        return;
    const EmojiGridModel::Row& row = m_model->row(index.row());
    if (row.kind == EmojiGridModel::Kind::cell)
        emit emojiClicked(row.item->character);
}

void EmojiGridView::setHoverRow(int row)
{
    // The same row again must not restart the animations.
    if (row == m_hoverRow)
        return;
    // The progress is read before the animations stop, so the row just left fades from where it
    // had got to, not from 1.
    const qreal reached = hoverProgress(m_hoverRow);
    m_hoverIn->stop();
    m_hoverOut->stop();
    m_leavingRow = m_hoverRow;
    if (m_leavingRow >= 0) {
        m_hoverOut->setStartValue(reached);
        m_hoverOut->setEndValue(0.0);
        m_hoverOut->start();
    }
    m_hoverRow = row;
    if (m_hoverRow >= 0) {
        m_hoverIn->setStartValue(0.0);
        m_hoverIn->setEndValue(1.0);
        m_hoverIn->start();
    }
    // The whole viewport is repainted, so both rows' current states are drawn at once.
    viewport()->update();
}

// --- EmojiCellDelegate

EmojiCellDelegate::EmojiCellDelegate(EmojiGridView* view) : QStyledItemDelegate(view), m_view(view) {}

QSize EmojiCellDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    switch (static_cast<EmojiGridModel::Kind>(index.data(EmojiGridModel::kindRole).toInt())) {
    case EmojiGridModel::Kind::cell:
        return m_view->slotSize();
    case EmojiGridModel::Kind::header: {
        // The first header carries the top padding above its box, later ones the section spacing;
        // the box itself is the bottom headerBoxHeight pixels.
        const int gap = index.row() == 0 ? EmojiGridView::topPadding : EmojiGridView::sectionSpacing;
        return {m_view->rowWidth(), gap + m_view->headerBoxHeight()};
    }
    case EmojiGridModel::Kind::footer:
        // The footer is only empty room below the last row; paint draws nothing for it.
        return {m_view->rowWidth(), EmojiGridView::bottomPadding};
    }
    return {};
}

void EmojiCellDelegate::paintHeaderBox(QPainter* painter, const QRect& box, const EmojiGridModel::Row& header) const
{
    const Palette& palette = Palette::of(m_view);
    painter->fillRect(box, palette.window);
    // A header with countHeader set is drawn in normal weight, the others in semibold.
    painter->setFont(Style::font(11, header.countHeader ? QFont::Normal : QFont::DemiBold));
    painter->setPen(palette.tertiary);
    painter->drawText(box.adjusted(4, 4, -4, -4), Qt::AlignLeft | Qt::AlignVCenter, header.title);
}

void EmojiCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const EmojiGridModel::Row& row = m_view->gridModel()->row(index.row());
    if (row.kind == EmojiGridModel::Kind::footer)
        return;
    if (row.kind == EmojiGridModel::Kind::header) {
        const int boxHeight = m_view->headerBoxHeight();
        // The same box that pinnedHeaderRow computes: the bottom of the item, across the whole
        // viewport width, with the gap above it left empty.
        paintHeaderBox(painter, QRect(0, option.rect.bottom() + 1 - boxHeight, m_view->viewport()->width(), boxHeight), row);
        return;
    }

    const Palette& palette = Palette::of(m_view);
    const qreal hover = m_view->hoverProgress(index.row());
    const bool copied = row.item->character == m_view->copiedCharacter();
    // The slot less the spacing; the cell is centred across it. For example, a slot of 90, a
    // spacing of 10 and a cell 72 wide give a column of 80 and an offset of 4.
    const int column = option.rect.width() - EmojiGridView::spacing;
    const QRectF cell(option.rect.x() + (column - EmojiGridView::cellWidth) / 2.0, option.rect.y(),
                      EmojiGridView::cellWidth, EmojiGridView::cellHeight);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(cell, 8, 8);
    // The copied fill takes the place of the hover fill; the hover fill's strength grows with
    // progress, up to 0.08 at full hover.
    if (copied)
        painter->fillPath(shape, Palette::faded(palette.accent, 0.12));
    else if (hover > 0)
        painter->fillPath(shape, Palette::faded(palette.secondary, 0.08 * hover));
    if (copied) {
        painter->setPen(QPen(Palette::faded(palette.accent, 0.35), 1.5));
        painter->drawRoundedRect(cell.adjusted(0.75, 0.75, -0.75, -0.75), 7.25, 7.25);
    } else if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(Palette::faded(palette.accent, 0.7), 1.5));
        painter->drawRoundedRect(cell.adjusted(0.75, 0.75, -0.75, -0.75), 7.25, 7.25);
    }

    // The emoji over its name, the pair centred in the cell.
    const QStringList nameLines = shownNameLines(row.item->name);
    const QFontMetricsF nameMetrics(nameFont());
    const qreal nameHeight = nameLines.size() * nameMetrics.lineSpacing();
    // The 36-pixel emoji frame, a 2-pixel gap and the name lines, centred as a block in the cell.
    const qreal contentHeight = 36 + 2 + nameHeight;
    const qreal top = cell.y() + (cell.height() - contentHeight) / 2;
    const QRectF emojiFrame(cell.center().x() - 20, top, 40, 36);

    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->translate(emojiFrame.center());
    // After the move to the frame's centre, the scale grows the emoji about its own middle, up to
    // 1.18 at full hover.
    const qreal scale = 1.0 + 0.18 * hover;
    painter->scale(scale, scale);
    // The whole slot is passed, so a deferred cell is repainted in full.
    const QPixmap picture = m_view->emojiPictureWithinBudget(row.item->character, option.rect);
    // A null picture means the paint ran out of budget: the emoji stays blank until the deferred
    // repaint.
    if (!picture.isNull())
        painter->drawPixmap(QRectF(-20, -18, 40, 36), picture, QRectF(picture.rect()));
    painter->restore();

    painter->setFont(nameFont());
    // Past half hover, the name switches from the tertiary colour to the label colour.
    painter->setPen(hover > 0.5 ? palette.label : palette.tertiary);
    qreal lineTop = emojiFrame.bottom() + 2;
    for (const QString& line : nameLines) {
        painter->drawText(QRectF(cell.x(), lineTop, cell.width(), nameMetrics.lineSpacing()),
                          Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, line.trimmed());
        lineTop += nameMetrics.lineSpacing();
    }
    painter->restore();
}

QFont EmojiCellDelegate::nameFont() { return Style::font(8); }

QStringList EmojiCellDelegate::shownNameLines(const QString& name)
{
    // At most two lines, each fitted to the cell width.
    return elidedLines(name, nameFont(), EmojiGridView::cellWidth, 2);
}
