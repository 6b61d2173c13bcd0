/*
 * Builds the palette texts from a base text. Derived swatches come from the base HSL via baseHsl,
 * with its fallback colour. The two base positions show paletteBaseText instead, so the text the
 * user typed stays visible there.
 */
#include "tools/colors/engine/ColorPalette.h"

#include "common/Unicode.h"
#include "tools/colors/engine/ColorHarmonies.h"
#include "tools/colors/engine/ColorValues.h"

#include <algorithm>

QString paletteTitle(qsizetype index)
{
    // A negative index also falls through to "Palette".
    if (index >= 0 && index < qsizetype(std::size(paletteNames)))
        return QString::fromUtf16(paletteNames[index]);
    return QStringLiteral("Palette");
}

QString paletteBaseText(QStringView baseHex)
{
    if (const auto color = parseHexColor(baseHex))
        return formatHexColor(*color);
    QString upper = unicode::toUpper(baseHex);
    // A text that already starts with "#" keeps its single one, so "#ab" gives "#AB".
    if (!upper.startsWith(u'#'))
        upper.prepend(u'#');
    return upper;
}

Palettes buildPalettes(QStringView baseHex)
{
    const Hsl base = baseHsl(baseHex);
    const QString baseText = paletteBaseText(baseHex);
    // Every swatch keeps the base saturation; only hue or lightness varies.
    const auto swatch = [&](int hue, int lightness) { return formatHexColor(hslToRgb({hue, base.s, lightness})); };
    const auto turned = [&](int degrees) { return swatch(rotateHue(base.h, degrees), base.l); };
    const int l = base.l;
    // For lightness 53 the Monochromatic row is 23, 38, 53, 68, 83. For lightness 10 it is 5, 10,
    // 10, 25, 40, because the floors of 5 and 10 apply.
    return {{
        {turned(-30), turned(-15), baseText, turned(15), turned(30)},
        {baseText, turned(60), turned(120), turned(150), turned(180)},
        {swatch(base.h, std::max(l - 30, 5)), swatch(base.h, std::max(l - 15, 10)), swatch(base.h, l),
         swatch(base.h, std::min(l + 15, 90)), swatch(base.h, std::min(l + 30, 95))},
    }};
}
