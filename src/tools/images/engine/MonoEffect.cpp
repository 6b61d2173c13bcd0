#include "tools/images/engine/MonoEffect.h"

#include <array>
#include <cmath>

namespace images {

namespace {

// How far the curve leans toward a smoothstep: enough to give the flat grey of plain luminance some
// contrast, little enough that no tone clips.
constexpr double curveStrength = 0.3;

const std::array<std::uint8_t, 256>& toneTable()
{
    static const std::array<std::uint8_t, 256> table = [] {
        std::array<std::uint8_t, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const double x = i / 255.0;
            const double smooth = x * x * (3.0 - 2.0 * x);
            const double y = x + curveStrength * (smooth - x);
            t[size_t(i)] = std::uint8_t(std::lround(std::clamp(y, 0.0, 1.0) * 255.0));
        }
        return t;
    }();
    return table;
}

// Rec. 709 luma weights in 16-bit fixed point; they add up to 65536.
constexpr std::uint32_t redWeight = 13933;
constexpr std::uint32_t greenWeight = 46871;
constexpr std::uint32_t blueWeight = 4732;

inline std::uint8_t grey(QRgb pixel)
{
    const std::uint32_t luma = (redWeight * qRed(pixel) + greenWeight * qGreen(pixel) + blueWeight * qBlue(pixel) + 32768) >> 16;
    return toneTable()[luma];
}

constexpr int rowsBetweenChecks = 64;

}  // namespace

int monoToneCurve(int luminance) { return toneTable()[size_t(std::clamp(luminance, 0, 255))]; }

QImage monoPhoto(const QImage& source, const CancelCheck& cancelled)
{
    if (source.isNull())
        return {};
    const bool alpha = source.hasAlphaChannel();
    // Straight (not premultiplied) colours, so the grey of a half-clear pixel is its own colour's.
    const QImage input = source.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QImage output(source.size(), alpha ? QImage::Format_ARGB32 : QImage::Format_Grayscale8);
    if (input.isNull() || output.isNull())
        return {};
    for (int y = 0; y < input.height(); ++y) {
        if (y % rowsBetweenChecks == 0 && cancelled && cancelled())
            return {};
        const QRgb* in = reinterpret_cast<const QRgb*>(input.constScanLine(y));
        if (alpha) {
            QRgb* out = reinterpret_cast<QRgb*>(output.scanLine(y));
            for (int x = 0; x < input.width(); ++x) {
                const int g = grey(in[x]);
                out[x] = qRgba(g, g, g, qAlpha(in[x]));
            }
        } else {
            uchar* out = output.scanLine(y);
            for (int x = 0; x < input.width(); ++x)
                out[x] = grey(in[x]);
        }
    }
    return output;
}

}  // namespace images
