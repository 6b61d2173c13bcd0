/*
 * Fits text into a label's width by picking a smaller pixel size, never going below
 * `m_minimumScale` times the full size. `fittedFontFor` searches for the size, using `linesFor` to
 * count wrapped lines in multi-line mode. Painting and `heightForWidth` both go through it, so the
 * drawn size and the reported height agree. `sizeHint` reports the unshrunk text, while
 * `minimumSizeHint` lets layouts squeeze the content width down to zero.
 */
#include "tools/math/screens/ShrinkingLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

ShrinkingLabel::ShrinkingLabel(const QFont& font, TextTone tone, qreal minimumScale, QWidget* parent)
    : ToneLabel(QString(), font, tone, parent), m_minimumScale(minimumScale)
{
    // The label takes the width it is given; the text adapts to it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void ShrinkingLabel::setMaxLines(int lines)
{
    // A value of 0 or below becomes 1. More than one line switches on height-for-width, hence the
    // `updateGeometry()` call.
    m_maxLines = std::max(1, lines);
    // Over several lines the height follows the width the label is given.
    QSizePolicy policy(QSizePolicy::Ignored, m_maxLines > 1 ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    policy.setHeightForWidth(m_maxLines > 1);
    setSizePolicy(policy);
    updateGeometry();
    update();
}

int ShrinkingLabel::linesFor(const QFont& font, qreal available) const
{
    if (m_maxLines == 1)
        return QFontMetricsF(font).horizontalAdvance(text()) <= available ? 1 : 2;
    QTextLayout layout(text(), font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAnywhere);
    layout.setTextOption(option);
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(available);
        // Past the limit the exact count no longer matters.
        if (++lines > m_maxLines)
            break;
    }
    layout.endLayout();
    // An empty text produces no lines but still counts as one.
    return std::max(lines, 1);
}

QFont ShrinkingLabel::fittedFontFor(qreal available) const
{
    QFont fitted = font();
    const int full = font().pixelSize();
    // A font set by point size has a `pixelSize()` of -1 and is returned unchanged, as are an
    // empty text and a width of zero or less.
    if (full <= 0 || text().isEmpty() || available <= 0)
        return fitted;
    // For example, full 22 at scale 0.5 gives a floor of 11, and full 48 at scale 0.3 gives
    // ceil(14.4) = 15.
    const int smallest = std::max(1, int(std::ceil(full * m_minimumScale)));
    if (m_maxLines > 1) {
        // Steps down one pixel at a time until the text wraps into `m_maxLines` lines, or the
        // floor is reached.
        for (int size = full; size > smallest && linesFor(fitted, available) > m_maxLines; --size)
            fitted.setPixelSize(size - 1);
        return fitted;
    }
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

QFont ShrinkingLabel::fittedFont() const { return fittedFontFor(contentsRect().width()); }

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
    // The zero-content width lets layouts shrink the label freely, since the text shrinks to
    // match.
    return {margins.left() + margins.right(), sizeHint().height()};
}

int ShrinkingLabel::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const qreal available = width - margins.left() - margins.right();
    const QFont fitted = fittedFontFor(available);
    // The line count is capped at `m_maxLines` because any text beyond it is clipped when painted.
    const int lines = text().isEmpty() ? 1 : std::min(linesFor(fitted, available), m_maxLines);
    return lines * QFontMetrics(fitted).height() + margins.top() + margins.bottom();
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
    if (m_maxLines > 1) {
        painter.setClipRect(area);
        // The clip keeps lines past `m_maxLines` from being drawn outside the contents rect.
        painter.drawText(area, int(alignment()) | Qt::TextWrapAnywhere, text());
        return;
    }
    // Elision only shortens text that is still too wide at the smallest allowed size.
    const QString shown = QFontMetrics(fitted).elidedText(text(), Qt::ElideRight, area.width());
    painter.drawText(area, int(alignment()) | Qt::TextSingleLine, shown);
}
