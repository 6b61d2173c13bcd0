#include "theme/ProgramStyle.h"

#include "theme/EmojiPresentation.h"
#include "theme/FocusRing.h"
#include "theme/Style.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include <limits>

ProgramStyle::ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

namespace {
constexpr char overlayBarProperty[] = "overlaysContent";

bool overlaysContent(const QWidget* widget) { return widget && widget->property(overlayBarProperty).toBool(); }
}  // namespace

void ProgramStyle::overlayVerticalScrollBar(QAbstractScrollArea* area)
{
    area->verticalScrollBar()->setProperty(overlayBarProperty, true);
    // Shown only while there is something to scroll; as it takes no room, the content does not move.
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

namespace {
// Room between a field's rim and its text, beyond the rim itself.
constexpr int fieldPaddingX = 6;
constexpr int fieldPaddingY = 3;
constexpr qreal fieldRadius = 5;

// The one look of every field the user types into or picks from: the text background in a rounded
// rim, the rim in the accent colour while the field has the keyboard.
void drawFieldShape(QPainter* painter, const QRect& rect, const Palette& palette, bool focused)
{
    const QRectF field = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(field, fieldRadius, fieldRadius);
    painter->fillPath(outline, palette.control);
    painter->setPen(QPen(focused ? palette.accent : Palette::faded(palette.label, 0.2), 1));
    painter->drawPath(outline);
}

// A framed single-line field of its own; those inside a spin box or a combo box are drawn by it.
bool isOwnTextField(const QStyleOption* option, const QWidget* widget)
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (!frame || frame->lineWidth <= 0)
        return false;
    const QWidget* holder = widget ? widget->parentWidget() : nullptr;
    return !qobject_cast<const QAbstractSpinBox*>(holder) && !qobject_cast<const QComboBox*>(holder);
}
}  // namespace

void ProgramStyle::drawPopUpField(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    // Pop-up pickers (menus of choices, dates with a calendar) are drawn from the theme's tokens alone,
    // so they look the same on both themes: the field's rounded rim, a chevron at the end.
    // The stock drawing shades them from the window colour, which gives a framed white box in the light
    // theme and a frameless one with a grey button in the dark one.
    const Palette& palette = Palette::of(widget);
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    const bool enabled = option->state & State_Enabled;
    const bool focused = option->state & State_HasFocus;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    drawFieldShape(painter, option->rect, palette, focused);
    if (!combo || !combo->editable || combo->subControls & SC_ComboBoxArrow) {
        const QRect arrowArea = subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, widget);
        const QPointF centre = QRectF(arrowArea).center();
        QPainterPath chevron;
        chevron.moveTo(centre + QPointF(-3.5, -1.5));
        chevron.lineTo(centre + QPointF(0, 2));
        chevron.lineTo(centre + QPointF(3.5, -1.5));
        QColor arrow = palette.secondary;
        if (!enabled)
            arrow = palette.tertiary;
        painter->setPen(QPen(arrow, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->drawPath(chevron);
    }
    painter->restore();
}

void ProgramStyle::drawTextField(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    // The base style draws a square box outlined in a shade of the window colour, which is lost on
    // the dark theme; a field looks the same as the pickers beside it in both.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    drawFieldShape(painter, option->rect, Palette::of(widget), option->state & State_HasFocus);
    painter->restore();
}

QRect ProgramStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    const QRect rect = QProxyStyle::subElementRect(element, option, widget);
    if (element == SE_LineEditContents && isOwnTextField(option, widget))
        return rect.adjusted(fieldPaddingX, fieldPaddingY, -fieldPaddingX, -fieldPaddingY);
    return rect;
}

QSize ProgramStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                                     const QWidget* widget) const
{
    QSize size = QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
    if (type == CT_LineEdit && isOwnTextField(option, widget))
        size += QSize(2 * fieldPaddingX, 2 * fieldPaddingY);
    return size;
}

void ProgramStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    // A single-line field cuts what it is given at 32,767 characters unless told otherwise, and says
    // nothing: a pasted token or data line must arrive whole, so no field of the program keeps that
    // limit. Every widget passes here before it is first shown, whoever made it.
    // Emoji typed or pasted into any field are drawn whole, as everywhere else the program shows text.
    constexpr int qtDefaultMaxLength = 32767;
    if (auto* field = qobject_cast<QLineEdit*>(widget)) {
        if (field->maxLength() == qtDefaultMaxLength)
            field->setMaxLength(std::numeric_limits<int>::max());
        keepEmojiWhole(field);
    }
}

void ProgramStyle::polish(QApplication* application)
{
    QProxyStyle::polish(application);
    if (!m_focusRing)
        m_focusRing = new ProgramFocusRing(this);
}

void ProgramStyle::unpolish(QApplication* application)
{
    delete m_focusRing;
    QProxyStyle::unpolish(application);
}

int ProgramStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_ScrollBarExtent)
        return 10;
    if (metric == PM_ScrollBarSliderMin)
        return 24;
    if (metric == PM_ScrollView_ScrollBarOverlap && overlaysContent(widget))
        return pixelMetric(PM_ScrollBarExtent, option, widget);
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int ProgramStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const
{
    if (hint == SH_ScrollBar_Transient)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QRect ProgramStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                                   const QWidget* widget) const
{
    if (control != CC_ScrollBar)
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!bar)
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    // No arrow buttons: the whole bar is the track.
    const QRect track = bar->rect;
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const int length = horizontal ? track.width() : track.height();
    const int range = bar->maximum - bar->minimum;
    int handle = range > 0 ? int(qint64(length) * bar->pageStep / (range + bar->pageStep)) : length;
    handle = qBound(qMin(24, length), handle, length);
    const int position = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, length - handle,
                                                 bar->upsideDown);
    switch (subControl) {
    case SC_ScrollBarSlider:
        return horizontal ? QRect(track.x() + position, track.y(), handle, track.height())
                          : QRect(track.x(), track.y() + position, track.width(), handle);
    case SC_ScrollBarGroove:
        return track;
    case SC_ScrollBarAddPage:
        return horizontal ? QRect(track.x() + position + handle, track.y(), length - position - handle, track.height())
                          : QRect(track.x(), track.y() + position + handle, track.width(), length - position - handle);
    case SC_ScrollBarSubPage:
        return horizontal ? QRect(track.x(), track.y(), position, track.height())
                          : QRect(track.x(), track.y(), track.width(), position);
    default:
        return {};
    }
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    // The focus ring (theme/FocusRing.h) shows which control has the focus; the base style's dotted
    // frame would be a second, different one. Inside a list it still marks the current row.
    if (element == PE_FrameFocusRect && !qobject_cast<const QAbstractItemView*>(widget))
        return;
    if (element == PE_PanelLineEdit && isOwnTextField(option, widget)) {
        drawTextField(option, painter, widget);
        return;
    }
    if (element != PE_IndicatorCheckBox) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The base style outlines the box in a shade of the window colour, which all but vanishes on the dark
    // theme: an unticked box gets a visible rim, a ticked one the accent fill with a white mark.
    const Palette& palette = Palette::of(widget);
    const bool on = option->state & (State_On | State_NoChange);
    const int side = qMin(option->rect.width(), option->rect.height());
    const QRectF box = QRectF(QRect(option->rect.topLeft(), QSize(side, side))).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (!(option->state & State_Enabled))
        painter->setOpacity(0.4);
    if (on) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(palette.accent);
    } else {
        painter->setPen(QPen(Palette::faded(palette.secondary, 0.7), 1.0));
        painter->setBrush(palette.control);
    }
    painter->drawRoundedRect(box, 3, 3);
    if (on) {
        QPen mark(Qt::white, qMax(1.5, side / 8.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter->setPen(mark);
        painter->setBrush(Qt::NoBrush);
        const QRectF inner = box.adjusted(side * 0.22, side * 0.22, -side * 0.22, -side * 0.22);
        if (option->state & State_NoChange) {
            painter->drawLine(QPointF(inner.left(), inner.center().y()), QPointF(inner.right(), inner.center().y()));
        } else {
            QPainterPath tick;
            tick.moveTo(inner.left(), inner.top() + inner.height() * 0.55);
            tick.lineTo(inner.left() + inner.width() * 0.38, inner.bottom());
            tick.lineTo(inner.right(), inner.top());
            painter->drawPath(tick);
        }
    }
    painter->restore();
}

void ProgramStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                      const QWidget* widget) const
{
    if (control == CC_ComboBox) {
        drawPopUpField(option, painter, widget);
        return;
    }
    if (control != CC_ScrollBar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // A bar kept in place so the content does not jump when it starts to scroll shows nothing while
    // there is nothing to scroll.
    if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option); bar && bar->maximum <= bar->minimum)
        return;
    const Palette& palette = Palette::of(widget);
    const QRect handle = subControlRect(control, option, SC_ScrollBarSlider, widget).adjusted(2, 2, -2, -2);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const bool active = option->state & (State_MouseOver | State_Sunken);
    QPainterPath path;
    const qreal radius = qMin(handle.width(), handle.height()) / 2.0;
    path.addRoundedRect(QRectF(handle), radius, radius);
    painter->fillPath(path, active ? palette.secondary : Palette::faded(palette.secondary, 0.6));
    painter->restore();
}
