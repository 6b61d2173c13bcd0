#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

// Image bytes from pixels. Every encoder answers nothing on failure, never a partial file.
namespace images {

// PNG, lossless, keeping transparency and the colour profile, at the fast compression level of the
// row writer (rows::pngCompressionLevel).
std::optional<QByteArray> encodePng(const QImage& image);
// JPEG at a quality of 1 to 100. A picture with transparency is laid on white first, so clear areas
// come out white (JPEG has no transparency).
std::optional<QByteArray> encodeJpeg(const QImage& image, int quality);
// GIF: colours reduced to a palette of at most 256, transparency kept as one palette entry.
std::optional<QByteArray> encodeGif(const QImage& image);
// Any other format Qt writes ("tiff", "bmp", "webp"), at its default settings.
std::optional<QByteArray> encodeWithQt(const QImage& image, const char* format);

// The JPEG quality for a compression factor from 0 to 1: the nearest whole percent, kept within 1 to 100.
int jpegQuality(double factor);

// The picture laid on an opaque white background (a copy only when it has an alpha channel).
QImage flattenedOnWhite(const QImage& image);

// A picture ready to be written: one pixel is one point (72 dpi), so the point size other programs
// show is the pixel size the tool printed.
QImage forOutput(const QImage& image);

}  // namespace images
