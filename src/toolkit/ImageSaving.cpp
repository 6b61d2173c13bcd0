/*
 * Maps a path's extension to an image format that the available Qt writers support, and encodes
 * the picture in memory in that format, or as PNG when there is none. saveImage writes through
 * saveFileAtomically only when encoding produced bytes.
 */
#include "toolkit/ImageSaving.h"

#include "common/AtomicSave.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>

std::optional<QByteArray> ImageSaving::formatForName(const QString& path)
{
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    QByteArray format;
    if (suffix == "png")
        format = "png";
    else if (suffix == "jpg" || suffix == "jpeg")
        format = "jpeg";
    else if (suffix == "webp" || suffix == "bmp")
        format = suffix;
    else if (suffix == "tif" || suffix == "tiff")
        format = "tiff";
    else
        return std::nullopt;
    // A known extension is not enough: without a webp or tiff writer plugin the format is
    // unavailable, so writableSuffixes leaves it out.
    if (!QImageWriter::supportedImageFormats().contains(format))
        return std::nullopt;
    return format;
}

QStringList ImageSaving::writableSuffixes()
{
    QStringList suffixes;
    for (const char* suffix : {"png", "jpg", "jpeg", "webp", "bmp", "tif", "tiff"})
        if (formatForName(QStringLiteral("name.") + QLatin1String(suffix)))
            suffixes.append(QLatin1String(suffix));
    return suffixes;
}

QByteArray ImageSaving::encodeFor(const QString& path, const QImage& image)
{
    if (image.isNull())
        return {};
    // Example: "shot.gif" maps to no format, so its bytes are PNG.
    const QByteArray format = formatForName(path).value_or("png");
    QImage picture = image;
    // JPEG and BMP are written without alpha here, so transparent areas are flattened onto white
    // first.
    if ((format == "jpeg" || format == "bmp") && picture.hasAlphaChannel()) {
        QImage opaque(picture.size(), QImage::Format_RGB32);
        // Matching device pixel ratios make drawImage copy the pixels one to one.
        opaque.setDevicePixelRatio(picture.devicePixelRatio());
        opaque.fill(Qt::white);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, picture);
        painter.end();
        picture = opaque;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (format == "jpeg" || format == "webp")
        writer.setQuality(95);
    if (!writer.write(picture))
        return {};
    return bytes;
}

bool ImageSaving::saveImage(const QString& path, const QImage& image)
{
    const QByteArray bytes = encodeFor(path, image);
    return !bytes.isEmpty() && saveFileAtomically(path, bytes);
}
