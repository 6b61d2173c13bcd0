/*
 * Fits a plain-text label into its width by trying pixel sizes from the full font's size downward
 * until the text wraps into at most m_maxLines lines. fitFor does the search, asking linesNeeded
 * at each size built by fontAt. heightForWidth, minimumSizeHint and paintEvent all call fitFor on
 * the width they get, so the layout height and the drawing come from the same fit. Of the size
 * methods, only sizeHint uses the full font on a single line.
 */
#include "toolkit/ShrinkToFitLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

ShrinkToFitLabel::ShrinkToFitLabel(const QFont& fullFont, qreal minimumScale, int maxLines, QWidget* parent)
    : QLabel(parent), m_fullFont(fullFont), m_minimumScale(minimumScale), m_maxLines(std::max(1, maxLines))
{
    setTextFormat(Qt::PlainText);
    setFont(fullFont);
    // An ignored horizontal policy lets layouts make the label narrower than its one-line hint,
    // and the height then comes from heightForWidth.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ShrinkToFitLabel::setText(const QString& text)
{
    if (text == QLabel::text())
        return;
    QLabel::setText(text);
    updateGeometry();
    update();
}

void ShrinkToFitLabel::setFullFont(const QFont& font)
{
    m_fullFont = font;
    setFont(font);
    updateGeometry();
    update();
}

QFont ShrinkToFitLabel::fontAt(int pixelSize) const
{
    QFont font = m_fullFont;
    font.setPixelSize(pixelSize);
    return font;
}

int ShrinkToFitLabel::linesNeeded(const QFont& font, int width) const
{
    const QString shown = text();
    // On one line only whether the text fits matters, so any overflow is reported as 2, which is
    // past the limit of 1.
    if (m_maxLines == 1)
        return QFontMetrics(font).horizontalAdvance(shown) <= width ? 1 : 2;
    QTextLayout layout(shown, font);
    QTextOption option;
    // Breaking anywhere is the same wrap rule as the TextWrapAnywhere flag that paintEvent draws
    // with.
    option.setWrapMode(QTextOption::WrapAnywhere);
    layout.setTextOption(option);
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // Once past the limit the exact count no longer matters.
        if (++lines > m_maxLines)
            break;
    }
    layout.endLayout();
    return std::max(lines, 1);
}

ShrinkToFitLabel::Fit ShrinkToFitLabel::fitFor(int width) const
{
    // A font sized in points reports a pixel size of -1, so 13 pixels is taken as the full size.
    const int full = m_fullFont.pixelSize() > 0 ? m_fullFont.pixelSize() : 13;
    // A full size of 26 with a scale of 0.6 gives ceil(15.6) = 16, so sizes 26 down to 16 are
    // tried.
    const int smallest = std::max(1, int(std::ceil(full * m_minimumScale)));
    if (width <= 0 || text().isEmpty())
        return {full, 1};
    for (int size = full; size >= smallest; --size) {
        const int lines = linesNeeded(fontAt(size), width);
        if (lines <= m_maxLines)
            return {size, lines};
    }
    // Nothing fit: the smallest size is used with the line limit, and painting clips whatever is
    // left over.
    return {smallest, m_maxLines};
}

int ShrinkToFitLabel::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const Fit fit = fitFor(width - margins.left() - margins.right());
    return fit.lines * QFontMetrics(fontAt(fit.pixelSize)).height() + margins.top() + margins.bottom();
}

QSize ShrinkToFitLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const QFontMetrics metrics(m_fullFont);
    return {metrics.horizontalAdvance(text()) + margins.left() + margins.right(),
            metrics.height() + margins.top() + margins.bottom()};
}

QSize ShrinkToFitLabel::minimumSizeHint() const
{
    const QMargins margins = contentsMargins();
    return {0, QFontMetrics(fontAt(fitFor(contentsRect().width()).pixelSize)).height() + margins.top() + margins.bottom()};
}

void ShrinkToFitLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = contentsRect();
    const Fit fit = fitFor(area.width());
    const QFont font = fontAt(fit.pixelSize);
    painter.setFont(font);
    painter.setPen(palette().color(foregroundRole()));
    painter.setClipRect(area);
    const int lineHeight = QFontMetrics(font).height();
    const int blockHeight = fit.lines * lineHeight;
    int top = area.top();
    // The block of fitted lines is centred or bottom-aligned within the contents rectangle;
    // otherwise it sits at the top.
    if (alignment() & Qt::AlignVCenter)
        top += (area.height() - blockHeight) / 2;
    else if (alignment() & Qt::AlignBottom)
        top += area.height() - blockHeight;
    const int flags = int(alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop
                      | (m_maxLines > 1 ? int(Qt::TextWrapAnywhere) : int(Qt::TextSingleLine));
    painter.drawText(QRect(area.left(), top, area.width(), blockHeight), flags, text());
}
