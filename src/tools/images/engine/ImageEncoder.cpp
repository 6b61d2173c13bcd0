#include "tools/images/engine/ImageEncoder.h"

#include "tools/images/engine/ImageLimits.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageWriter>
#include <QPainter>

#include <gif_lib.h>

#include <cmath>
#include <unordered_map>

namespace images {

namespace {

// 72 dpi expressed per metre, as PNG, JPEG and BMP headers store it.
constexpr int dotsPerMeterAt72Dpi = 2835;

std::optional<QByteArray> writeWithQt(const QImage& image, const char* format, int quality)
{
    if (image.isNull())
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return std::nullopt;
    QImageWriter writer(&buffer, format);
    if (quality >= 0)
        writer.setQuality(quality);
    if (!writer.write(forOutput(image)) || bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

}  // namespace

QImage forOutput(const QImage& image)
{
    if (image.dotsPerMeterX() == dotsPerMeterAt72Dpi && image.dotsPerMeterY() == dotsPerMeterAt72Dpi)
        return image;
    QImage out = image;
    out.setDotsPerMeterX(dotsPerMeterAt72Dpi);
    out.setDotsPerMeterY(dotsPerMeterAt72Dpi);
    return out;
}

int jpegQuality(double factor)
{
    if (!std::isfinite(factor))
        return factor > 0 ? 100 : 1;
    return int(std::clamp<long>(std::lround(std::clamp(factor, 0.0, 1.0) * 100.0), 1, 100));
}

QImage flattenedOnWhite(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return image;
    QImage flat(image.size(), QImage::Format_RGB32);
    if (flat.isNull())
        return {};
    flat.fill(Qt::white);
    flat.setColorSpace(image.colorSpace());
    flat.setDotsPerMeterX(image.dotsPerMeterX());
    flat.setDotsPerMeterY(image.dotsPerMeterY());
    QPainter painter(&flat);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(0, 0, image);
    painter.end();
    return flat;
}

std::optional<QByteArray> encodePng(const QImage& image) { return writeWithQt(image, "png", -1); }

std::optional<QByteArray> encodeJpeg(const QImage& image, int quality)
{
    const QImage flat = flattenedOnWhite(image);
    return writeWithQt(flat, "jpeg", std::clamp(quality, 1, 100));
}

std::optional<QByteArray> encodeWithQt(const QImage& image, const char* format) { return writeWithQt(image, format, -1); }

namespace {

// Below this alpha a pixel counts as clear in a GIF, which knows only clear or opaque.
constexpr int clearBelowAlpha = 128;

struct Palette {
    std::vector<GifColorType> colours;
    std::vector<GifPixelType> indices;  // one per pixel, row by row
    int transparentIndex = -1;
};

// The palette of a picture with few colours: exact, no colour changes.
std::optional<Palette> exactPalette(const QImage& argb, bool hasClear)
{
    const int limit = hasClear ? 255 : 256;
    Palette palette;
    palette.indices.resize(size_t(argb.width()) * size_t(argb.height()));
    std::unordered_map<QRgb, GifPixelType> index;
    size_t at = 0;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x, ++at) {
            if (qAlpha(row[x]) < clearBelowAlpha)
                continue;  // filled in once the clear entry's place is known
            const QRgb colour = row[x] | 0xFF000000u;
            auto found = index.find(colour);
            if (found == index.end()) {
                if (int(index.size()) >= limit)
                    return std::nullopt;
                found = index.emplace(colour, GifPixelType(index.size())).first;
                palette.colours.push_back(GifColorType{GifByteType(qRed(colour)), GifByteType(qGreen(colour)),
                                                       GifByteType(qBlue(colour))});
            }
            palette.indices[at] = found->second;
        }
    }
    return palette;
}

// The palette of a photo: Qt's reduction with error diffusion, which leaves room for the clear entry.
std::optional<Palette> reducedPalette(const QImage& argb)
{
    const QImage opaque = argb.convertToFormat(QImage::Format_RGB32);
    const QImage indexed = opaque.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither | Qt::PreferDither);
    if (indexed.isNull() || indexed.colorCount() > 255)
        return std::nullopt;
    Palette palette;
    for (QRgb colour : indexed.colorTable())
        palette.colours.push_back(GifColorType{GifByteType(qRed(colour)), GifByteType(qGreen(colour)), GifByteType(qBlue(colour))});
    palette.indices.resize(size_t(argb.width()) * size_t(argb.height()));
    size_t at = 0;
    for (int y = 0; y < indexed.height(); ++y) {
        const uchar* row = indexed.constScanLine(y);
        for (int x = 0; x < indexed.width(); ++x)
            palette.indices[at++] = row[x];
    }
    return palette;
}

int writeToBytes(GifFileType* gif, const GifByteType* data, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

}  // namespace

std::optional<QByteArray> encodeGif(const QImage& image)
{
    if (image.isNull() || image.width() > 65535 || image.height() > 65535)
        return std::nullopt;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull())
        return std::nullopt;
    bool hasClear = false;
    for (int y = 0; y < argb.height() && !hasClear; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(row[x]) < clearBelowAlpha) {
                hasClear = true;
                break;
            }
        }
    }
    std::optional<Palette> palette = exactPalette(argb, hasClear);
    if (!palette)
        palette = reducedPalette(argb);
    if (!palette)
        return std::nullopt;
    if (hasClear) {
        palette->transparentIndex = int(palette->colours.size());
        palette->colours.push_back(GifColorType{255, 255, 255});
        size_t at = 0;
        for (int y = 0; y < argb.height(); ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < argb.width(); ++x, ++at) {
                if (qAlpha(row[x]) < clearBelowAlpha)
                    palette->indices[at] = GifPixelType(palette->transparentIndex);
            }
        }
    }
    // GIF colour tables come in powers of two.
    int tableSize = 2;
    while (tableSize < int(palette->colours.size()))
        tableSize *= 2;
    palette->colours.resize(size_t(tableSize), GifColorType{0, 0, 0});

    QByteArray out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, writeToBytes, &error);
    if (!gif)
        return std::nullopt;
    bool ok = true;
    ColorMapObject* map = GifMakeMapObject(tableSize, palette->colours.data());
    ok = map != nullptr;
    EGifSetGifVersion(gif, true);
    ok = ok && EGifPutScreenDesc(gif, argb.width(), argb.height(), 8, 0, map) == GIF_OK;
    if (ok && palette->transparentIndex >= 0) {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSAL_UNSPECIFIED;
        control.UserInputFlag = false;
        control.DelayTime = 0;
        control.TransparentColor = palette->transparentIndex;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_OK;
    }
    ok = ok && EGifPutImageDesc(gif, 0, 0, argb.width(), argb.height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < argb.height(); ++y)
        ok = EGifPutLine(gif, palette->indices.data() + size_t(y) * size_t(argb.width()), argb.width()) == GIF_OK;
    if (map)
        GifFreeMapObject(map);
    if (EGifCloseFile(gif, &error) != GIF_OK)
        ok = false;
    if (!ok || out.isEmpty())
        return std::nullopt;
    return out;
}

}  // namespace images
