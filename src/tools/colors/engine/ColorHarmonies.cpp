/*
 * Derives hue-turned colours from a base text. Each function reads the text through baseColorOf,
 * so a text that does not parse falls back to defaultBaseColor. Turns go through whole-number HSL
 * and back to hex.
 */
#include "tools/colors/engine/ColorHarmonies.h"

Rgb baseColorOf(QStringView baseHex) { return parseHexColor(baseHex).value_or(defaultBaseColor); }

Hsl baseHsl(QStringView baseHex) { return rgbToHsl(baseColorOf(baseHex)); }

QString normalizedBaseHex(QStringView baseHex) { return formatHexColor(baseColorOf(baseHex)); }

QString rotatedHex(QStringView baseHex, int degrees)
{
    const Hsl base = baseHsl(baseHex);
    return formatHexColor(hslToRgb({rotateHue(base.h, degrees), base.s, base.l}));
}

Rgb swatchFill(QStringView text) { return parseHexColor(text).value_or(midGrey); }

QString oppositeHslLine(QStringView baseHex)
{
    // Re-reads the formatted rotated text, so the HSL shown comes from the rounded channels.
    const Hsl hsl = rgbToHsl(parseHexColor(rotatedHex(baseHex, 180)).value_or(Rgb{}));
    return QStringLiteral("HSL: ") + QString::number(hsl.h) + QStringLiteral("°, ") + QString::number(hsl.s) + QStringLiteral("%, ") + QString::number(hsl.l)
        + u'%';
}
