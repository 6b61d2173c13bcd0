#pragma once

#include <QImage>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// QR codes of a text: the symbol (error-correction level M over the text's UTF-8 bytes) drawn into
// a square greyscale image of one of three sizes, and the PNG file written from it.
namespace QrCode {

enum class QRSize { small, medium, large };
inline constexpr std::array<QRSize, 3> allSizes{QRSize::small, QRSize::medium, QRSize::large};

// "Small", "Medium", "Large": the segment titles.
QString rawValue(QRSize size);
std::optional<QRSize> sizeFromRawValue(QStringView raw);
// 256, 512 and 1024 pixels a side.
int pixelSize(QRSize size);
// "512 × 512 px".
QString caption(QRSize size);

// White modules around the symbol on every side, as the standard asks, so scanners find it.
inline constexpr int quietZoneModules = 4;
// The most bytes a level-M symbol holds in 8-bit mode (version 40).
inline constexpr int maximumBytes = 2331;

// The code of the text's UTF-8 bytes (NUL bytes included) with its quiet zone, scaled by nearest
// neighbour to exactly `pixelSize` pixels a side: black modules 0, white 255. A null image for an
// empty text, a text beyond a symbol's capacity or a size that is not positive.
QImage renderQRCode(QStringView text, int pixelSize);

}  // namespace QrCode
