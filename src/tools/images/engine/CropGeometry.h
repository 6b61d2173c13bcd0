#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <optional>

// Crop Image: the picture drawn to fit the screen, a selection dragged over it in points, and that
// selection mapped to the picture's pixels.
namespace images::crop {

// A selection counts once it is wider and taller than this (points).
inline constexpr double minimumSelection = 2.0;
// "Reset Selection" is enabled from this selection width up.
inline constexpr double resetEnabledWidth = 2.0;
// A drag starts after this much movement.
inline constexpr double dragThreshold = 1.0;
// The dimming outside the selection: black at this opacity.
inline constexpr double dimmingOpacity = 0.4;
inline constexpr double borderWidth = 2.0;

// The aspect-fit size of a picture of `imageSize` points in an area of `area` points.
QSizeF displayedImageSize(QSizeF imageSize, QSizeF area);
// Where the displayed picture's top-left corner lies in the area: centred.
QPointF imageOrigin(QSizeF displayed, QSizeF area);

// The selection of a drag from `start` to `current` (area coordinates): both points moved into the
// picture's own coordinates and clamped to it; either drag direction gives the same rectangle.
QRectF dragRect(QPointF start, QPointF current, QPointF origin, QSizeF displayed);

// Whether the selection shows its dimming, border and pixel size.
bool selectionShows(const QRectF& selection);
bool resetEnabled(const QRectF& selection);

// The selection in pixels: each coordinate scaled by pixels / displayed points and rounded to the
// nearest whole number, halves away from zero. Nothing without a selection, a displayed size or a
// value that fits no integer.
std::optional<QRect> pixelCropRect(const QRectF& selection, QSize pixelSize, QSizeF displayed);
// Whether the pixel rectangle is non-empty and lies inside the picture ("Crop & Save" enabled).
bool isValidCrop(const std::optional<QRect>& pixels, QSize pixelSize);
// The rectangle trimmed to the picture: negative corners moved in, width and height cut at the edge.
QRect trimmedToImage(const QRect& pixels, QSize pixelSize);

// The pixels of the trimmed rectangle, copied exactly; a null image when nothing is left.
QImage cropImage(const QImage& image, const QRect& pixels);

// "Image: 800 x 600 px", "Selection: 200 x 150 px" and the hint shown without a selection.
QString imageSizeText(QSize pixelSize);
QString selectionSizeText(const QRect& pixels);
QString dragHint();

}  // namespace images::crop
