#pragma once

#include "tools/colors/engine/ColorValues.h"

#include <QString>
#include <QStringView>

#include <span>

// Hue turns of a base colour, as Color Opposite and Complementary Colors show them. The base colour
// is what the base text reads as, or #3498DB while it reads as nothing, so these never come out empty.

Rgb baseColorOf(QStringView baseHex);
Hsl baseHsl(QStringView baseHex);
QString normalizedBaseHex(QStringView baseHex);

// The base colour with its hue turned by whole degrees, saturation and lightness kept. Whole-number
// HSL makes a turn not quite reversible: #3498DB turned by 180 is #DB7633, and that turned back is
// #3398DB.
QString rotatedHex(QStringView baseHex, int degrees);

// A swatch's fill: the colour its text reads as, mid grey when it is not a colour.
Rgb swatchFill(QStringView text);

// "HSL: 24°, 70%, 53%": the exact opposite's own HSL, from its rounded channels, so a very dark or
// nearly grey base can show values far from the turned ones.
QString oppositeHslLine(QStringView baseHex);

struct NearOpposite {
    int turn;
    const char16_t* label;
};
inline constexpr NearOpposite nearOppositeRows[] = {
    {165, u"±15° (165°)"},
    {195, u"±15° (195°)"},
    {150, u"±30° (150°)"},
    {210, u"±30° (210°)"},
};

struct HarmonySection {
    const char16_t* heading;
    int turns[2];
    int turnCount;
    std::span<const int> cells() const { return {turns, std::size_t(turnCount)}; }
};
inline constexpr HarmonySection harmonyRows[] = {
    {u"Complementary", {180, 0}, 1},
    {u"Analogous", {-30, 30}, 2},
    {u"Triadic", {120, 240}, 2},
    {u"Split-Complementary", {150, 210}, 2},
};
