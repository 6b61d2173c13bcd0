/*
 * Fits a picture into a display area at its own aspect ratio and centres it there. A drag in area
 * points becomes a selection in the displayed picture's points, which is then scaled and rounded
 * to pixels, checked or trimmed against the picture, and copied out. The displayed size and origin
 * feed both dragRect and pixelCropRect, so all of them must come from the same area.
 */
#include "tools/images/engine/CropGeometry.h"

#include "common/Numbers.h"

#include <cmath>

namespace images::crop {

// Example: an 800 x 600 picture in a 400 x 400 area is wider than the area (aspect 1.33 against
// 1), so it fills the width at 400 x 300 and imageOrigin puts it at (0, 50). Any side of zero or
// less gives an empty size.
QSizeF displayedImageSize(QSizeF imageSize, QSizeF area)
{
    if (imageSize.width() <= 0 || imageSize.height() <= 0 || area.width() <= 0 || area.height() <= 0)
        return {0, 0};
    const double imageAspect = imageSize.width() / imageSize.height();
    const double areaAspect = area.width() / area.height();
    if (imageAspect > areaAspect)
        return {area.width(), area.width() / imageAspect};
    return {area.height() * imageAspect, area.height()};
}

QPointF imageOrigin(QSizeF displayed, QSizeF area)
{
    return {(area.width() - displayed.width()) / 2.0, (area.height() - displayed.height()) / 2.0};
}

QRectF dragRect(QPointF start, QPointF current, QPointF origin, QSizeF displayed)
{
    const auto clampPoint = [&](QPointF p) {
        p -= origin;
        // The upper bound is kept at zero or more because std::clamp needs its low bound no higher
        // than its high one.
        return QPointF(std::clamp(p.x(), 0.0, std::max(0.0, displayed.width())),
                       std::clamp(p.y(), 0.0, std::max(0.0, displayed.height())));
    };
    const QPointF a = clampPoint(start);
    const QPointF b = clampPoint(current);
    // Example with origin (0, 50) and a 400 x 300 picture: a drag from (300, 200) to (100, 50)
    // clamps to (300, 150) and (100, 0), giving x 100, y 0, 200 x 150.
    return QRectF(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::fabs(a.x() - b.x()), std::fabs(a.y() - b.y()));
}

bool selectionShows(const QRectF& selection)
{
    return selection.width() > minimumSelection && selection.height() > minimumSelection;
}

bool resetEnabled(const QRectF& selection) { return selection.width() >= resetEnabledWidth; }

std::optional<QRect> pixelCropRect(const QRectF& selection, QSize pixelSize, QSizeF displayed)
{
    if (pixelSize.isEmpty() || displayed.width() <= 0 || displayed.height() <= 0 || !selectionShows(selection))
        return std::nullopt;
    // Example: 1600 x 1200 pixels shown at 400 x 300 gives 4 on each axis, so the selection (100,
    // 0, 200, 150) becomes (400, 0, 800, 600).
    const double sx = pixelSize.width() / displayed.width();
    const double sy = pixelSize.height() / displayed.height();
    // std::round rounds halves away from zero; a value past int's range has no rectangle.
    const auto toPixel = [](double value) -> std::optional<int> {
        const std::optional<std::int64_t> whole = numbers::toInt64(std::round(value));
        if (!whole || *whole < std::numeric_limits<int>::min() || *whole > std::numeric_limits<int>::max())
            return std::nullopt;
        return int(*whole);
    };
    const auto x = toPixel(selection.x() * sx);
    const auto y = toPixel(selection.y() * sy);
    const auto w = toPixel(selection.width() * sx);
    const auto h = toPixel(selection.height() * sy);
    if (!x || !y || !w || !h)
        return std::nullopt;
    return QRect(*x, *y, *w, *h);
}

bool isValidCrop(const std::optional<QRect>& pixels, QSize pixelSize)
{
    if (!pixels)
        return false;
    const std::int64_t x = pixels->x(), y = pixels->y(), w = pixels->width(), h = pixels->height();
    // Widened to 64 bits so x + w cannot overflow int. With a 1600-pixel width, x 400 and w 1200
    // pass, while w 1201 does not.
    return w > 0 && h > 0 && x >= 0 && y >= 0 && x + w <= pixelSize.width() && y + h <= pixelSize.height();
}

QRect trimmedToImage(const QRect& pixels, QSize pixelSize)
{
    const std::int64_t x = pixels.x(), y = pixels.y();
    const std::int64_t width = std::min<std::int64_t>(pixels.width(), std::int64_t(pixelSize.width()) - x);
    const std::int64_t height = std::min<std::int64_t>(pixels.height(), std::int64_t(pixelSize.height()) - y);
    return QRect(int(std::max<std::int64_t>(x, 0)), int(std::max<std::int64_t>(y, 0)),
                 int(std::max<std::int64_t>(width, 0)), int(std::max<std::int64_t>(height, 0)));
}

QImage cropImage(const QImage& image, const QRect& pixels)
{
    // Intersecting with the image's own rectangle as well leaves only pixels that exist, and an
    // empty result gives a null image rather than a copy.
    const QRect trimmed = trimmedToImage(pixels, image.size()).intersected(image.rect());
    if (trimmed.isEmpty())
        return {};
    return image.copy(trimmed);
}

QString imageSizeText(QSize pixelSize)
{
    return numbers::format("Image: %d x %d px", pixelSize.width(), pixelSize.height());
}

QString selectionSizeText(const QRect& pixels)
{
    return numbers::format("Selection: %d x %d px", pixels.width(), pixels.height());
}

QString dragHint() { return QStringLiteral("Drag on image to select crop area"); }

}  // namespace images::crop
