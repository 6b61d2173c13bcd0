#include "tools/images/engine/ImageDecoder.h"

#include "tools/images/engine/ContainerWalk.h"
#include "tools/images/engine/HeifCodec.h"
#include "tools/images/engine/ImageLimits.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImageReader>
#include <QTransform>

#include <cstring>
#include <mutex>

namespace images {

namespace {

void raiseQtAllocationLimit()
{
    // Qt's default of 128 MB refuses a 36-megapixel photo; our own pixel count is the real limit.
    static std::once_flag once;
    std::call_once(once, [] { QImageReader::setAllocationLimit(decoderAllocationLimitMB); });
}

bool isCancelled(const DecodeOptions& options) { return options.cancelled && options.cancelled(); }

// The smoothly scaled picture, when a smaller size was asked for.
QImage scaledTo(const QImage& image, QSize size)
{
    if (!size.isValid() || size.isEmpty() || image.size() == size)
        return image;
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The size asked for a picture of this upright size: the one given, or the fitted one.
QSize wantedSize(const DecodeOptions& options, QSize upright)
{
    if (options.scaledSize.isValid() && !options.scaledSize.isEmpty())
        return options.scaledSize;
    if (options.fitWithin <= 0 || !upright.isValid() ||
        (upright.width() <= options.fitWithin && upright.height() <= options.fitWithin))
        return {};
    return upright.scaled(options.fitWithin, options.fitWithin, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

DecodedImage decodeHeif(DecodedImage result, const DecodeOptions& options)
{
    heif::Decoded decoded = heif::decode(result.bytes);
    switch (decoded.status) {
    case heif::DecodeStatus::ok: break;
    case heif::DecodeStatus::tooLarge: result.status = DecodeStatus::tooLarge; return result;
    case heif::DecodeStatus::notHeif:
    case heif::DecodeStatus::failed: result.status = DecodeStatus::notImage; return result;
    }
    if (isCancelled(options)) {
        result.status = DecodeStatus::cancelled;
        return result;
    }
    result.pixelSize = decoded.image.size();
    result.pointSize = QSizeF(result.pixelSize);
    result.image = scaledTo(decoded.image, wantedSize(options, result.pixelSize));
    result.status = DecodeStatus::ok;
    return result;
}

// Qt keeps PNG text chunks and JPEG comments with the pixels and would write them into every file the
// tools make from them; the tools' outputs carry none of the source's metadata.
QImage withoutText(QImage image)
{
    if (image.textKeys().isEmpty())
        return image;
    QImage clean(image.size(), image.format());
    if (clean.isNull())
        return {};
    clean.setColorTable(image.colorTable());
    clean.setColorSpace(image.colorSpace());
    clean.setDotsPerMeterX(image.dotsPerMeterX());
    clean.setDotsPerMeterY(image.dotsPerMeterY());
    const qsizetype rowBytes = std::min(clean.bytesPerLine(), image.bytesPerLine());
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(clean.scanLine(y), image.constScanLine(y), size_t(rowBytes));
    return clean;
}

// Qt's PNG reader converts and tidies every text chunk in full, so a file of one pixel and a comment
// of tens of megabytes would cost a minute and half a gigabyte, and the text is thrown away with the
// decoded picture anyway. The colour profile stays (the pixels need it, and libpng bounds it itself),
// as do an animation's frames.
QByteArray pngForDecoder(const QByteArray& png)
{
    return walk::pngWithout(
        png,
        [](QByteArrayView type, QByteArrayView data) {
            return walk::isPngTextChunk(type) || (walk::isAncillaryPngChunk(type) && data.size() > walk::bulkyPngChunkBytes &&
                                                  type != "iCCP" && type != "fdAT");
        },
        walk::bulkyPngChunkBytes);
}

}  // namespace

QByteArray decoderInput(const QByteArray& bytes, ImageContainer container)
{
    return container == ImageContainer::png ? pngForDecoder(bytes) : bytes;
}

QImage applyOrientation(const QImage& stored, int orientation)
{
    switch (orientation) {
    case 2: return stored.mirrored(true, false);
    case 3: return stored.transformed(QTransform().rotate(180));
    case 4: return stored.mirrored(false, true);
    case 5: return stored.transformed(QTransform().rotate(90)).mirrored(true, false);
    case 6: return stored.transformed(QTransform().rotate(90));
    case 7: return stored.transformed(QTransform().rotate(270)).mirrored(true, false);
    case 8: return stored.transformed(QTransform().rotate(270));
    default: return stored;
    }
}

DecodedImage decodeBytes(QByteArray bytes, const DecodeOptions& options)
{
    raiseQtAllocationLimit();
    DecodedImage result;
    result.bytes = std::move(bytes);
    result.header = readHeader(result.bytes);
    if (result.header.container == ImageContainer::heic)
        return decodeHeif(std::move(result), options);
    if (result.header.damaged) {
        result.status = DecodeStatus::notImage;
        return result;
    }
    // A bomb's header is refused before any decoder looks at the file.
    const QSize claimed = result.header.storedSize;
    if (claimed.isValid() && !claimed.isEmpty() && !withinPixelLimit(claimed.width(), claimed.height())) {
        result.status = DecodeStatus::tooLarge;
        return result;
    }

    QByteArray decoderBytes = decoderInput(result.bytes, result.header.container);
    QBuffer buffer(&decoderBytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // Qt turns the picture upright itself where its reader knows the orientation (JPEG, TIFF); for the
    // others (PNG's and WebP's EXIF) we apply what the header says.
    const bool qtOrients = reader.supportsOption(QImageIOHandler::ImageTransformation);
    const int ourOrientation = qtOrients ? 1 : result.header.orientation;
    const bool qtSwaps = qtOrients && (reader.transformation() & QImageIOHandler::TransformationRotate90);

    const QSize stored = reader.size();
    if (stored.isValid()) {
        if (!withinPixelLimit(stored.width(), stored.height())) {
            result.status = DecodeStatus::tooLarge;
            return result;
        }
        result.pixelSize = (qtSwaps || swapsAxes(ourOrientation)) ? stored.transposed() : stored;
    }
    if (isCancelled(options)) {
        result.status = DecodeStatus::cancelled;
        return result;
    }

    // A reduced decode is asked of JPEG only, whose decoder scales in the compressed domain; it lands
    // at or above the asked size and is then smoothly scaled the rest of the way.
    const QSize wanted = wantedSize(options, result.pixelSize);
    const bool reduce = result.header.container == ImageContainer::jpeg && ourOrientation == 1 && wanted.isValid() &&
                        !wanted.isEmpty() && result.pixelSize.isValid() && wanted.width() < result.pixelSize.width() &&
                        wanted.height() < result.pixelSize.height();
    if (reduce) {
        reader.setScaledSize(qtSwaps ? wanted.transposed() : wanted);
        reader.setQuality(100);  // smooth scaling after the reduced decode
    }

    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        result.status = DecodeStatus::notImage;
        return result;
    }
    image = withoutText(std::move(image));
    if (image.isNull()) {
        result.status = DecodeStatus::tooLarge;
        return result;
    }
    if (!reduce && !withinPixelLimit(image.width(), image.height())) {
        result.status = DecodeStatus::tooLarge;
        return result;
    }
    if (ourOrientation != 1)
        image = applyOrientation(image, ourOrientation);
    // The header's size is a claim; the decoded picture is the fact (a GIF's screen may be larger than
    // its frames). Only a reduced decode keeps the header's figures, being smaller by request.
    if (!reduce || !result.pixelSize.isValid())
        result.pixelSize = image.size();
    result.pointSize = pointSize(result.pixelSize, result.header.resolution, result.header.orientation);
    if (isCancelled(options)) {
        result.status = DecodeStatus::cancelled;
        return result;
    }
    result.image = scaledTo(image, reduce ? wanted : wantedSize(options, result.pixelSize));
    result.status = DecodeStatus::ok;
    return result;
}

DecodedImage decodeFile(const QString& path, const DecodeOptions& options)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        DecodedImage result;
        result.status = DecodeStatus::unreadable;
        return result;
    }
    if (file.size() > maxFileBytes) {
        DecodedImage result;
        result.status = DecodeStatus::tooLarge;
        return result;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        DecodedImage result;
        result.status = DecodeStatus::unreadable;
        return result;
    }
    return decodeBytes(std::move(bytes), options);
}

}  // namespace images
