#include "tools/images/engine/FormatConverter.h"

#include "common/Numbers.h"
#include "tools/images/engine/HeifCodec.h"
#include "tools/images/engine/ImageEncoder.h"
#include "tools/images/engine/ImageToolFrame.h"

#include <cmath>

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

QString converterProposedName(QStringView sourceFileName, ImageFormat format)
{
    return proposedName(sourceFileName, QStringLiteral(".") + rawValue(format));
}

}  // namespace images
