#pragma once

#include <QString>
#include <QStringView>

#include <optional>

class SecureRandom;

// The forms every colour tool speaks in, and the conversions between them. The arithmetic is done one
// double operation at a time in a fixed order (the build forbids fused multiply-add), so every tool
// shows the same digits for the same colour.

// An 8-bit sRGB colour, channels 0 to 255.
struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Whole-number hue (0 to 360; 360 is red too), saturation and lightness (percent, 0 to 100).
struct Hsl {
    int h = 0;
    int s = 0;
    int l = 0;
    friend bool operator==(const Hsl&, const Hsl&) = default;
};

// An opaque sRGB colour with components from 0 to 1: what a colour well and a swatch hold. It stays in
// double precision; a QColor (16 bits a channel) appears only where a widget shows it.
struct ColorF {
    double r = 0;
    double g = 0;
    double b = 0;
    friend bool operator==(const ColorF&, const ColorF&) = default;
};

// The colour the tools start from and fall back to when a hex text does not read: #3498DB.
inline constexpr Rgb defaultBaseColor{52, 152, 219};
// What a swatch shows for a text that is not a colour.
inline constexpr Rgb midGrey{128, 128, 128};

// Reads hex colour text: blanks and line breaks at either end are ignored, one leading "#" is dropped,
// three digits stand for six (each doubled), either case. A leading "+" may stand in for the first
// digit, and "-" only before five zeros. Nothing for anything else.
std::optional<Rgb> parseHexColor(QStringView text);

// "#" and six upper-case digits. Channels outside 0 to 255 are clamped, so the text is always seven
// characters long.
QString formatHexColor(Rgb color);

Hsl rgbToHsl(Rgb color);
Rgb hslToRgb(Hsl color);
double hueToRgb(double p, double q, double t);

QString rgbText(Rgb color);  // rgb(52, 152, 219)
QString hslText(Hsl color);  // hsl(204, 70%, 53%)

// A channel value from a double: rounded half away from zero (127.5 gives 128), held within 0 to 255
// (NaN gives 0). For arguments in range the conversions never reach the bounds.
int roundChannel(double value);

ColorF colorFromRGB(Rgb color);
// Each component times 255, rounded half away from zero and clamped to 0 to 255. Nothing for a
// component that is not a finite number.
std::optional<Rgb> rgbFromColor(ColorF color);
// The same with each channel cut toward zero instead of rounded (0.5 gives 127): how the Contrast
// Checker reads its wells.
std::optional<Rgb> rgbFromColorTruncated(ColorF color);

// Three channels, red first, each uniform over 0 to 255. Nothing when the random source fails.
std::optional<Rgb> randomRGB(SecureRandom& random);
// Three components, red first, each k / 2^53 with k uniform over 0 to 2^53 inclusive, so both 0 and 1
// can come up. Nothing when the random source fails.
std::optional<ColorF> randomUnitColor(SecureRandom& random);

// (h + d + 360) mod 360, never negative: a hue from 0 to 359.
int rotateHue(int hue, int degrees);

// The hex, rgb() and hsl() texts of one colour, as the value rows show them.
struct ColorTexts {
    QString hex;
    QString rgb;
    QString hsl;
    friend bool operator==(const ColorTexts&, const ColorTexts&) = default;
};
ColorTexts colorTexts(Rgb color);
