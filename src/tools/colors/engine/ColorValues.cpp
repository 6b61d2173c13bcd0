#include "tools/colors/engine/ColorValues.h"

#include "common/Numbers.h"
#include "common/Unicode.h"
#include "platform/core/SecureRandom.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounds half away from zero and lands in int without overflow: the conversions are only ever asked
// about values in their ranges, but a stray argument must not become undefined behaviour.
int roundToInt(double value)
{
    if (std::isnan(value))
        return 0;
    return int(std::clamp(std::round(value), -1e9, 1e9));
}

int clampChannel(int value) { return std::clamp(value, 0, 255); }

int hexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

std::optional<Rgb> channelsFrom(ColorF color, double (*toWhole)(double))
{
    const double components[] = {color.r, color.g, color.b};
    int channels[3];
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(components[i]))
            return std::nullopt;
        // Clamped before the conversion to int, so a colour from a wider gamut cannot overflow it.
        channels[i] = int(std::clamp(toWhole(components[i] * 255.0), 0.0, 255.0));
    }
    return Rgb{channels[0], channels[1], channels[2]};
}

}  // namespace

std::optional<Rgb> parseHexColor(QStringView text)
{
    QStringView digits = unicode::trimWhiteSpace(text);
    if (digits.startsWith(u'#'))
        digits = digits.mid(1);
    // Lengths count user-perceived characters. Every character that can survive the checks below is
    // a single ASCII code unit, and a text holding anything else fails them whatever its length, so
    // counting code units of an all-ASCII text gives the same answer without segmenting it.
    for (QChar c : digits) {
        if (c.unicode() > 0x7F)
            return std::nullopt;
    }
    char16_t six[6];
    if (digits.size() == 3) {
        for (int i = 0; i < 3; ++i)
            six[2 * i] = six[2 * i + 1] = digits[i].unicode();
    } else if (digits.size() == 6) {
        for (int i = 0; i < 6; ++i)
            six[i] = digits[i].unicode();
    } else {
        return std::nullopt;
    }
    // As an unsigned integer read would: a "+" may lead, and "-" only when the value is zero.
    int first = 0;
    const bool minus = six[0] == u'-';
    if (six[0] == u'+' || minus)
        first = 1;
    std::uint32_t value = 0;
    for (int i = first; i < 6; ++i) {
        const int digit = hexDigitValue(six[i]);
        if (digit < 0)
            return std::nullopt;
        value = value << 4 | std::uint32_t(digit);
    }
    if (minus && value != 0)
        return std::nullopt;
    return Rgb{int(value >> 16 & 0xFF), int(value >> 8 & 0xFF), int(value & 0xFF)};
}

QString formatHexColor(Rgb color)
{
    return numbers::format("#%02X%02X%02X", unsigned(clampChannel(color.r)), unsigned(clampChannel(color.g)),
                           unsigned(clampChannel(color.b)));
}

Hsl rgbToHsl(Rgb color)
{
    const double r = color.r / 255.0;
    const double g = color.g / 255.0;
    const double b = color.b / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double l = 0.5 * (max + min);
    const int lightness = roundToInt(l * 100);
    if (max == min)
        return {0, 0, lightness};
    const double d = max - min;
    const double divisor = l > 0.5 ? (2 - max) - min : max + min;
    const int saturation = roundToInt(d / divisor * 100);
    double sixths;
    if (max == r)
        sixths = (g - b) / d + (g < b ? 6 : 0);
    else if (max == g)
        sixths = (b - r) / d + 2;
    else
        sixths = (r - g) / d + 4;
    return {roundToInt(sixths / 6 * 360), saturation, lightness};
}

double hueToRgb(double p, double q, double t)
{
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    if (t < 1.0 / 6)
        return (q - p) * 6 * t + p;
    if (t < 0.5)
        return q;
    if (t < 2.0 / 3)
        return (2.0 / 3 - t) * (q - p) * 6 + p;
    return p;
}

Rgb hslToRgb(Hsl color)
{
    const double s = color.s / 100.0;
    const double l = color.l / 100.0;
    if (!(s > 0)) {
        const int grey = roundChannel(l * 255);
        return {grey, grey, grey};
    }
    const double h = color.h / 360.0;
    const double q = l < 0.5 ? (s + 1) * l : (s + l) - s * l;
    const double p = (l + l) - q;
    const double third = 1.0 / 3;
    return {roundChannel(hueToRgb(p, q, third + h) * 255), roundChannel(hueToRgb(p, q, h) * 255),
            roundChannel(hueToRgb(p, q, h + -third) * 255)};
}

QString rgbText(Rgb color) { return numbers::format("rgb(%d, %d, %d)", color.r, color.g, color.b); }

QString hslText(Hsl color) { return numbers::format("hsl(%d, %d%%, %d%%)", color.h, color.s, color.l); }

int roundChannel(double value) { return clampChannel(roundToInt(value)); }

ColorF colorFromRGB(Rgb color) { return {color.r / 255.0, color.g / 255.0, color.b / 255.0}; }

std::optional<Rgb> rgbFromColor(ColorF color)
{
    return channelsFrom(color, [](double x) { return std::round(x); });
}

std::optional<Rgb> rgbFromColorTruncated(ColorF color)
{
    return channelsFrom(color, [](double x) { return std::trunc(x); });
}

std::optional<Rgb> randomRGB(SecureRandom& random)
{
    int channels[3];
    for (int& channel : channels) {
        const auto value = random.uniform(256);
        if (!value)
            return std::nullopt;
        channel = int(*value);
    }
    return Rgb{channels[0], channels[1], channels[2]};
}

std::optional<ColorF> randomUnitColor(SecureRandom& random)
{
    constexpr std::uint64_t steps = std::uint64_t(1) << 53;
    double components[3];
    for (double& component : components) {
        const auto k = random.uniform(steps + 1);
        if (!k)
            return std::nullopt;
        component = std::ldexp(double(*k), -53);  // exact: every whole number up to 2^53 is a double
    }
    return ColorF{components[0], components[1], components[2]};
}

int rotateHue(int hue, int degrees)
{
    // In 64 bits so no pair of ints can overflow; the remainder is taken non-negative so a hue stays a
    // hue even for turns below -360.
    const std::int64_t sum = std::int64_t(hue) + degrees + 360;
    return int((sum % 360 + 360) % 360);
}

ColorTexts colorTexts(Rgb color) { return {formatHexColor(color), rgbText(color), hslText(rgbToHsl(color))}; }
