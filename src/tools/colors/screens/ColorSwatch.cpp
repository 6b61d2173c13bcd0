/*
 * Paints a fixed-height, rounded swatch and keeps its accessible name equal to the caption plus
 * the value text. setFill ignores an unchanged colour and text; otherwise it stores both, renames
 * the swatch and schedules a repaint.
 */
#include "tools/colors/screens/ColorSwatch.h"

#include "theme/Style.h"
#include "tools/colors/engine/QColorBridge.h"

#include <QPainter>
#include <QPainterPath>

ColorSwatch::ColorSwatch(int height, QWidget* parent, int width, qreal radius) : QLabel(parent), m_radius(radius)
{
    setFixedHeight(height);
    // A positive width fixes the size; otherwise the swatch expands horizontally with a 24 px
    // floor.
    if (width > 0)
        setFixedWidth(width);
    else
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumWidth(width > 0 ? width : 24);
    setTextFormat(Qt::PlainText);
}

void ColorSwatch::setCaption(const QString& caption)
{
    m_caption = caption;
    describe();
}

void ColorSwatch::setFill(const QColor& color, const QString& valueText)
{
    // Refreshes that resend the same colour and text cause no rename and no repaint.
    if (color == m_fill && valueText == m_value)
        return;
    m_fill = color;
    m_value = valueText;
    describe();
    update();
}

void ColorSwatch::setFill(Rgb color, const QString& valueText) { setFill(qColorFromColor(colorFromRGB(color)), valueText); }

void ColorSwatch::describe()
{
    // Without a caption the name is the value alone; with caption "Base" and value "#DB7633" it is
    // "Base: #DB7633".
    setAccessibleName(m_caption.isEmpty() ? m_value : m_caption + QStringLiteral(": ") + m_value);
}

void ColorSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    QPainterPath path;
    path.addRoundedRect(box, m_radius, m_radius);
    painter.fillPath(path, m_fill);
    // The edge sits inside the rectangle, so swatches side by side keep their exact widths.
    painter.setPen(QPen(Palette::of(this).separator, 1));
    // The radius shrinks by half a pixel together with the half-pixel inset, so the edge stays
    // concentric with the fill.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), m_radius - 0.5, m_radius - 0.5);
}
