#include "tools/math/screens/ShrinkingLabel.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

ShrinkingLabel::ShrinkingLabel(const QFont& font, TextTone tone, qreal minimumScale, QWidget* parent)
    : ToneLabel(QString(), font, tone, parent), m_minimumScale(minimumScale)
{
    // The label takes the width it is given; the text adapts to it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QFont ShrinkingLabel::fittedFont() const
{
    QFont fitted = font();
    const int full = font().pixelSize();
    const qreal available = contentsRect().width();
    if (full <= 0 || text().isEmpty() || available <= 0)
        return fitted;
    const int smallest = std::max(1, int(std::ceil(full * m_minimumScale)));
    const qreal width = QFontMetricsF(font()).horizontalAdvance(text());
    if (width <= available)
        return fitted;
    // Start from the proportional guess and step down until the text fits or the floor is reached.
    int size = std::clamp(int(std::floor(full * available / width)), smallest, full);
    fitted.setPixelSize(size);
    while (size > smallest && QFontMetricsF(fitted).horizontalAdvance(text()) > available) {
        --size;
        fitted.setPixelSize(size);
    }
    return fitted;
}

int ShrinkingLabel::drawnPixelSize() const { return fittedFont().pixelSize(); }

void ShrinkingLabel::setTextOpacity(qreal opacity)
{
    if (m_opacity == opacity)
        return;
    m_opacity = opacity;
    update();
}

QSize ShrinkingLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    const QMargins margins = contentsMargins();
    return {metrics.horizontalAdvance(text()) + margins.left() + margins.right(),
            metrics.height() + margins.top() + margins.bottom()};
}

QSize ShrinkingLabel::minimumSizeHint() const
{
    const QMargins margins = contentsMargins();
    return {margins.left() + margins.right(), sizeHint().height()};
}

void ShrinkingLabel::paintEvent(QPaintEvent*)
{
    if (text().isEmpty() || m_opacity <= 0)
        return;
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    const QFont fitted = fittedFont();
    painter.setFont(fitted);
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect area = contentsRect();
    const QString shown = QFontMetrics(fitted).elidedText(text(), Qt::ElideRight, area.width());
    painter.drawText(area, int(alignment()) | Qt::TextSingleLine, shown);
}
