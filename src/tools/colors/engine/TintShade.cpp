/*
 * Mixes each channel of a colour toward white (tint) or toward black (shade) in ten steps of a
 * tenth each. It also builds the swatch list of either kind from a hex text.
 */
#include "tools/colors/engine/TintShade.h"

Rgb tintStep(int step, Rgb color)
{
    const double f = step / 10.0;
    // Each channel moves a fraction f of the way to 255. At step 10, f = 1, so every channel
    // becomes 255.
    const auto channel = [f](int c) { return roundChannel((255.0 - c) * f + c); };
    return {channel(color.r), channel(color.g), channel(color.b)};
}

Rgb shadeStep(int step, Rgb color)
{
    const double f = step / -10.0 + 1.0;
    const auto channel = [f](int c) { return roundChannel(c * f); };
    return {channel(color.r), channel(color.g), channel(color.b)};
}

QList<Swatch> tintShadeSwatches(SwatchKind kind, QStringView baseHex)
{
    const auto base = parseHexColor(baseHex);
    // A text that does not parse yields an empty list, not ten fallback swatches.
    if (!base)
        return {};
    const bool tint = kind == SwatchKind::tint;
    QList<Swatch> swatches;
    swatches.reserve(10);
    for (int step = 1; step <= 10; ++step) {
        const Rgb color = tint ? tintStep(step, *base) : shadeStep(step, *base);
        // The id counts from 0, so step 1 becomes "tint-0" or "shade-0". Ids name positions and
        // repeat for every base colour.
        swatches.append({QString::fromUtf16(tint ? u"tint-" : u"shade-") + QString::number(step - 1), formatHexColor(color), color});
    }
    return swatches;
}
