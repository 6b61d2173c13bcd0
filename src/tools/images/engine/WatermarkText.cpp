#include "tools/images/engine/Watermark.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include <cmath>

namespace images::watermark {

TextMask rasterizeText(const QString& text, double pixelSize)
{
    if (text.isEmpty() || !(pixelSize > 0) || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    // The program's own sans-serif (its application font), bold, at the asked size in pixels.
    QFont font = QGuiApplication::font();
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    font.setWeight(QFont::Bold);
    const QFontMetricsF metrics(font);
    const QSizeF box(metrics.horizontalAdvance(text), metrics.height());
    // Bold and italic glyphs may reach past their advance; the margin keeps them whole.
    const double margin = std::ceil(pixelSize * 0.25) + 1;
    const QSize size(int(std::ceil(box.width() + 2 * margin)), int(std::ceil(box.height() + 2 * margin)));
    if (size.width() > 32767 || size.height() > 32767)
        return {};
    QImage coverage(size, QImage::Format_Alpha8);
    if (coverage.isNull())
        return {};
    coverage.fill(0);
    QPainter painter(&coverage);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QPointF(margin, margin + metrics.ascent()), text);
    painter.end();
    return {coverage, QRectF(QPointF(margin, margin), box)};
}

}  // namespace images::watermark
