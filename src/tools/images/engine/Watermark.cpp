/*
 * Lays out and draws a text watermark: names and labels for the six positions, anchor and tile
 * geometry scaled from points, a premultiplied stamp built from a text mask and its blurred
 * shadow, and the render onto a copy of the picture. renderWatermark derives pixels per point from
 * the widths, rasterises the text at the scaled size, builds one stamp and paints it once at an
 * anchor or at every tile position under a turn about the canvas centre. Cancellation is polled
 * only while tiling.
 */
#include "tools/images/engine/Watermark.h"

#include "common/Numbers.h"
#include "tools/images/engine/ImageToolFrame.h"

#include <QPainter>
#include <QTransform>

#include <cmath>

namespace images::watermark {

const std::array<WatermarkPosition, 6>& allPositions()
{
    static constexpr std::array<WatermarkPosition, 6> positions = {
        WatermarkPosition::tiled,      WatermarkPosition::topLeft,    WatermarkPosition::topRight,
        WatermarkPosition::center,     WatermarkPosition::bottomLeft, WatermarkPosition::bottomRight};
    return positions;
}

QString rawValue(WatermarkPosition position)
{
    switch (position) {
    case WatermarkPosition::tiled: return QStringLiteral("tiled");
    case WatermarkPosition::topLeft: return QStringLiteral("topLeft");
    case WatermarkPosition::topRight: return QStringLiteral("topRight");
    case WatermarkPosition::center: return QStringLiteral("center");
    case WatermarkPosition::bottomLeft: return QStringLiteral("bottomLeft");
    case WatermarkPosition::bottomRight: return QStringLiteral("bottomRight");
    }
    return {};
}

std::optional<WatermarkPosition> positionFromRawValue(QStringView raw)
{
    // The match is exact and case-sensitive; any other string gives nullopt.
    for (WatermarkPosition position : allPositions()) {
        if (raw == rawValue(position))
            return position;
    }
    return std::nullopt;
}

QString menuText(WatermarkPosition position)
{
    switch (position) {
    case WatermarkPosition::tiled: return QStringLiteral("Tiled (Diagonal)");
    case WatermarkPosition::topLeft: return QStringLiteral("Top Left");
    case WatermarkPosition::topRight: return QStringLiteral("Top Right");
    case WatermarkPosition::center: return QStringLiteral("Center");
    case WatermarkPosition::bottomLeft: return QStringLiteral("Bottom Left");
    case WatermarkPosition::bottomRight: return QStringLiteral("Bottom Right");
    }
    return {};
}

QString fontSizeText(double fontSize)
{
    // When toInt64 gives nothing the text reads 0 pt.
    return numbers::format("%lld pt", static_cast<long long>(numbers::toInt64(fontSize).value_or(0)));
}

// The added 1e-9 is far below a slider step yet above a double's error near 100, so a product of
// 34.999999999999996 reads 35 while 34.5 still reads 34.
QString opacityText(double opacity)
{
    // As with the converter's quality: slider steps of 0.05 must not read one percent low.
    return numbers::format("%lld%%", static_cast<long long>(numbers::toInt64(opacity * 100.0 + 1e-9).value_or(0)));
}

QString proposedWatermarkName(QStringView sourceFileName)
{
    return proposedName(sourceFileName, u"_watermarked.png");
}

QPointF anchorTopLeft(WatermarkPosition position, QSizeF canvas, QSizeF textBox, double scale)
{
    const double w = canvas.width(), h = canvas.height(), tw = textBox.width(), th = textBox.height();
    // At scale 2 the 20-point margin is 40 pixels.
    const double margin = anchorMargin * scale;
    switch (position) {
    case WatermarkPosition::topLeft: return {margin, margin};
    case WatermarkPosition::topRight: return {w - tw - margin, margin};
    case WatermarkPosition::center: return {(w - tw) * 0.5, (h - th) * 0.5};
    case WatermarkPosition::bottomLeft: return {margin, h - th - margin};
    case WatermarkPosition::bottomRight: return {w - tw - margin, h - th - margin};
    case WatermarkPosition::tiled: break;
    }
    // tiled has no single anchor and falls back to the centred box.
    return {(w - tw) * 0.5, (h - th) * 0.5};
}

std::vector<QPointF> tiledTopLefts(QSizeF canvas, QSizeF textBox, double scale)
{
    std::vector<QPointF> points;
    const double w = canvas.width(), h = canvas.height(), tw = textBox.width(), th = textBox.height();
    // A 100 × 30 box at scale 1 repeats every 180 across and 90 down.
    const double stepAcross = tw + tileGapAcross * scale;
    const double stepDown = th + tileGapDown * scale;
    // A step that is not positive (or is NaN) would never advance the loops and an infinite canvas
    // would never end them, so such input gives no points.
    if (!(stepAcross > 0) || !(stepDown > 0) || !std::isfinite(w) || !std::isfinite(h))
        return points;
    // For a 300 × 400 canvas d is 500, so x runs from −250 to just under 550 and y from −250 to
    // just under 650.
    const double d = std::sqrt(w * w + h * h);
    const double start = d * -0.5;
    // Rows are laid from the bottom up in a y-up system: y is the text box's lower edge there. In our
    // y-down system that lower edge sits at h − y, so the box's top is h − y − th.
    for (double y = start; y < h + d * 0.5; y += stepDown) {
        for (double x = start; x < w + d * 0.5; x += stepAcross)
            points.emplace_back(x, h - y - th);
    }
    return points;
}

namespace {

// One pass of a box blur of radius r along rows (or columns), in place on 8-bit alpha.
void boxBlur(QImage& alpha, int radius, bool horizontal)
{
    if (radius <= 0)
        return;
    const int width = alpha.width(), height = alpha.height();
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    // The line is copied because the window reads samples the loop has already overwritten in
    // place.
    std::vector<int> line(static_cast<size_t>(length));
    const int window = 2 * radius + 1;
    for (int l = 0; l < lines; ++l) {
        const auto at = [&](int i) -> uchar& {
            return horizontal ? alpha.scanLine(l)[i] : alpha.scanLine(i)[l];
        };
        for (int i = 0; i < length; ++i)
            line[size_t(i)] = at(i);
        int sum = 0;
        // Primes the window for position 0; samples beyond the ends count as 0, fading the edges.
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? line[size_t(i)] : 0;
        for (int i = 0; i < length; ++i) {
            // Adding half the window rounds to nearest: at radius 1 a sum of 2 gives 1, not 0.
            at(i) = uchar((sum + window / 2) / window);
            const int out = i - radius;
            const int in = i + radius + 1;
            sum -= (out >= 0 && out < length) ? line[size_t(out)] : 0;
            sum += (in >= 0 && in < length) ? line[size_t(in)] : 0;
        }
    }
}

}  // namespace

Stamp makeStamp(const TextMask& mask, double opacity, double scale)
{
    if (mask.coverage.isNull())
        return {};
    // Three box blurs approach a Gaussian; a blur radius of 3 points spreads like a sigma of 1.5.
    const double sigma = shadowBlur * 0.5 * scale;
    // The three-box estimate of box width, sqrt(12σ²/3 + 1): at scale 1, σ 1.5 gives sqrt(10) ≈
    // 3.16 and radius 1; at scale 2, σ 3 gives sqrt(37) ≈ 6.08 and radius 3.
    const int boxRadius = std::max(0, int(std::lround(std::sqrt(12.0 * sigma * sigma / 3.0 + 1.0) / 2.0 - 0.5)));
    const int offset = int(std::lround(shadowOffset * scale));
    // Room for three passes of blur plus the offset: radius 1 and offset 1 give a pad of 5.
    const int pad = 3 * boxRadius + offset + 1;
    const QSize size(mask.coverage.width() + 2 * pad, mask.coverage.height() + 2 * pad);
    QImage shadow(size, QImage::Format_Alpha8);
    QImage stamp(size, QImage::Format_ARGB32_Premultiplied);
    // A failed allocation gives an empty stamp, which leaves the picture unmarked.
    if (shadow.isNull() || stamp.isNull())
        return {};
    shadow.fill(0);
    for (int y = 0; y < mask.coverage.height(); ++y) {
        const uchar* in = mask.coverage.constScanLine(y);
        // Shifted by the offset beyond the pad, the shadow lands right of and below the text.
        uchar* out = shadow.scanLine(y + pad + offset) + pad + offset;
        std::copy(in, in + mask.coverage.width(), out);
    }
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(shadow, boxRadius, true);
        boxBlur(shadow, boxRadius, false);
    }
    // Opacity is clamped to 0–1 and scales shadow and text alike.
    const double textAlpha = std::clamp(opacity, 0.0, 1.0);
    for (int y = 0; y < size.height(); ++y) {
        const uchar* blurred = shadow.constScanLine(y);
        const int maskY = y - pad;
        const uchar* text = maskY >= 0 && maskY < mask.coverage.height() ? mask.coverage.constScanLine(maskY) : nullptr;
        QRgb* out = reinterpret_cast<QRgb*>(stamp.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int maskX = x - pad;
            const double t = text && maskX >= 0 && maskX < mask.coverage.width() ? text[maskX] / 255.0 * textAlpha : 0.0;
            const double s = blurred[x] / 255.0 * shadowAlpha * textAlpha;
            // White text over black shadow, premultiplied: colour = t, alpha = t + s(1 − t).
            const double a = t + s * (1.0 - t);
            // t never exceeds a, so colour never exceeds alpha as premultiplication needs. Full
            // coverage at opacity 0.5 under a full shadow: t 0.5, s 0.25, alpha 0.625 (159),
            // colour 128.
            const int colour = int(std::lround(t * 255.0));
            out[x] = qRgba(colour, colour, colour, int(std::lround(a * 255.0)));
        }
    }
    // The box moves by pad as the stamp's origin lies pad before the mask's.
    return {stamp, mask.box.translated(pad, pad)};
}

QImage renderWatermark(const QImage& picture, QSizeF pointSize, const WatermarkSettings& settings,
                       const TextRasterizer& rasterize, const CancelCheck& cancelled)
{
    if (picture.isNull() || !(pointSize.width() > 0) || !(pointSize.height() > 0))
        return {};
    // A 1440-pixel picture 720 points wide gives 2 pixels per point.
    const double scale = picture.width() / pointSize.width();
    // An opaque photo is drawn on as it is (one copy, no alpha channel its PNG does not need).
    QImage canvas = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                      : QImage::Format_RGB32);
    if (canvas.isNull())
        return {};
    // With no text or rasteriser the converted copy comes back unmarked.
    if (settings.text.isEmpty() || !rasterize)
        return canvas;
    const TextMask mask = rasterize(settings.text, settings.fontSize * scale);
    const Stamp stamp = makeStamp(mask, settings.opacity, scale);
    if (stamp.image.isNull())
        return canvas;
    const QSizeF canvasSize(canvas.width(), canvas.height());
    const QSizeF box = stamp.box.size();
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (settings.position != WatermarkPosition::tiled) {
        // Subtracting the box's offset in the stamp puts the text box, not the padded corner, at
        // the anchor.
        const QPointF topLeft = anchorTopLeft(settings.position, canvasSize, box, scale);
        // Whole pixels keep a single copy as sharp as it was drawn.
        painter.drawImage(QPointF(std::round(topLeft.x() - stamp.box.x()), std::round(topLeft.y() - stamp.box.y())),
                          stamp.image);
        painter.end();
        return canvas;
    }
    // Turns about the canvas centre: centre to origin, rotate (positive is clockwise with y down),
    // back; the tile points then lie in the turned system.
    painter.translate(canvasSize.width() * 0.5, canvasSize.height() * 0.5);
    painter.rotate(tileTurnDegrees);
    painter.translate(canvasSize.width() * -0.5, canvasSize.height() * -0.5);
    const std::vector<QPointF> copies = tiledTopLefts(canvasSize, box, scale);
    const QTransform toCanvas = painter.worldTransform();
    const QRectF visible = QRectF(canvas.rect());
    for (size_t i = 0; i < copies.size(); ++i) {
        // Polled every 256 copies; a cancelled render answers null and the partly stamped canvas
        // is dropped.
        if (i % 256 == 0 && cancelled && cancelled())
            return {};
        // As with an anchor, the text box, not the stamp corner, sits at the point.
        const QPointF origin = copies[i] - stamp.box.topLeft();
        // Copies that fall wholly outside the picture once turned are skipped.
        if (!toCanvas.mapRect(QRectF(origin, QSizeF(stamp.image.size()))).intersects(visible))
            continue;
        painter.drawImage(origin, stamp.image);
    }
    painter.end();
    return canvas;
}

}  // namespace images::watermark
