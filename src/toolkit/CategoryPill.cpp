#include "toolkit/CategoryPill.h"

#include "theme/Style.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

CategoryPill::CategoryPill(const QString& title, QWidget* parent) : CategoryPill(title, Metrics{}, parent) {}

CategoryPill::CategoryPill(const QString& title, Metrics metrics, QWidget* parent)
    : PlainButton(parent), m_metrics(metrics)
{
    setText(title);
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CategoryPill::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    updateGeometry();
    update();
}

QSize CategoryPill::sizeHint() const
{
    // Measured in the semibold face so the row does not shift when the selection moves.
    const QFontMetrics font(Style::font(12, QFont::DemiBold));
    return {font.horizontalAdvance(text()) + 2 * m_metrics.horizontalPadding, height(m_metrics)};
}

int CategoryPill::height(const Metrics& metrics)
{
    return QFontMetrics(Style::font(12, QFont::DemiBold)).height() + 2 * metrics.verticalPadding;
}

void CategoryPill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Palette& palette = Palette::of(this);
    QPainterPath capsule;
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    capsule.addRoundedRect(r, r.height() / 2, r.height() / 2);
    QColor fill = m_selected ? palette.accent : Palette::faded(palette.secondary, isHovering() ? m_metrics.hoverOpacity : m_metrics.restOpacity);
    painter.fillPath(capsule, fill);
    if (hasFocus() && !m_selected) {
        painter.setPen(QPen(Palette::faded(palette.accent, 0.7), 1.5));
        painter.drawPath(capsule);
    } else if (hasFocus()) {
        painter.setPen(QPen(Palette::faded(Qt::white, 0.7), 1.5));
        painter.drawPath(capsule);
    }
    painter.setFont(Style::font(12, m_selected ? QFont::DemiBold : QFont::Medium));
    painter.setPen(m_selected ? QColor(Qt::white) : palette.label);
    painter.drawText(rect(), Qt::AlignCenter, text());
}

