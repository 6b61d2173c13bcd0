/*
 * Paints themed rounded surfaces and builds the named fields and value labels that the converter
 * and random screens share. SurfaceBox asks its colour functions for a colour at every paint, so a
 * theme switch appears on the next repaint without any restyling.
 */
#include "tools/math/screens/MathFieldParts.h"

#include "tools/math/screens/MathInputCard.h"

#include <QLineEdit>
#include <QPainter>

namespace math_screens {

SurfaceBox::SurfaceBox(Paint fill, qreal radius, QWidget* parent, Paint outline)
    : QFrame(parent), m_fill(std::move(fill)), m_outline(std::move(outline)), m_radius(radius)
{
}

void SurfaceBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Palette& palette = Palette::of(this);
    painter.setBrush(m_fill(palette));
    if (m_outline) {
        painter.setPen(QPen(m_outline(palette), 0.5));
        // The half-pixel pen is centred on the path, so insetting the rectangle by a quarter pixel
        // keeps the whole stroke inside the widget rather than clipping its outer half at the
        // edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), m_radius, m_radius);
    } else {
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
    }
}

MathField* makeNamedField(QWidget* parent, const QFont& font, const QString& placeholder, const QString& accessibleName)
{
    auto* field = new MathField(font, parent);
    field->lineEdit()->setPlaceholderText(placeholder);
    field->lineEdit()->setAccessibleName(accessibleName);
    return field;
}

void exposeValue(QWidget* label, const QString& caption, const QString& value)
{
    label->setAccessibleName(caption + QStringLiteral(": ") + value);
}

}  // namespace math_screens
