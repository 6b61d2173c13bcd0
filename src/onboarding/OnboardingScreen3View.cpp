/*
 * Runs the favorites screen: a grid of tool tiles inside a scroll area, a counter, a toast for
 * refused picks and a hint bar that demonstrates reordering. The set of picked names lives only in
 * m_selectedNames; tiles never change their own state but signal a request, toggleTool passes it
 * through FavoritePicks::toggle, stores the result in the defaults and pushes it back to every
 * tile through syncTiles. Keyboard focus uses one current tile as the grid's single Tab stop,
 * moved by the arrow keys. Tiles are created lazily in catalog order, and every made tile is
 * restyled on each frame with the grid's fade.
 */
#include "onboarding/OnboardingScreen3View.h"

#include "catalog/Tool.h"
#include "onboarding/FavoritePicks.h"
#include "onboarding/FlowClock.h"
#include "onboarding/OnboardingPalette.h"
#include "platform/Icons.h"
#include "platform/UserDefaults.h"
#include "theme/Style.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int tileMinWidth = 108;
constexpr int tileMaxWidth = 136;
constexpr int tileGap = 8;
constexpr int tileHeight = 68;

const QString toastText = QStringLiteral("Maximum 12 favorites reached");
const QString hintText = QStringLiteral("Drag to reorder your favorites - the menu bar follows");

// The close button of the hint bar: the bar paints its mark; this only takes the click and the focus.
class HintCloseButton final : public PlainButton {
public:
    // The size matches the 17 px close circle that the hint bar paints and lines this button up
    // with.
    explicit HintCloseButton(QWidget* parent) : PlainButton(parent)
    {
        setFixedSize(17, 17);
        setToolTip(QStringLiteral("Close"));
        setAccessibleName(QStringLiteral("Close"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Only the focus ring is painted here; the mark itself is drawn by the bar.
        if (!showsFocusRing(this))
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(OnboardingPalette::withOpacity(Qt::white, 0.7), 1.2));
        p.drawEllipse(QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6));
    }
};

}  // namespace

// The tiles in as many columns of 108–136 px as fit, 8 apart, centred. Tiles are made in catalog order
// and only as far as the view reaches (plus a row), so the screen shows at once; the rest follow just
// after the grid's first frame, or sooner when the user scrolls to them. The grid's height always
// counts every tool, so the scroll range never jumps.
class ToolGrid final : public QWidget {
public:
    ToolGrid(int total, std::function<ToolTile*(int)> make, QScrollArea* scroll)
        : QWidget(scroll), m_total(total), m_make(std::move(make)), m_scroll(scroll)
    {
    }
    QList<ToolTile*> tiles;  // those made so far: the first tiles.size() tools of the catalog
    // Called once, after the grid has first been painted.
    std::function<void()> onFirstFrame;

    // Fits as many 108 px columns with 8 px gaps as the width less 32 px of margins allows, and
    // never fewer than one. Example: width 500 gives 468 available and (468 + 8) / 116 = 4
    // columns.
    int columnsFor(int width) const
    {
        const int available = std::max(tileMinWidth, width - 32);
        return std::max(1, (available + tileGap) / (tileMinWidth + tileGap));
    }

    void makeTiles(int count)
    {
        // Asking for more than the catalog holds, or for tiles that already exist, does nothing.
        count = std::min(count, m_total);
        if (count <= tiles.size())
            return;
        const qsizetype first = tiles.size();
        // The index passed to m_make is the number of tiles made so far, and each tile is appended
        // only after m_make returns, so inside m_make the list does not yet hold the new tile.
        while (tiles.size() < count)
            tiles.append(m_make(int(tiles.size())));
        place(first);
    }

    void makeAll() { makeTiles(m_total); }

    // The tiles whose rows reach into the view or the row after it.
    void makeTilesInView()
    {
        if (tiles.size() >= m_total)
            return;
        // The scroll offset plus the viewport height is the lowest grid pixel in view.
        const int bottom = m_scroll->verticalScrollBar()->value() + m_scroll->viewport()->height();
        // Rounds the rows in view up and adds one more. Example: a bottom of 400 gives (390 + 75)
        // / 76 = 6 rows, plus 1 is 7; with 4 columns that makes 28 tiles.
        const int rows = (std::max(0, bottom - 10) + tileHeight + tileGap - 1) / (tileHeight + tileGap) + 1;
        makeTiles(rows * columnsFor(width()));
    }

    // Places the tiles from `first` on (all of them after a change of width).
    void place(qsizetype first = 0)
    {
        const int available = std::max(tileMinWidth, width() - 32);
        const int columns = columnsFor(width());
        // Columns share the space but never grow past 136 px. Example: width 360 gives 328
        // available and 2 columns of min(136, 160) = 136; used is 280, so left is 16 + 24 = 40 and
        // the pair is centred.
        const int columnWidth = std::min(tileMaxWidth, (available - tileGap * (columns - 1)) / columns);
        const int used = columnWidth * columns + tileGap * (columns - 1);
        const int left = 16 + (available - used) / 2;
        for (qsizetype i = first; i < tiles.size(); ++i)
            tiles[i]->setGeometry(left + int(i % columns) * (columnWidth + tileGap), 10 + int(i / columns) * (tileHeight + tileGap),
                                  columnWidth, tileHeight);
        const int rows = (m_total + columns - 1) / columns;
        // The height counts all tools, made or not. Example: 30 tools in 4 columns make 8 rows, so
        // 20 + 544 + 56 = 620 px.
        setMinimumHeight(20 + rows * tileHeight + std::max(0, rows - 1) * tileGap);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // A new width can change the number of columns, so every tile is placed again, and more
        // are made if the view now reaches further.
        place();
        makeTilesInView();
    }

    // The grid paints nothing itself; the first paint only triggers onFirstFrame, and only once.
    void paintEvent(QPaintEvent*) override
    {
        if (m_painted)
            return;
        m_painted = true;
        if (onFirstFrame)
            onFirstFrame();
    }

private:
    int m_total;
    std::function<ToolTile*(int)> m_make;
    QScrollArea* m_scroll;
    bool m_painted = false;
};

// "Maximum 12 favorites reached": a capsule over the bottom of the grid.
class OnboardingToast final : public QWidget {
public:
    explicit OnboardingToast(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        m_font = Style::font(12, QFont::Medium);
        const QFontMetrics fm(m_font);
        // The capsule is the text's width plus 14 px on each side and its height plus 8 px above
        // and below.
        m_capsule = QSize(fm.horizontalAdvance(toastText) + 28, fm.height() + 16);
        m_shadow = blurredShape(m_capsule, false, QColor(0, 0, 0, 77), 8);
        // The widget is larger than the capsule by the blur margin on each side, so the shadow is
        // not cut off.
        setFixedSize(m_capsule + QSize(2 * blurMargin(8), 2 * blurMargin(8)));
        setAccessibleName(toastText);
    }
    // applyFrame calls this on every frame, so a repaint is asked for only when the value has
    // changed.
    void setPresence(double presence)
    {
        if (presence == m_presence)
            return;
        m_presence = presence;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_presence <= 0.001)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(std::clamp(m_presence, 0.0, 1.0));
        // Grows from 90 % to full size about its centre; the spring curve may carry it briefly
        // past full size.
        const double scale = 0.9 + 0.1 * m_presence;
        p.translate(width() / 2.0, height() / 2.0);
        p.scale(scale, scale);
        p.translate(-width() / 2.0, -height() / 2.0);
        const int m = blurMargin(8);
        // The shadow image already includes the blur margin, so it is drawn at the widget's
        // origin, 2 px lower.
        p.drawImage(QPoint(0, 2), m_shadow);
        const QRectF capsule(m, m, m_capsule.width(), m_capsule.height());
        // A radius of half the height gives round ends.
        const double r = capsule.height() / 2;
        QPainterPath path;
        path.addRoundedRect(capsule, r, r);
        p.fillPath(path, OnboardingPalette::elevated());
        p.setPen(QPen(OnboardingPalette::border(), 1));
        p.drawRoundedRect(capsule.adjusted(0.5, 0.5, -0.5, -0.5), r - 0.5, r - 0.5);
        p.setFont(m_font);
        p.setPen(Qt::white);
        p.drawText(capsule, Qt::AlignCenter, toastText);
    }

private:
    QFont m_font;
    QSize m_capsule;
    QImage m_shadow;
    double m_presence = 0;
};

ToolTile::ToolTile(const QString& name, const QString& icon, OnboardingScreen& screen, QWidget* parent)
    : QAbstractButton(parent), m_screen(screen), m_name(name), m_icon(icon)
{
    // "Find & Replace" is a name, not a mnemonic: doubled, the "&" neither vanishes from what a screen
    // reader hears nor claims Alt+Space.
    setText(QString(name).replace(u'&', QStringLiteral("&&")));
    setAccessibleName(name);
    setCheckable(true);
    // The grid is one stop of the Tab chain: only its current tile takes Tab; the others take the
    // pointer and the arrow keys.
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::PointingHandCursor);
    setFont(Style::font(10, QFont::Medium));
    connect(this, &QAbstractButton::clicked, this, &ToolTile::toggleRequested);
    // A screen reader's toggle flips the checked state without a click: put it back and ask, as a
    // click does.
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        // The guard makes the toggled signal from the reverting setChecked below return here, so
        // each outside toggle is put back and asked for once.
        if (m_settingState)
            return;
        const QScopedValueRollback guard(m_settingState, true);
        setChecked(!checked);
        emit toggleRequested();
    });
}

void ToolTile::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        // Any modifier other than the keypad flag, as in Shift+Left, leaves the key to the base
        // button.
        if (event->modifiers() & ~Qt::KeypadModifier) {
            QAbstractButton::keyPressEvent(event);
            return;
        }
        emit moveRequested(event->key());
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // An auto-repeated Return is ignored, so holding the key does not flip the tile again and
        // again.
        if (!event->isAutoRepeat())
            click();
        return;
    default:
        QAbstractButton::keyPressEvent(event);
    }
}

void ToolTile::focusInEvent(QFocusEvent* event)
{
    QAbstractButton::focusInEvent(event);
    // Lets the screen make this tile the current one when it gains focus by click as well as by
    // the arrow keys.
    emit focused();
}

void ToolTile::setState(bool selected, bool atLimit, bool animated)
{
    const double now = m_screen.now();
    // Unpicked tiles dim to 40 % once the limit is reached, so only picked tiles look available.
    const double dim = atLimit && !selected ? 0.4 : 1.0;
    // The badge's target is checked as well as the checked state, so a tile whose check already
    // matches but whose badge is still heading the other way is retargeted; the guard keeps this
    // setChecked from being taken for an outside toggle.
    if (selected != isChecked() || m_selection.target() != (selected ? 1 : 0)) {
        const QScopedValueRollback guard(m_settingState, true);
        setChecked(selected);
        if (animated)
            m_selection.set(selected ? 1 : 0, now, Curve::spring(0.4, 0.6));
        else
            m_selection.jump(selected ? 1 : 0);
    }
    // The dimming is retargeted only when it changes, so repeated syncs do not restart its curve.
    if (m_dim.target() != dim) {
        if (animated)
            m_dim.set(dim, now, Curve::easeOut(0.2));
        else
            m_dim.jump(dim);
    }
    update();
}

QPixmap ToolTile::renderFace(bool selected) const
{
    const qreal dpr = devicePixelRatioF();
    // Drawn at device pixels, so the cached face stays sharp on high-density screens.
    QPixmap face(size() * dpr);
    face.setDevicePixelRatio(dpr);
    face.fill(Qt::transparent);
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, 10, 10);
    p.fillPath(shape, OnboardingPalette::panel());
    if (selected)
        p.setPen(QPen(OnboardingPalette::accent(), 2));
    else
        p.setPen(QPen(OnboardingPalette::border(), 1));
    // Insetting by half the pen width keeps the whole stroke inside the tile: 1 px for the 2 px
    // accent edge, 0.5 px for the 1 px border.
    const double inset = selected ? 1 : 0.5;
    p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 10 - inset, 10 - inset);
    const QFontMetrics fm(font());
    // The name wraps within the tile less 6 px on each side and is allowed at most two lines.
    const int nameHeight = std::min(2 * fm.lineSpacing(), fm.boundingRect(QRect(0, 0, width() - 12, 100),
                                                                         Qt::TextWordWrap | Qt::AlignHCenter, m_name)
                                                              .height());
    // Icon (20 px), gap (6 px) and name are centred as one block. Example: with a 13 px name the
    // block is 39 px high, and in a 68 px tile it starts at (68 − 39) / 2 = 14.
    const int contentHeight = 20 + 6 + nameHeight;
    const int top = (height() - contentHeight) / 2;
    const QPixmap icon =
        Icons::pixmap(m_icon, 20, selected ? OnboardingPalette::accent() : OnboardingPalette::textSecondary(),
                      Icons::Weight::medium, dpr);
    p.drawPixmap(QPointF((width() - 20) / 2.0, top), icon);
    p.setPen(selected ? QColor(Qt::white) : OnboardingPalette::textPrimary());
    p.setFont(font());
    p.drawText(QRect(6, top + 26, width() - 12, nameHeight), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_name);
    return face;
}

void ToolTile::paintEvent(QPaintEvent*)
{
    const double now = m_screen.now();
    const bool selected = isChecked();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The grid's fade and this tile's dimming multiply; below 0.001 nothing is drawn.
    p.setOpacity(m_gridOpacity * std::clamp(m_dim.value(now), 0.0, 1.0));
    if (p.opacity() <= 0.001)
        return;
    // The face (fill, edge, symbol and name) is drawn once per look and width; a frame of the fade
    // or the dimming only paints it at another opacity.
    if (m_faceSize != size() || m_faceDpr != devicePixelRatioF()) {
        m_faceSize = size();
        m_faceDpr = devicePixelRatioF();
        m_facePlain = QPixmap();
        m_facePicked = QPixmap();
    }
    // The picked and the plain face are cached separately, so toggling does not redraw either.
    QPixmap& face = selected ? m_facePicked : m_facePlain;
    if (face.isNull())
        face = renderFace(selected);
    p.drawPixmap(0, 0, face);
    if (showsFocusRing(this)) {
        p.setPen(QPen(OnboardingPalette::withOpacity(Qt::white, 0.75), 1.5));
        p.drawRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), 8, 8);
    }
    if (m_star.isNull())
        m_star = Icons::pixmap(QStringLiteral("star.fill"), 9, OnboardingPalette::accent(), Icons::Weight::bold,
                               devicePixelRatioF());
    // The badge's value can overshoot 1 with its spring, so the star briefly grows past full size.
    const double badge = m_selection.value(now);
    if (badge > 0.001) {
        p.save();
        // Grows out of the tile's top-trailing corner.
        p.translate(width(), 0);
        p.scale(badge, badge);
        p.drawPixmap(QPointF(-5 - 9, 5), m_star);
        p.restore();
    }
}

OnboardingDragHintBar::OnboardingDragHintBar(OnboardingScreen& screen, std::function<void()> dismiss, QWidget* parent)
    : QWidget(parent), m_screen(screen), m_dismiss(std::move(dismiss))
{
    // Fixed at 40 px; paintEvent lays everything out from the bar's vertical centre.
    setFixedHeight(40);
    setAccessibleName(hintText);
    const qreal dpr = devicePixelRatioF();
    m_grip = Icons::pixmap(QStringLiteral("line.3.horizontal"), 12, OnboardingPalette::accent(), Icons::Weight::medium, dpr);
    m_cardBack = Icons::pixmap(QStringLiteral("curlybraces"), 8, OnboardingPalette::textSecondary(), Icons::Weight::medium, dpr);
    m_cardFront = Icons::pixmap(QStringLiteral("text.word.spacing"), 8, OnboardingPalette::textSecondary(),
                                Icons::Weight::medium, dpr);
    m_cardFrontLit = Icons::pixmap(QStringLiteral("text.word.spacing"), 8, OnboardingPalette::accent(),
                                   Icons::Weight::medium, dpr);
    m_xmark = Icons::pixmap(QStringLiteral("xmark"), 9, OnboardingPalette::textSecondary(), Icons::Weight::semibold, dpr);
    m_close = new HintCloseButton(this);
    // Closing goes through the screen's dismiss callback rather than hiding the bar itself.
    connect(m_close, &QAbstractButton::clicked, this, [this] { m_dismiss(); });
}

void OnboardingDragHintBar::setPresence(double presence)
{
    if (presence == m_presence)
        return;
    m_presence = presence;
    update();
}

void OnboardingDragHintBar::playDemonstration()
{
    // Each step sets one flag and retargets one Animated member through a pointer-to-member, so a
    // single table drives both the lift and the swap.
    struct Step {
        double at;
        bool* flag;
        bool value;
        Animated OnboardingDragHintBar::*animated;
        Curve curve;
    };
    // Two lift, swap and drop cycles: the first swap is undone at 1.75 s, and the second at 2.48 s
    // is left in place.
    const Step steps[] = {
        {0.5, &m_card1Lifted, true, &OnboardingDragHintBar::m_lift, Curve::easeOut(0.15)},
        {0.68, &m_swapped, true, &OnboardingDragHintBar::m_swap, Curve::spring(0.4, 0.7)},
        {1.1, &m_card1Lifted, false, &OnboardingDragHintBar::m_lift, Curve::easeOut(0.15)},
        {1.75, &m_swapped, false, &OnboardingDragHintBar::m_swap, Curve::easeInOut(0.25)},
        {2.3, &m_card1Lifted, true, &OnboardingDragHintBar::m_lift, Curve::easeOut(0.15)},
        {2.48, &m_swapped, true, &OnboardingDragHintBar::m_swap, Curve::spring(0.4, 0.7)},
        {2.9, &m_card1Lifted, false, &OnboardingDragHintBar::m_lift, Curve::easeOut(0.15)},
    };
    for (const Step& s : steps) {
        // Each step is copied into its callback because the table is local and is gone before the
        // callbacks run.
        m_screen.clock().after(s.at, this, [this, s] {
            *s.flag = s.value;
            (this->*s.animated).set(s.value ? 1 : 0, m_screen.now(), s.curve);
            m_screen.wake();
        });
    }
    // The hint dismisses itself 6 s after the demonstration starts.
    m_screen.clock().after(6.0, this, [this] { m_dismiss(); });
}

void OnboardingDragHintBar::paintEvent(QPaintEvent*)
{
    if (m_presence <= 0.001)
        return;
    const double now = m_screen.now();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(std::clamp(m_presence, 0.0, 1.0));
    // The bar slides up 6 px into place as it appears.
    p.translate(0, 6 * (1 - m_presence));
    const QRectF bar = QRectF(rect()).adjusted(16, 0, -16, 0);
    QPainterPath shape;
    shape.addRoundedRect(bar, 8, 8);
    p.fillPath(shape, OnboardingPalette::surface());
    p.setPen(QPen(OnboardingPalette::border(), 1));
    p.drawRoundedRect(bar.adjusted(0.5, 0.5, -0.5, -0.5), 7.5, 7.5);

    const double cy = bar.center().y();
    double x = bar.left() + 12;
    p.drawPixmap(QPointF(x, cy - 6), m_grip);
    x += 12 + 8;
    // From the right: a 12 px margin, the 17 px close circle, an 8 px gap, then the 52 × 24 px
    // card group.
    const QRectF close(bar.right() - 12 - 17, cy - 8.5, 17, 17);
    const QRectF group(close.left() - 8 - 52, cy - 12, 52, 24);
    p.setFont(Style::font(12));
    p.setPen(OnboardingPalette::textSecondary());
    // The text fills what is left between the grip and the card group, 16 px short of the group,
    // and is elided to that width.
    const QRectF textRect(x, bar.top(), group.left() - 8 - 8 - x, bar.height());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(p.font()).elidedText(hintText, Qt::ElideRight, int(textRect.width())));

    // The mock cards: the front one lifts, the two change places.
    const double swap = m_swap.value(now);
    const double lift = std::clamp(m_lift.value(now), 0.0, 1.0);
    // Draws one 22 px card centred on the group's centre plus dx.
    auto card = [&](double dx, const QPixmap& symbol, bool lit, double scale, double litAmount) {
        p.save();
        p.translate(group.center().x() + dx, group.center().y());
        p.scale(scale, scale);
        const QRectF c(-11, -11, 22, 22);
        if (litAmount > 0) {
            p.setPen(Qt::NoPen);
            for (int ring = 3; ring >= 1; --ring) {
                // Three rings, from the outermost inwards, stack into a soft shadow. At full lift
                // their alpha is 89.25 / (ring + 1): 22, 29 and 44.
                p.setBrush(QColor(0, 0, 0, int(0.35 * 255 * litAmount / (ring + 1))));
                p.drawRoundedRect(c.adjusted(-ring, -ring, ring, ring), 4 + ring, 4 + ring);
            }
        }
        QPainterPath path;
        path.addRoundedRect(c, 4, 4);
        p.fillPath(path, OnboardingPalette::elevated());
        p.setPen(QPen(lit ? OnboardingPalette::withOpacity(OnboardingPalette::accent(), 0.5) : OnboardingPalette::border(), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(c.adjusted(0.5, 0.5, -0.5, -0.5), 3.5, 3.5);
        p.drawPixmap(QPointF(-4, -4), symbol);
        p.restore();
    };
    // The cards start 26 px apart at ±13 and exchange places as the swap reaches 1; the front card
    // also grows by up to 12 % while it is lifted.
    card(13 - 26 * swap, m_cardBack, false, 1, 0);
    card(-13 + 26 * swap, lift > 0.5 ? m_cardFrontLit : m_cardFront, lift > 0.5, 1 + 0.12 * lift, lift);

    QPainterPath circle;
    circle.addEllipse(close);
    p.fillPath(circle, OnboardingPalette::elevated());
    p.drawPixmap(QPointF(close.center().x() - 4.5, close.center().y() - 4.5), m_xmark);
    // The close button is moved onto the drawn circle on every paint, so its click area follows
    // the layout.
    m_close->move(int(close.left()), int(close.top()));
}

OnboardingScreen3View::OnboardingScreen3View(std::function<void()> onBack, std::function<void()> onComplete,
                                             FlowClock& clock, UserDefaults& defaults, QWidget* parent)
    : OnboardingScreen(clock, parent),
      m_onBack(std::move(onBack)),
      m_onComplete(std::move(onComplete)),
      m_defaults(defaults)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(20);
    m_headlineText = new OnboardingText(QStringLiteral("Pick your favorites"), 28, QFont::Bold, Qt::white, this);
    column->addWidget(m_headlineText);
    column->addSpacing(6);
    m_subtitleText = new OnboardingText(
        QStringLiteral("Choose up to %1 tools to appear in your menu bar. You can change these anytime.")
            .arg(FavoritePicks::limit),
        14, QFont::Normal, OnboardingPalette::textSecondary(), this);
    m_subtitleText->setContentsMargins(60, 0, 60, 0);
    column->addWidget(m_subtitleText);
    column->addSpacing(12);

    auto* gridArea = new QWidget(this);
    auto* gridLayout = new QGridLayout(gridArea);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(gridArea);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The grid widget follows the viewport's width, and each new width reaches ToolGrid's
    // resizeEvent.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Keeping the scroll bar always shown keeps the viewport's width, and with it the column
    // count, from changing when the bar would appear.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The tiles take the keyboard (and scroll themselves into view): the area is no stop of its own.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->viewport()->setAutoFillBackground(false);
    // The grid is told the full catalog size, so its height covers every tool before any tile
    // exists.
    m_gridView = new ToolGrid(int(Tool::allTools().size()), [this](int index) { return makeTile(index); }, m_scroll);
    m_gridView->setAutoFillBackground(false);
    // The remaining tiles are made from a callback on the flow clock, not inside the grid's paint
    // event.
    m_gridView->onFirstFrame = [this] { this->clock().after(0, this, [this] { m_gridView->makeAll(); }); };
    m_scroll->setWidget(m_gridView);
    // Scrolling makes the tiles that come into view.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { m_gridView->makeTilesInView(); });
    // The scroll area fills what it holds; the tiles sit on the flow's own background.
    m_gridView->setAutoFillBackground(false);
    gridLayout->addWidget(m_scroll, 0, 0);
    m_toastView = new OnboardingToast(gridArea);
    // The toast shares the scroll area's grid cell, aligned to its bottom centre, so it floats
    // over the tiles.
    gridLayout->addWidget(m_toastView, 0, 0, Qt::AlignHCenter | Qt::AlignBottom);
    m_toastView->hide();
    column->addWidget(gridArea, 1);

    m_hintSlot = new QWidget(this);
    auto* hintLayout = new QVBoxLayout(m_hintSlot);
    hintLayout->setContentsMargins(0, 8, 0, 0);
    // The bar's close button and its own timeout both end in setDragHint(false).
    m_hintBar = new OnboardingDragHintBar(*this, [this] { setDragHint(false); }, m_hintSlot);
    hintLayout->addWidget(m_hintBar);
    // The hint's slot stays hidden, taking no space, until the second pick shows it.
    m_hintSlot->hide();
    column->addWidget(m_hintSlot);
    column->addSpacing(8);

    // The counter's text and colour are updated by syncTiles after every accepted toggle.
    m_counter = new OnboardingText(counterText(), 13, QFont::Medium, OnboardingPalette::textSecondary(), this);
    m_counter->setWordWrap(false);
    column->addWidget(m_counter);
    column->addSpacing(12);
    m_back = backButtonLabel(this);
    m_continue = navigationButtonLabel(QStringLiteral("Continue"), this);
    column->addLayout(navigationRow(m_back, m_continue, 24, 20));
    connect(m_back, &QAbstractButton::clicked, this, [this] { m_onBack(); });
    connect(m_continue, &QAbstractButton::clicked, this, [this] { m_onComplete(); });
    // Until the first tile exists the keyboard lands on "Continue".
    setFocusProxy(m_continue);

    m_headline.jump(0);
    // Every entrance value starts at 0, so the first paint shows the texts and buttons hidden.
    applyFrame(0);
}

QString OnboardingScreen3View::counterText() const
{
    // For example "3 of 12 selected" when the limit is 12.
    return QStringLiteral("%1 of %2 selected").arg(m_selectedNames.size()).arg(FavoritePicks::limit);
}

ToolTile* OnboardingScreen3View::makeTile(int index)
{
    const Tool& tool = Tool::allTools().at(index);
    auto* tile = new ToolTile(tool.name, tool.icon, *this, m_gridView);
    // The tile sends requests only; the screen decides, and syncTiles then sets the tile's state.
    connect(tile, &ToolTile::toggleRequested, this, [this, name = tool.name] { toggleTool(name); });
    connect(tile, &ToolTile::moveRequested, this, [this](int key) { moveCurrent(key); });
    connect(tile, &ToolTile::focused, this, [this, index] { makeCurrent(index); });
    // A late tile shows the picks and the grid's fade as they stand now.
    tile->setState(m_selectedNames.contains(tool.name), FavoritePicks::atLimit(m_selectedNames), false);
    tile->setGridOpacity(std::clamp(m_grid.value(now()), 0.0, 1.0));
    // New widgets join the end of the focus chain: keep the tiles in catalog order, before "Back".
    const QList<ToolTile*>& made = m_gridView->tiles;
    // Only the current tile accepts Tab focus; if it is made late, it becomes the screen's focus
    // proxy now.
    if (index == m_current) {
        tile->setFocusPolicy(Qt::StrongFocus);
        setFocusProxy(tile);
    }
    // `made` does not include this tile yet. The first tile sets the order tile, close, Back,
    // Continue; each later tile goes right after the previous one, which keeps the tiles in
    // catalog order before the close button.
    if (made.isEmpty()) {
        QWidget::setTabOrder(tile, m_hintBar->closeButton());
        QWidget::setTabOrder(m_hintBar->closeButton(), m_back);
        QWidget::setTabOrder(m_back, m_continue);
    } else {
        QWidget::setTabOrder(made.last(), tile);
    }
    // Shown explicitly because the grid may already be visible when the tile is made.
    tile->show();
    return tile;
}

QList<ToolTile*> OnboardingScreen3View::tiles() const { return m_gridView->tiles; }

// QList::value gives nullptr for an index whose tile has not been made yet.
ToolTile* OnboardingScreen3View::currentTile() const { return m_gridView->tiles.value(m_current); }

// The current tile is the grid's only Tab stop: the old one drops back to click focus and the new
// one takes strong focus and becomes the screen's focus proxy.
void OnboardingScreen3View::makeCurrent(int index)
{
    if (index == m_current)
        return;
    if (ToolTile* old = currentTile())
        old->setFocusPolicy(Qt::ClickFocus);
    m_current = index;
    if (ToolTile* tile = currentTile()) {
        tile->setFocusPolicy(Qt::StrongFocus);
        setFocusProxy(tile);
    }
}

// Moves by one tile across or by a whole row up or down. Example: with 4 columns, Up from 5 goes
// to 1 and Down to 9; Left from 4 goes to 3, the end of the row above.
void OnboardingScreen3View::moveCurrent(int key)
{
    const int total = int(Tool::allTools().size());
    const int columns = gridColumns();
    int target = m_current;
    switch (key) {
    case Qt::Key_Left: target = m_current - 1; break;
    case Qt::Key_Right: target = m_current + 1; break;
    case Qt::Key_Up: target = m_current - columns; break;
    case Qt::Key_Down: target = m_current + columns; break;
    case Qt::Key_Home: target = 0; break;
    case Qt::Key_End: target = total - 1; break;
    default: return;
    }
    // The edges hold: no wrapping round to the other end of the grid.
    if (target < 0 || target >= total)
        return;
    // The target tile may not exist yet, so every tile up to it is made first; after this,
    // currentTile is not null.
    m_gridView->makeTiles(target + 1);
    makeCurrent(target);
    ToolTile* tile = currentTile();
    tile->setFocus(Qt::TabFocusReason);
    // Scrolls only as far as needed, keeping 10 px above or below the tile.
    m_scroll->ensureWidgetVisible(tile, 0, 10);
}

// Searches only the tiles made so far; a tool whose tile is not made yet gives nullptr.
ToolTile* OnboardingScreen3View::tile(const QString& name) const
{
    for (ToolTile* t : m_gridView->tiles)
        if (t->name() == name)
            return t;
    return nullptr;
}

// Uses the same rule as the grid, so the Up and Down steps always match the columns on screen.
int OnboardingScreen3View::gridColumns() const { return m_gridView->columnsFor(m_gridView->width()); }

void OnboardingScreen3View::showEvent(QShowEvent* event)
{
    if (!m_entrancePlayed) {
        m_entrancePlayed = true;
        playEntrance();
    }
    OnboardingScreen::showEvent(event);
}

void OnboardingScreen3View::playEntrance()
{
    // The stored picks are read on the first show rather than in the constructor.
    m_selectedNames = FavoritePicks::fromStored(m_defaults.value(favoriteNamesKey));
    syncTiles();
    const double t = now();
    // The entrance is staggered by delay: headline at 0.1 s, subtitle at 0.2, buttons at 0.22 and
    // grid at 0.3.
    m_headline.set(1, t, Curve::easeOut(0.3, 0.1));
    m_subtitle.set(1, t, Curve::easeOut(0.3, 0.2));
    m_grid.set(1, t, Curve::easeOut(0.4, 0.3));
    m_nav.set(1, t, Curve::easeOut(0.3, 0.22));
    for (ToolTile* tile : m_gridView->tiles)
        tile->setState(m_selectedNames.contains(tile->name()), FavoritePicks::atLimit(m_selectedNames), false);
    wake();
}

void OnboardingScreen3View::syncTiles()
{
    // Every made tile is restyled with animation; tiles made later take the same state from
    // makeTile.
    const bool atLimit = FavoritePicks::atLimit(m_selectedNames);
    for (ToolTile* tile : m_gridView->tiles)
        tile->setState(m_selectedNames.contains(tile->name()), atLimit, true);
    m_counter->setText(counterText());
    const int count = int(m_selectedNames.size());
    // Accent at the limit, white when something is picked, secondary at zero.
    m_counter->setColor(count == FavoritePicks::limit ? OnboardingPalette::accent()
                        : count > 0                    ? QColor(Qt::white)
                                                       : OnboardingPalette::textSecondary());
}

void OnboardingScreen3View::toggleTool(const QString& name)
{
    const FavoritePicks::Outcome outcome = FavoritePicks::toggle(m_selectedNames, name);
    // A refused pick changes nothing and is not stored; it only shows the toast.
    if (outcome == FavoritePicks::Outcome::refused) {
        showMaxToastBriefly();
        return;
    }
    // The drag hint appears once per screen, 0.35 s after the second pick is added, and never
    // again after removals and re-adds.
    if (outcome == FavoritePicks::Outcome::added && m_selectedNames.size() == 2 && !m_hasShownDragHint) {
        m_hasShownDragHint = true;
        clock().after(0.35, this, [this] { setDragHint(true); });
    }
    // Each accepted toggle, added or removed, is stored at once.
    m_defaults.setValue(favoriteNamesKey, FavoritePicks::toStored(m_selectedNames));
    syncTiles();
    bounceCounter();
}

void OnboardingScreen3View::showMaxToastBriefly()
{
    // While the toast is up, further refusals neither restart its 2 s timer nor animate it again.
    if (m_showMaxToast)
        return;
    m_showMaxToast = true;
    m_toast.set(1, now(), Curve::spring(0.4, 0.8));
    m_toastView->show();
    // Raised above the scroll area, which shares its grid cell.
    m_toastView->raise();
    clock().after(2.0, this, [this] {
        m_showMaxToast = false;
        m_toast.set(0, now(), Curve::easeOut(0.3));
        wake();
    });
    wake();
}

void OnboardingScreen3View::bounceCounter()
{
    // Swells the counter to 125 % and, 0.15 s later, springs it back to full size.
    m_counterScale.set(1.25, now(), Curve::spring(0.2, 0.4));
    clock().after(0.15, this, [this] {
        m_counterScale.set(1.0, now(), Curve::spring(0.3, 0.7));
        wake();
    });
    wake();
}

void OnboardingScreen3View::setDragHint(bool shown)
{
    // Asking for the state already set does nothing, so the demonstration is never started twice
    // over itself.
    if (shown == m_showDragHint)
        return;
    m_showDragHint = shown;
    m_hint.set(shown ? 1 : 0, now(), Curve::easeOut(0.3));
    // Showing reveals the slot at once; hiding only fades the bar, and applyFrame hides the slot
    // when the fade ends.
    if (shown) {
        m_hintSlot->show();
        m_hintBar->playDemonstration();
    }
    wake();
}

void OnboardingScreen3View::applyFrame(double now)
{
    const double headline = m_headline.value(now);
    m_headlineText->setLook(headline, 10 * (1 - headline));
    const double subtitle = m_subtitle.value(now);
    m_subtitleText->setLook(subtitle, 8 * (1 - subtitle));
    const double nav = m_nav.value(now);
    // The counter's third value is the bounce scale.
    m_counter->setLook(nav, 0, m_counterScale.value(now));
    m_back->setLook(nav, 1);
    m_continue->setLook(nav, 1);
    const double toast = m_toast.value(now);
    m_toastView->setPresence(toast);
    // The toast widget is hidden only once it is no longer wanted and its fade has finished.
    if (!m_showMaxToast && !m_toast.moving(now))
        m_toastView->hide();
    m_hintBar->setPresence(m_hint.value(now));
    if (!m_showDragHint && !m_hint.moving(now))
        m_hintSlot->hide();
    // The grid fades in as a whole: its tiles share one opacity through the viewport.
    const double grid = std::clamp(m_grid.value(now), 0.0, 1.0);
    // Tiles are pushed the grid's fade on every frame, since each paints its own opacity.
    for (ToolTile* tile : m_gridView->tiles)
        tile->setGridOpacity(grid);
}

// Frames continue while any screen value, the hint bar or any made tile is still moving.
bool OnboardingScreen3View::needsFrames(double now) const
{
    for (const Animated* value : {&m_headline, &m_subtitle, &m_grid, &m_nav, &m_toast, &m_counterScale, &m_hint})
        if (value->moving(now))
            return true;
    if (m_hintBar->moving(now))
        return true;
    for (const ToolTile* tile : m_gridView->tiles)
        if (tile->moving(now))
            return true;
    return false;
}
