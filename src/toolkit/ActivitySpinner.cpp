/*
 * Draws an indeterminate spinner: a timer advances a step, and each paint fades the spokes by how
 * far behind that step they are. The timer runs only between showEvent and hideEvent.
 */
#include "toolkit/ActivitySpinner.h"

#include "theme/Style.h"

#include <QPainter>

namespace {
constexpr int spokes = 8;
}

ActivitySpinner::ActivitySpinner(int diameter, QWidget* parent) : QWidget(parent), m_diameter(diameter)
{
    setMinimumSize(diameter, diameter);
    setAccessibleName(QStringLiteral("Loading"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // At 100 ms a step, the eight steps make one full turn every 0.8 s.
    m_turn.setInterval(100);
    connect(&m_turn, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % spokes;
        update();
    });
}

void ActivitySpinner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_turn.start();
}

void ActivitySpinner::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_turn.stop();
}

void ActivitySpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor base = Palette::of(this).secondary;
    const double d = m_diameter;
    painter.translate(width() / 2.0, height() / 2.0);
    QPen pen;
    // For the default diameter of 20, the pen is max(1.5, 2.0) = 2 px wide.
    pen.setWidthF(std::max(1.5, d / 10.0));
    pen.setCapStyle(Qt::RoundCap);
    for (int i = 0; i < spokes; ++i) {
        // The spoke at the current step is darkest; the ones behind it fade.
        const int age = (m_step - i + spokes) % spokes;
        pen.setColor(Palette::faded(base, 1.0 - age * 0.1));
        painter.setPen(pen);
        painter.save();
        painter.rotate(i * 360.0 / spokes);
        // Each spoke runs from 25% to 45% of the diameter away from the centre, so 5 to 9 px for
        // 20.
        painter.drawLine(QPointF(0, -d * 0.25), QPointF(0, -d * 0.45));
        painter.restore();
    }
}
