/*
 * Animates a QLabel between two numbers. setNumber stores the previous text, sets the new one at
 * once and starts a 450 ms Tween eased by the spring curve. While the tween runs, paintEvent draws
 * each character itself, pairing old and new characters from the right; otherwise QLabel paints as
 * usual.
 */
#include "tools/clock/screens/RollingNumber.h"

#include "tools/clock/screens/Tween.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int rollMs = 450;

// A critically damped spring with a 0.35 s response: it settles without overshoot, so a digit never
// bounces past its place.
qreal settle(qreal progress)
{
    if (progress >= 1)
        return 1;
    // Spring phase at this point in the roll. At progress 1 (450 ms), omegaT is 2π/0.35 × 0.45 ≈
    // 8.08, giving 1 − e^−8.08 × 9.08 ≈ 0.997, which is why the guard above snaps the last frame
    // to exactly 1.
    const double omegaT = 2.0 * std::numbers::pi / 0.35 * progress * rollMs / 1000.0;
    return 1.0 - std::exp(-omegaT) * (1.0 + omegaT);
}

QEasingCurve settleCurve()
{
    QEasingCurve curve;
    curve.setCustomType(&settle);
    return curve;
}

}  // namespace

RollingNumber::RollingNumber(QWidget* parent) : QLabel(parent), m_roll(new Tween(this, rollMs, settleCurve(), 1))
{
    setTextFormat(Qt::PlainText);
}

void RollingNumber::setNumber(const QString& text)
{
    if (text == this->text())
        return;
    m_from = this->text();
    setText(text);
    // With no previous text there is nothing to roll from, so the tween is finished instead of
    // played.
    if (m_from.isEmpty())
        m_roll->finish();
    else
        m_roll->play(0, 1);
}

QString RollingNumber::rollingFrom() const { return m_roll->isRunning() ? m_from : QString(); }

void RollingNumber::paintEvent(QPaintEvent* event)
{
    if (!m_roll->isRunning()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    const QFontMetricsF metrics(font());
    const QColor color = palette().color(QPalette::WindowText);
    const QRectF area = contentsRect();
    const qreal t = m_roll->value();
    // top centres one line vertically; travel is half a line height, the distance each character
    // slides.
    const qreal top = area.top() + (area.height() - metrics.height()) / 2;
    const qreal travel = metrics.height() * 0.5;
    const QString& to = text();
    // Characters are matched from the right, so the units stay over the units when a digit is added.
    const qreal oldRight = area.center().x() + metrics.horizontalAdvance(m_from) / 2;
    const qreal newRight = area.center().x() + metrics.horizontalAdvance(to) / 2;
    // The text is centred, so a change in width moves its right edge; shift carries the old layout
    // toward the new one as t goes from 0 to 1.
    const qreal shift = (newRight - oldRight) * t;
    const auto draw = [&](QChar c, qreal x, qreal y, qreal opacity) {
        QColor faded = color;
        faded.setAlphaF(static_cast<float>(color.alphaF() * opacity));
        painter.setPen(faded);
        painter.drawText(QPointF(x, y + metrics.ascent()), QString(c));
    };
    const qsizetype count = std::max(m_from.size(), to.size());
    for (qsizetype k = 0; k < count; ++k) {
        const qsizetype oldIndex = m_from.size() - 1 - k;
        const qsizetype newIndex = to.size() - 1 - k;
        const bool hasOld = oldIndex >= 0;
        const bool hasNew = newIndex >= 0;
        const qreal oldX = hasOld ? oldRight - metrics.horizontalAdvance(m_from.mid(oldIndex)) : 0;
        const qreal newX = hasNew ? newRight - metrics.horizontalAdvance(to.mid(newIndex)) : 0;
        // Example, 9 → 10. At k = 0, 9 and 0 differ, so 9 rises and fades while 0 rises in. At k =
        // 1 there is no old character, so 1 only fades in. A character that is equal on both sides
        // just glides from its old x to its new x.
        if (hasOld && hasNew && m_from[oldIndex] == to[newIndex]) {
            draw(to[newIndex], oldX + (newX - oldX) * t, top, 1);
            continue;
        }
        if (hasOld)
            draw(m_from[oldIndex], oldX + shift, top - travel * t, 1 - t);
        if (hasNew)
            draw(to[newIndex], newX - (newRight - oldRight) + shift, top + travel * (1 - t), t);
    }
}
