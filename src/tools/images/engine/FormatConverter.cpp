#include "tools/images/engine/FormatConverter.h"

#include "common/Numbers.h"
#include "tools/images/engine/HeifCodec.h"
#include "tools/images/engine/ImageEncoder.h"
#include "tools/images/engine/ImageHeader.h"
#include "tools/images/engine/ImageToolFrame.h"
#include "tools/images/engine/RowCodecs.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>

#include <cmath>
#include <vector>

namespace images {

const std::array<ImageFormat, 4>& allImageFormats()
{
    static constexpr std::array<ImageFormat, 4> formats = {ImageFormat::jpg, ImageFormat::png, ImageFormat::heic,
                                                           ImageFormat::gif};
    return formats;
}

QString rawValue(ImageFormat format)
{
    switch (format) {
    case ImageFormat::jpg: return QStringLiteral("jpg");
    case ImageFormat::png: return QStringLiteral("png");
    case ImageFormat::heic: return QStringLiteral("heic");
    case ImageFormat::gif: return QStringLiteral("gif");
    }
    return {};
}

std::optional<ImageFormat> imageFormatFromRawValue(QStringView raw)
{
    for (ImageFormat format : allImageFormats()) {
        if (raw == rawValue(format))
            return format;
    }
    return std::nullopt;
}

QString label(ImageFormat format)
{
    switch (format) {
    case ImageFormat::jpg: return QStringLiteral("JPEG");
    case ImageFormat::png: return QStringLiteral("PNG");
    case ImageFormat::heic: return QStringLiteral("HEIC");
    case ImageFormat::gif: return QStringLiteral("GIF");
    }
    return {};
}

ImageContainer containerOf(ImageFormat format)
{
    switch (format) {
    case ImageFormat::jpg: return ImageContainer::jpeg;
    case ImageFormat::png: return ImageContainer::png;
    case ImageFormat::heic: return ImageContainer::heic;
    case ImageFormat::gif: return ImageContainer::gif;
    }
    return ImageContainer::unknown;
}

QString convertButtonTitle(ImageFormat format) { return QStringLiteral("Convert & Save as ") + label(format); }

QString qualityPercentText(double factor)
{
    // The slider moves in steps of 0.05, which binary fractions hold only nearly: 0.55 × 100 is
    // 55.000000000000007 and 0.29 × 100 is 28.999999999999996. A nudge far below one percent keeps a
    // step from reading one percent low, while a real fraction of a percent is still dropped.
    const std::optional<std::int64_t> percent = numbers::toInt64(factor * 100.0 + 1e-9);
    return numbers::format("%lld%%", static_cast<long long>(percent.value_or(0)));
}

QString transparencyWarning()
{
    return QStringLiteral("JPEG does not support transparency. Transparent areas will become white.");
}

bool imageHasAlpha(const QImage& image) { return !image.isNull() && image.hasAlphaChannel(); }

QString dimensionsText(QSizeF pointSize)
{
    if (pointSize.isEmpty())
        return {};
    return numbers::format("%lld x %lld", static_cast<long long>(numbers::toInt64(pointSize.width()).value_or(0)),
                           static_cast<long long>(numbers::toInt64(pointSize.height()).value_or(0)));
}

std::optional<QByteArray> convertImage(const QImage& image, ImageFormat format, double jpegFactor)
{
    switch (format) {
    case ImageFormat::jpg: return encodeJpeg(image, jpegQuality(jpegFactor));
    case ImageFormat::png: return encodePng(image);
    case ImageFormat::heic: return heif::encode(image, heicQuality);
    case ImageFormat::gif: return encodeGif(image);
    }
    return std::nullopt;
}

namespace {

enum class RowResult { converted, notByRows, cancelled };

// Whether Qt's reader would turn this JPEG upright: only a picture that stands as stored is converted
// a row at a time, so the result is the one the whole decode gives.
bool standsAsStored(const QByteArray& bytes)
{
    QByteArray copy = bytes;  // shares the data
    QBuffer buffer(&copy);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    QImageReader reader(&buffer, "jpeg");
    return reader.transformation() == QImageIOHandler::TransformationNone;
}

// The profile as Qt's writers would write it for the picture Qt's reader makes of the file: only one
// Qt understands goes along, under the name Qt gives it.
void takeProfile(rows::RowPicture& picture, const QByteArray& icc)
{
    if (picture.layout != rows::Layout::rgb || icc.isEmpty())
        return;
    const QColorSpace space = QColorSpace::fromIccProfile(icc);
    if (!space.isValid())
        return;
    picture.iccProfile = space.iccProfile();
    picture.iccName = space.description().toLatin1().left(79);
    if (picture.iccName.isEmpty())
        picture.iccName = QByteArrayLiteral("Custom");
}

template <typename Writer>
RowResult copyRows(rows::JpegRowReader& reader, Writer& writer, const CancelCheck& cancelled,
                   std::optional<QByteArray>& out)
{
    std::vector<std::uint8_t> row(size_t(reader.width()) * size_t(rows::samplesPerPixel(reader.layout())));
    for (int y = 0; y < reader.height(); ++y) {
        if (y % 64 == 0 && cancelled && cancelled())
            return RowResult::cancelled;
        if (!reader.readRow(row.data()) || !writer.writeRow(row.data()))
            return RowResult::notByRows;
    }
    if (!reader.finish())
        return RowResult::notByRows;
    out = writer.finish();
    return out ? RowResult::converted : RowResult::notByRows;
}

// A JPEG to PNG or JPEG a row at a time. Whatever this path cannot take, or meets damaged, goes the
// whole way instead, which decides for it as for any other file.
RowResult convertJpegByRows(const QByteArray& bytes, ImageFormat format, double jpegFactor,
                            const CancelCheck& cancelled, std::optional<QByteArray>& out)
{
    if (format != ImageFormat::png && format != ImageFormat::jpg)
        return RowResult::notByRows;
    const HeaderInfo header = readHeader(bytes);
    if (header.container != ImageContainer::jpeg || header.damaged || !standsAsStored(bytes))
        return RowResult::notByRows;
    rows::JpegRowReader reader(bytes);
    if (!reader.isOpen())
        return RowResult::notByRows;
    rows::RowPicture picture;
    picture.width = reader.width();
    picture.height = reader.height();
    picture.layout = reader.layout();
    takeProfile(picture, reader.iccProfile());
    if (format == ImageFormat::png) {
        rows::PngRowWriter writer(picture);
        return copyRows(reader, writer, cancelled, out);
    }
    rows::JpegRowWriter writer(picture, jpegQuality(jpegFactor));
    return copyRows(reader, writer, cancelled, out);
}

}  // namespace

std::optional<QByteArray> convertBytes(const QByteArray& bytes, ImageFormat format, double jpegFactor,
                                       const CancelCheck& cancelled)
{
    std::optional<QByteArray> out;
    switch (convertJpegByRows(bytes, format, jpegFactor, cancelled, out)) {
    case RowResult::converted: return out;
    case RowResult::cancelled: return std::nullopt;
    case RowResult::notByRows: break;
    }
    DecodeOptions options;
    options.cancelled = cancelled;
    const DecodedImage decoded = decodeBytes(bytes, options);
    if (!decoded.ok() || (cancelled && cancelled()))
        return std::nullopt;
    return convertImage(decoded.image, format, jpegFactor);
}

QString converterProposedName(QStringView sourceFileName, ImageFormat format)
{
    return proposedName(sourceFileName, QStringLiteral(".") + rawValue(format));
}

}  // namespace images
