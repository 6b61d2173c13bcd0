#pragma once

#include <QString>
#include <QStringView>

#include <array>

// The Palette Generator's three palettes of five swatch texts each, built from the base text. (Named
// apart from the theme's colour Palette, which screens include beside this.)
using SwatchTexts = std::array<QString, 5>;
using Palettes = std::array<SwatchTexts, 3>;

inline constexpr const char16_t* paletteNames[] = {u"Analogous", u"Complementary", u"Monochromatic"};
// The name of the palette at `index`, "Palette" past the end of the names.
QString paletteTitle(qsizetype index);

// The text shown at the two base positions (third of Analogous, first of Complementary): the canonical
// form of a text that reads as a colour; otherwise the text upper-cased behind one "#", untrimmed, so
// xyz shows #XYZ and the empty text "#".
QString paletteBaseText(QStringView baseHex);

// Analogous (turns -30, -15, base, 15, 30), Complementary (base, 60, 120, 150, 180) and Monochromatic
// (lightness l-30, l-15, l, l+15, l+30 held within 5 to 95), every derived swatch at the base
// saturation. A text that is not a colour derives from #3498DB. Monochromatic's middle swatch goes
// through HSL and back like the others, so it can differ from the base colour in the last digit.
Palettes buildPalettes(QStringView baseHex);
