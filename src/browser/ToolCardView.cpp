/*
 * Draws one tool as a card button with a margin kept around it for the shadow and the hover
 * growth. Two CardSymbolButton children, the star and the info symbol, sit in the card's
 * right-hand corners and are moved by placeChildren on each resize. Hovering runs two animations:
 * m_hoverProgress scales the card and deepens its shadow, while the overlay animation fades the
 * star and the info symbol in. Hovering the info symbol opens a DescriptionPopover, created on
 * first use, which hides 300 ms after the pointer leaves. The star toggles the favourite in
 * AppState, and AppState's favoriteNamesChanged signal calls refreshStar.
 */
#include "browser/ToolCardView.h"

#include "app/AppState.h"
#include "theme/Style.h"
#include "platform/Icons.h"
#include "theme/FocusRing.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {

// Shared by nameRect, cardHeight, widthForEveryName and paintEvent, so measuring and drawing use
// the same metrics.
QFont nameFont() { return Style::font(13, QFont::DemiBold); }
QFont categoryFont() { return Style::font(11); }
// The content keeps 8 px from the card's sides; the centred name may come as close as 4 px where a long
// one needs the room (the program font is wider than the one the card was drawn for), so that three
// columns still fit the smallest window and no name is cut.
constexpr int nameInset = 4;

// A soft shadow: a few widening, fading copies of the shape.
void paintShadow(QPainter& painter, const QRectF& card, qreal opacity, qreal blur, qreal offset)
{
    // Layers run from the widest (i = 5) to the narrowest and overlap, so the middle gets darkest.
    // With blur 4 the spreads are 4, 3.2, 2.4, 1.6 and 0.8. At opacity 0.06 each layer's alpha is
    // int(255 * 0.06 / 5 * 1.6) = 4.
    const int layers = 5;
    for (int i = layers; i >= 1; --i) {
        const qreal spread = blur * i / layers;
        QPainterPath path;
        // Each layer is shifted down by `offset`, and its corner radius grows by half the spread
        // so it stays concentric with the card's 10 px corners.
        path.addRoundedRect(card.adjusted(-spread / 2, -spread / 2 + offset, spread / 2, spread / 2 + offset), 10 + spread / 2,
                            10 + spread / 2);
        painter.fillPath(path, QColor(0, 0, 0, int(255 * opacity / layers * 1.6)));
    }
}

}  // namespace

CardSymbolButton::CardSymbolButton(int symbolSize, int padding, QWidget* parent)
    : PlainButton(parent), m_symbolSize(symbolSize), m_padding(padding)
{
    // The size is fixed from sizeHint, the symbol plus padding on both sides: the star (12, 9) is
    // 30 px square and the info symbol (14, 7) is 28 px.
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // The ring is drawn 3 px outside the symbol's padded area, never with a negative inset:
    // padding 9 gives 6 and padding 7 gives 4.
    const int ringInset = qMax(0, padding - 3);
    FocusRing::setShape(this, FocusRing::capsule, QMargins(ringInset, ringInset, ringInset, ringInset));
}

void CardSymbolButton::setSymbol(const QString& symbol, const QColor& color, int weight)
{
    m_symbol = symbol;
    m_color = color;
    m_weight = weight;
    update();
}

void CardSymbolButton::setSymbolScale(qreal scale)
{
    m_scale = scale;
    update();
}

void CardSymbolButton::setContentOpacity(qreal opacity)
{
    m_opacity = opacity;
    update();
}

void CardSymbolButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(m_opacity);
    // m_scale is 1.3 during the star bounce. The pixmap is requested at the rounded size but drawn
    // into the exact, centred `side` square.
    const qreal side = m_symbolSize * m_scale;
    const QPixmap pm = Icons::pixmap(m_symbol, qRound(side), m_color, Icons::Weight(m_weight), devicePixelRatioF());
    painter.drawPixmap(QRectF((width() - side) / 2, (height() - side) / 2, side, side), pm, pm.rect());
}

DescriptionPopover::DescriptionPopover(QWidget* parent) : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("description"));
    label->setWordWrap(true);
    label->setFont(Style::font(12));
    // 220 = the panel's 240 minus the 10 px left and right margins, so the wrapped text fills the
    // panel exactly.
    label->setFixedWidth(240 - 20);
    layout->addWidget(label);
    setFixedWidth(240);
}

void DescriptionPopover::setText(const QString& text)
{
    auto* label = findChild<QLabel*>(QStringLiteral("description"));
    label->setText(text);
    // The colour is read from the parent's palette on every call, so a theme change shows the next
    // time the panel opens.
    Style::setTextColor(label, Palette::of(parentWidget()).label);
    adjustSize();
}

QString DescriptionPopover::text() const { return findChild<QLabel*>(QStringLiteral("description"))->text(); }

void DescriptionPopover::showBeside(QWidget* anchor)
{
    // The size must match the current text before width() and height() place the panel.
    adjustSize();
    // Beside the symbol on its leading side, so the panel points at it from the left.
    const QPoint topLeft = anchor->mapToGlobal(QPoint(0, anchor->height() / 2));
    // 4 px to the anchor's left, centred vertically on the anchor's middle.
    QPoint at(topLeft.x() - width() - 4, topLeft.y() - height() / 2);
    if (QScreen* screen = anchor->screen()) {
        const QRect area = screen->availableGeometry();
        // If the panel would cross the screen's left edge, it flips to 4 px past the anchor's
        // right side instead.
        if (at.x() < area.left())
            at.setX(anchor->mapToGlobal(QPoint(anchor->width() + 4, 0)).x());
        at.setY(qBound(area.top(), at.y(), area.bottom() - height()));
    }
    move(at);
    show();
}

void DescriptionPopover::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Palette& palette = Palette::of(parentWidget());
    QPainterPath path;
    // The half-pixel inset puts the 1 px outline on whole pixels, inside the widget's bounds.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter.fillPath(path, palette.isDark ? QColor(0x2A, 0x2A, 0x2A) : QColor(0xFA, 0xFA, 0xFA));
    painter.setPen(QPen(palette.separator, 1));
    painter.drawPath(path);
}

ToolCardView::ToolCardView(const Tool& tool, AppState& appState, QWidget* parent)
    : PlainButton(parent), m_tool(tool), m_appState(appState)
{
    setText(tool.name);
    setAccessibleName(tool.name);
    setMouseTracking(true);
    // The ring's radius 10 matches the card's corners, and its inset by `margin` makes it follow
    // cardRect rather than the whole widget.
    FocusRing::setShape(this, 10, QMargins(margin, margin, margin, margin));

    m_star = new CardSymbolButton(12, 9, this);
    connect(m_star, &QAbstractButton::clicked, this, &ToolCardView::favoriteTapped);
    m_info = new CardSymbolButton(14, 7, this);
    m_info->setCursor(Qt::ArrowCursor);
    m_info->setAccessibleName(QStringLiteral("Description"));
    // The symbol's own tooltip is emptied so the popover is the only description shown.
    m_info->setToolTip(QString());
    connect(m_info, &CardSymbolButton::hoverChanged, this, &ToolCardView::infoHoverChanged);
    // From the keyboard the symbol toggles the description.
    connect(m_info, &QAbstractButton::clicked, this, [this] { infoHoverChanged(!m_showTooltip); });

    m_hideTooltip = new QTimer(this);
    m_hideTooltip->setSingleShot(true);
    // The delay lets the pointer come back to the symbol: infoHoverChanged(true) stops this timer
    // before it fires.
    m_hideTooltip->setInterval(300);
    connect(m_hideTooltip, &QTimer::timeout, this, [this] {
        m_showTooltip = false;
        if (m_popover)
            m_popover->hide();
    });

    m_hoverAnimation = new QVariantAnimation(this);
    m_hoverAnimation->setDuration(Style::springDurationMs);
    m_hoverAnimation->setEasingCurve(Style::snappySpring());
    connect(m_hoverAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_hoverProgress = v.toReal();
        update();
    });
    m_overlayAnimation = new QVariantAnimation(this);
    m_overlayAnimation->setDuration(150);
    m_overlayAnimation->setEasingCurve(QEasingCurve::OutQuad);
    connect(m_overlayAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        // p runs from 0 to 1: the info symbol goes from 0.5 to full opacity, and the star follows
        // p unless it is a favourite, which stays fully shown.
        const qreal p = v.toReal();
        m_star->setContentOpacity(isFavorite() ? 1.0 : p);
        m_info->setContentOpacity(0.5 + 0.5 * p);
    });

    connect(&appState, &AppState::favoriteNamesChanged, this, &ToolCardView::refreshStar);
    Style::watchPalette(this, [this] {
        m_info->setSymbol(Icons::symbolName("info.circle"), Palette::of(this).tertiary, int(Icons::Weight::regular));
        refreshStar();
    });
    // The resting opacity matches the overlay formula at p = 0 (0.5 + 0.5 * 0).
    m_info->setContentOpacity(0.5);
    setMinimumHeight(cardHeight() + 2 * margin);
}

int ToolCardView::widthForEveryName()
{
    // The result is the widest name, rounded up, plus nameInset on both sides. A widest advance of
    // 100.3 gives 101 + 8 = 109.
    const QFontMetricsF metrics(nameFont());
    qreal widest = 0;
    for (const Tool& tool : Tool::allTools())
        widest = std::max(widest, metrics.horizontalAdvance(tool.name));
    return int(std::ceil(widest)) + 2 * nameInset;
}

QRectF ToolCardView::nameRect() const
{
    const QRectF card = QRectF(cardRect());
    // The top is 16 px padding + the 48 px tile + a 12 px gap, the same terms cardHeight adds and
    // paintEvent uses for the tile.
    return {card.left() + nameInset, card.top() + 16 + 48 + 12, card.width() - 2 * nameInset,
            qreal(QFontMetrics(nameFont()).height())};
}

QString ToolCardView::shownName() const
{
    return QFontMetrics(nameFont()).elidedText(m_tool.name, Qt::ElideRight, int(nameRect().width()));
}

int ToolCardView::cardHeight()
{
    // Top padding, tile, gap, name line, 4 px gap, category line, bottom padding. With a 17 px
    // name line and a 14 px category line this is 127.
    return 16 + 48 + 12 + QFontMetrics(nameFont()).height() + 4 + QFontMetrics(categoryFont()).height() + 16;
}

bool ToolCardView::isFavorite() const { return m_appState.isFavorite(m_tool); }

void ToolCardView::refreshStar()
{
    const Palette& palette = Palette::of(this);
    const bool favorite = isFavorite();
    m_star->setSymbol(favorite ? Icons::symbolName("star.fill") : Icons::symbolName("star"),
                      favorite ? palette.accent : Palette::faded(palette.secondary, 0.7), int(Icons::Weight::medium));
    const QString help = favorite ? QStringLiteral("Remove from favorites") : QStringLiteral("Add to favorites");
    m_star->setToolTip(help);
    m_star->setAccessibleName(help);
    // A non-favourite star is invisible until the card is hovered. A favourite always shows.
    m_star->setContentOpacity(favorite || m_hovering ? 1.0 : 0.0);
}

void ToolCardView::favoriteTapped()
{
    // The star grows to 1.3 for 300 ms. The toggle then goes to AppState, whose change signal runs
    // refreshStar.
    m_starBounce = true;
    m_star->setSymbolScale(1.3);
    QTimer::singleShot(300, this, [this] {
        m_starBounce = false;
        m_star->setSymbolScale(1.0);
    });
    m_appState.toggleFavorite(m_tool);
}

void ToolCardView::infoHoverChanged(bool hovering)
{
    // Any pending hide is cancelled first. Leaving restarts the 300 ms countdown instead of hiding
    // at once.
    m_hideTooltip->stop();
    if (!hovering) {
        m_hideTooltip->start();
        return;
    }
    m_showTooltip = true;
    // m_popover is a QPointer, so it reads null again if the panel is destroyed, and a new one is
    // made here.
    if (!m_popover)
        m_popover = new DescriptionPopover(this);
    m_popover->setText(toolDescription(m_tool));
    m_popover->showBeside(m_info);
}

void ToolCardView::setShowsDragHandle(bool shows)
{
    m_dragHandle = shows;
    update();
}

void ToolCardView::setDimmed(bool dimmed)
{
    if (m_dimmed == dimmed)
        return;
    m_dimmed = dimmed;
    update();
}

void ToolCardView::setHovering(bool hovering)
{
    if (m_hovering == hovering)
        return;
    m_hovering = hovering;
    // Raised so the enlarged card and its shadow draw over neighbouring cards.
    if (hovering)
        raise();
    m_hoverAnimation->stop();
    // Starting from the current progress lets a reversal in mid-animation continue smoothly
    // instead of jumping.
    m_hoverAnimation->setStartValue(m_hoverProgress);
    m_hoverAnimation->setEndValue(hovering ? 1.0 : 0.0);
    m_hoverAnimation->start();
    m_overlayAnimation->stop();
    // The start value is recovered from the info opacity by inverting 0.5 + 0.5p: an opacity of
    // 0.75 gives p = 0.5.
    m_overlayAnimation->setStartValue(m_info->contentOpacity() * 2 - 1);
    m_overlayAnimation->setEndValue(hovering ? 1.0 : 0.0);
    m_overlayAnimation->start();
}

void ToolCardView::mouseMoveEvent(QMouseEvent* event)
{
    // Only the card itself counts, not the room kept around it for the shadow.
    setHovering(cardRect().contains(event->position().toPoint()));
    PlainButton::mouseMoveEvent(event);
}

void ToolCardView::leaveEvent(QEvent* event)
{
    setHovering(false);
    PlainButton::leaveEvent(event);
}

void ToolCardView::resizeEvent(QResizeEvent* event)
{
    PlainButton::resizeEvent(event);
    placeChildren();
}

void ToolCardView::placeChildren()
{
    const QRect card = cardRect();
    // QRect::right() is inclusive, hence the +1. The star takes the top-right corner and the info
    // symbol the bottom-right.
    m_star->move(card.right() + 1 - m_star->width(), card.top());
    m_info->move(card.right() + 1 - m_info->width(), card.bottom() + 1 - m_info->height());
}

// Presses in the shadow margin do not count as clicks on the card.
bool ToolCardView::hitButton(const QPoint& pos) const { return cardRect().contains(pos); }

void ToolCardView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Palette& palette = Palette::of(this);
    const qreal p = m_hoverProgress;
    // The lowered opacity applies to everything this method paints.
    if (m_dimmed)
        painter.setOpacity(0.4);

    const QRectF card = QRectF(cardRect());
    // The card grows by up to 2% about its centre, so a 200 px card becomes 204 px. The 10 px
    // margin leaves room for this.
    const qreal scale = 1.0 + 0.02 * p;
    painter.translate(card.center());
    painter.scale(scale, scale);
    painter.translate(-card.center());

    // The shadow and border alpha are clamped to their p = 1 values, while blur and offset follow
    // p unclamped.
    paintShadow(painter, card, 0.06 + 0.06 * qBound(0.0, p, 1.0), 4 + 4 * p, 2 + 2 * p);
    QPainterPath shape;
    shape.addRoundedRect(card, 10, 10);
    painter.fillPath(shape, palette.control);
    painter.setPen(QPen(Palette::faded(palette.separator, 0.3 + 0.3 * qBound(0.0, p, 1.0)), 0.5));
    painter.drawPath(shape.translated(0, 0));

    const QColor color = Style::categoryColor(m_tool.category, palette);
    const QRectF tile(card.center().x() - 24, card.top() + 16, 48, 48);
    QPainterPath tilePath;
    tilePath.addRoundedRect(tile, 10, 10);
    painter.fillPath(tilePath, Palette::faded(color, 0.06));
    // The icon is rendered at the device ratio times the hover scale so it stays sharp while the
    // card is enlarged.
    const QPixmap icon = Icons::pixmap(m_tool.icon, 22, color, Icons::Weight::medium, devicePixelRatioF() * scale);
    painter.drawPixmap(QRectF(tile.center().x() - 11, tile.center().y() - 11, 22, 22), icon, icon.rect());

    const QRectF nameRect = this->nameRect();
    painter.setFont(nameFont());
    painter.setPen(palette.label);
    painter.drawText(nameRect, Qt::AlignHCenter | Qt::AlignVCenter, shownName());
    const QRectF categoryRect(nameRect.left(), nameRect.bottom() + 4, nameRect.width(),
                              QFontMetrics(categoryFont()).height());
    painter.setFont(categoryFont());
    painter.setPen(palette.secondary);
    painter.drawText(categoryRect, Qt::AlignHCenter | Qt::AlignVCenter, ToolCategories::rawValue(m_tool.category));

    if (m_dragHandle) {
        const QPixmap handle = Icons::pixmap(QStringLiteral("line.3.horizontal"), 9, palette.tertiary,
                                             Icons::Weight::medium, devicePixelRatioF());
        // The handle sits 7 px in from the top-left corner, clear of the star in the top-right.
        painter.drawPixmap(QPointF(card.left() + 7, card.top() + 7), handle);
    }
}
