#pragma once

#include "tools/images/engine/ImageDecoder.h"
#include "tools/images/engine/ImageFileTypes.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <array>
#include <optional>

// The Format Converter: one picture re-encoded as JPEG, PNG, HEIC or GIF.
namespace images {

// The output formats, in the order of the picker; the raw value is the file extension.
enum class ImageFormat { jpg, png, heic, gif };

const std::array<ImageFormat, 4>& allImageFormats();
QString rawValue(ImageFormat format);
// Exactly "jpg", "png", "heic" or "gif"; any other text names no format.
std::optional<ImageFormat> imageFormatFromRawValue(QStringView raw);
// "JPEG", "PNG", "HEIC", "GIF".
QString label(ImageFormat format);
ImageContainer containerOf(ImageFormat format);

inline constexpr double defaultJpegQuality = 0.85;
// The screen shows no picture and converts from the file's bytes: on opening, the file is decoded only
// to this size (a JPEG at a small fraction of its scale), to learn that it decodes and whether it has
// transparency.
inline constexpr int converterOpeningSide = 256;
// The HEIC encoder's own quality; the JPEG slider does not apply to it.
inline constexpr int heicQuality = 80;

// "Convert & Save as PNG".
QString convertButtonTitle(ImageFormat format);
// The JPEG factor as the slider's percentage, truncated: 0.85 reads "85%".
QString qualityPercentText(double factor);
// The warning shown while JPEG is chosen for a picture with transparency.
QString transparencyWarning();
// Whether the picture carries an alpha channel (the warning's condition).
bool imageHasAlpha(const QImage& image);
// "1920 x 1080": the size in points, each side truncated toward zero.
QString dimensionsText(QSizeF pointSize);

// The picture encoded in the format (JPEG at the factor's quality, laid on white); nothing when the
// encoder fails.
std::optional<QByteArray> convertImage(const QImage& image, ImageFormat format, double jpegFactor);
// The conversion the screen runs: the file's bytes decoded as `decodeBytes` decodes them, then encoded
// as `convertImage` encodes the picture, with the same result. A JPEG that needs no turning goes to
// PNG or JPEG a row at a time, so a large photo is never held whole; anything else is decoded whole.
// Nothing when the bytes do not decode, the encoder fails or the work is cancelled.
std::optional<QByteArray> convertBytes(const QByteArray& bytes, ImageFormat format, double jpegFactor,
                                       const CancelCheck& cancelled = {});
// That row-at-a-time path alone: nothing for a file it does not take (not a JPEG, one that needs
// turning, CMYK, a format other than PNG or JPEG), one it meets damaged, or when cancelled.
std::optional<QByteArray> convertJpegRowByRow(const QByteArray& bytes, ImageFormat format, double jpegFactor,
                                              const CancelCheck& cancelled = {});
// "holiday.photo.jpg" for holiday.photo.png saved as JPEG.
QString converterProposedName(QStringView sourceFileName, ImageFormat format);

}  // namespace images
