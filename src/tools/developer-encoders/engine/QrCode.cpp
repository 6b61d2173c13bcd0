/*
 * Maps the three sizes to titles, sides and captions, and draws a symbol encoded by libqrencode
 * into a greyscale image. renderQRCode encodes the UTF-8 bytes at level M, then maps every pixel
 * to a module index through one lookup table that serves rows and columns alike, copying a row
 * whole when it falls in the same module row as the one above.
 */
#include "tools/developer-encoders/engine/QrCode.h"

#include "common/Numbers.h"
#include "tools/developer-encoders/engine/RawValue.h"


#include <qrencode.h>

#include <cstring>
#include <memory>
#include <vector>

namespace QrCode {

QString rawValue(QRSize size)
{
    switch (size) {
    case QRSize::small: return QStringLiteral("Small");
    case QRSize::medium: return QStringLiteral("Medium");
    case QRSize::large: return QStringLiteral("Large");
    }
    // Only for a value outside the three enumerators.
    return {};
}

std::optional<QRSize> sizeFromRawValue(QStringView raw)
{
    return fromRawValue(allSizes, raw);
}

int pixelSize(QRSize size)
{
    switch (size) {
    case QRSize::small: return 256;
    case QRSize::medium: return 512;
    case QRSize::large: return 1024;
    }
    return 0;
}

QString caption(QRSize size)
{
    const QString side = numbers::format("%lld", static_cast<long long>(pixelSize(size)));
    return side + QStringLiteral(" \u00D7 ") + side + QStringLiteral(" px");
}

QImage renderQRCode(QStringView text, int pixelSize)
{
    if (text.isEmpty() || pixelSize <= 0)
        return {};
    const QByteArray bytes = text.toUtf8();
    // Checked before encoding, against the level-M capacity in 8-bit mode.
    if (bytes.size() > maximumBytes)
        return {};
    // Version 0 lets the library choose the smallest version that fits; the unique_ptr frees the
    // symbol on every return.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> symbol(
        QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData()), 0, QR_ECLEVEL_M),
        &QRcode_free);
    if (!symbol || symbol->width <= 0)
        return {};

    const int width = symbol->width;
    const int modules = width + 2 * quietZoneModules;
    QImage image(pixelSize, pixelSize, QImage::Format_Grayscale8);
    if (image.isNull())
        return {};
    // Pixel i shows module floor(i × modules / pixelSize): every module gets the same share of the
    // side, give or take one pixel, so the code keeps its proportions at any size.
    std::vector<int> moduleAt(std::size_t(pixelSize), 0);
    for (int i = 0; i < pixelSize; ++i)
        moduleAt[std::size_t(i)] = int(static_cast<long long>(i) * modules / pixelSize) - quietZoneModules;
    for (int y = 0; y < pixelSize; ++y) {
        uchar* line = image.scanLine(y);
        const int row = moduleAt[std::size_t(y)];
        // Rows in the same module row as the previous one are copied rather than redrawn.
        if (y > 0 && row == moduleAt[std::size_t(y - 1)]) {
            std::memcpy(line, image.constScanLine(y - 1), std::size_t(pixelSize));
            continue;
        }
        const bool inRows = row >= 0 && row < width;
        for (int x = 0; x < pixelSize; ++x) {
            const int column = moduleAt[std::size_t(x)];
            const bool dark = inRows && column >= 0 && column < width &&
                              (symbol->data[std::size_t(row) * std::size_t(width) + std::size_t(column)] & 1);
            line[x] = dark ? 0 : 255;
        }
    }
    return image;
}

}  // namespace QrCode
