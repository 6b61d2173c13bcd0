/*
 * Converts between ColorF channels in the range 0 to 1 and QColor's 16-bit channels. Reading a
 * colour recovers exact n / 255 values for colours that came from 8 bits. Writing a colour clamps
 * each channel and sets full opacity.
 */
#include "tools/colors/engine/QColorBridge.h"

#include <QRgba64>

#include <algorithm>
#include <cmath>

namespace {

double component(quint16 value)
{
    // n * 257 is how QColor widens the 8-bit n; give back exactly n / 255 for it.
    if (value % 257 == 0)
        return (value / 257) / 255.0;
    return value / 65535.0;
}

quint16 widen(double value)
{
    if (!std::isfinite(value))
        return 0;
    // Non-finite channels become 0, and the rest are clamped to 0 to 1. For example, 128 / 255 ×
    // 65535 = 32896 = 128 × 257, which component reads back as exactly 128 / 255.
    return quint16(std::lround(std::clamp(value, 0.0, 1.0) * 65535.0));
}

}  // namespace

std::optional<ColorF> colorFromQColor(const QColor& color)
{
    if (!color.isValid())
        return std::nullopt;
    const QRgba64 rgb = color.toRgb().rgba64();
    return ColorF{component(rgb.red()), component(rgb.green()), component(rgb.blue())};
}

QColor qColorFromColor(ColorF color)
{
    return QColor::fromRgba64(widen(color.r), widen(color.g), widen(color.b), 65535);
}
