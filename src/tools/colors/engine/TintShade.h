#pragma once

#include "tools/colors/engine/ColorValues.h"

#include <QList>
#include <QString>
#include <QStringView>

// Ten tints (mixed toward white) and ten shades (mixed toward black) of a base colour.

// Step 1 to 10; step 10 is white.
Rgb tintStep(int step, Rgb color);
// Step 1 to 10; step 10 is black. The factor is formed as step / -10 + 1, whose doubles at steps 7 to
// 9 lie just off 0.3, 0.2 and 0.1, and the channels round from those: the ninth shade of 255 is 25.
Rgb shadeStep(int step, Rgb color);

enum class SwatchKind { tint, shade };

struct Swatch {
    QString id;  // "tint-0" … "tint-9", "shade-0" … "shade-9": the position, step 1 first
    QString hex;
    Rgb color;
    friend bool operator==(const Swatch&, const Swatch&) = default;
};

// The ten swatches of one kind, or none while the base text does not read as a colour.
QList<Swatch> tintShadeSwatches(SwatchKind kind, QStringView baseHex);
