/*
 * Draws and animates one calculator key. The constructor sets the key's text, focus behaviour,
 * height and font. It also wires a short animation that moves m_hover between 0 and 1 whenever
 * PlainButton reports a hover change, storing each step and repainting. paintEvent picks a fill
 * and text colour from the key's style, then fades the fill by the hover amount, or by the full
 * amount while the key is held down.
 */
#include "tools/math/screens/CalcButton.h"

#include "theme/FocusRing.h"
#include "theme/Style.h"

#include <QPainter>
#include <QVariantAnimation>

CalcButton::CalcButton(const QString& label, CalcButtonStyle style, QWidget* parent) : PlainButton(parent), m_style(style)
{
    setText(label);
    setAccessibleName(label);
    // Reached with Tab; a click presses the key without taking the focus from where it was.
    setFocusPolicy(Qt::TabFocus);
    FocusRing::setShape(this, 8);
    setFixedHeight(48);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Only the equals key is drawn in the heavier weight; every other style shares the normal one.
    setFont(Style::font(18, style == CalcButtonStyle::equals ? QFont::DemiBold : QFont::Normal));
    m_hoverAnimation = new QVariantAnimation(this);
    m_hoverAnimation->setDuration(80);
    m_hoverAnimation->setEasingCurve(QEasingCurve::OutQuad);
    connect(m_hoverAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_hover = value.toReal();
        update();
    });
    connect(this, &PlainButton::hoverChanged, this, [this](bool hovering) {
        // Restarting from the current m_hover, not from 0 or 1, lets a quick leave during an
        // entering fade turn back smoothly from wherever it had reached.
        m_hoverAnimation->stop();
        m_hoverAnimation->setStartValue(m_hover);
        m_hoverAnimation->setEndValue(hovering ? 1.0 : 0.0);
        m_hoverAnimation->start();
    });
}

void CalcButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Palette& palette = Palette::of(this);
    QColor fill;
    QColor textColor = palette.label;
    switch (m_style) {
    case CalcButtonStyle::number: fill = palette.control; break;
    case CalcButtonStyle::function: fill = Palette::faded(palette.secondary, 0.18); break;
    case CalcButtonStyle::op:
        fill = Palette::faded(palette.accent, 0.8);
        textColor = Qt::white;
        break;
    case CalcButtonStyle::equals:
        fill = palette.accent;
        textColor = Qt::white;
        break;
    }
    // Under the pointer (and while held down) the fill lightens to 0.76 of its opacity.
    const qreal lightening = isDown() ? 1.0 : m_hover;
    // The opacity factor is 1.0 − 0.24 × lightening: 1.0 at rest, 0.76 hovered or held, and 0.88
    // half-way through the 80 ms fade.
    fill = Palette::faded(fill, 1.0 - 0.24 * lightening);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
    painter.setPen(textColor);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}
