/*
 * Checks the colour-harmony and palette functions against fixed hex texts. rotatedHex turns a base
 * hue by a number of degrees, and the near-opposite and harmony tables list those turns. The tests
 * also cover the HSL line for the opposite colour, the fallback of an unreadable base, the three
 * palettes, and the base text and titles. The helpers flatten each table's output into a string
 * list, so every case is checked in one expectation.
 */
#include "tools/colors/engine/ColorHarmonies.h"
#include "tools/colors/engine/ColorPalette.h"

#include "ColorTestSupport.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Applies each row's turn in table order; per the case comments, that order is 165, 195, 150, 210.
QStringList nearOpposites(const QString& base)
{
    QStringList out;
    for (const NearOpposite& row : nearOppositeRows)
        out << rotatedHex(base, row.turn);
    return out;
}

// Concatenates the cells of every section in order, giving seven texts for the turns 180; -30, 30;
// 120, 240; 150, 210.
QStringList harmonies(const QString& base)
{
    QStringList out;
    for (const HarmonySection& section : harmonyRows) {
        for (int turn : section.cells())
            out << rotatedHex(base, turn);
    }
    return out;
}

// Joins each palette's swatches with spaces, giving one string per palette.
QStringList flat(const Palettes& palettes)
{
    QStringList out;
    for (const SwatchTexts& palette : palettes)
        out << QStringList(palette.begin(), palette.end()).join(' ');
    return out;
}

}  // namespace

TEST(ColorHarmonies, OppositesAndHarmoniesOfABase)
{
    struct Case {
        const char* base;
        const char* opposite;
        const char* hslLine;
        QStringList near;       // 165, 195, 150, 210
        QStringList harmonies;  // 180; -30, 30; 120, 240; 150, 210
    } cases[] = {
        {"#3498DB", "#DB7633", "HSL: 24°, 70%, 53%", {"#DB4C33", "#DBA033", "#DB3344", "#DBCA33"},
         {"#DB7633", "#33DBCA", "#3344DB", "#DB3398", "#98DB33", "#DB3344", "#DBCA33"}},
        {"#DB7633", "#3398DB", "HSL: 204°, 70%, 53%", {}, {}},
        {"#FF0000", "#00FFFF", "HSL: 180°, 100%, 50%", {"#00FFBF", "#00BFFF", "#00FF80", "#007FFF"},
         {"#00FFFF", "#FF0080", "#FF8000", "#00FF00", "#0000FF", "#00FF80", "#007FFF"}},
        {"#808080", "#808080", "HSL: 0°, 0%, 50%", QStringList(4, "#808080"), QStringList(7, "#808080")},
        {"#000000", "#000000", "HSL: 0°, 0%, 0%", QStringList(4, "#000000"), QStringList(7, "#000000")},
        {"#FFFFFF", "#FFFFFF", "HSL: 0°, 0%, 100%", QStringList(4, "#FFFFFF"), QStringList(7, "#FFFFFF")},
        // The lightness rounds to 0, so every turn is black and the line describes black.
        {"#010000", "#000000", "HSL: 0°, 0%, 0%", QStringList(4, "#000000"), {}},
        // Not a colour: everything is that of #3498DB.
        {"#12345", "#DB7633", "HSL: 24°, 70%, 53%", {"#DB4C33", "#DBA033", "#DB3344", "#DBCA33"},
         {"#DB7633", "#33DBCA", "#3344DB", "#DB3398", "#98DB33", "#DB3344", "#DBCA33"}},
    };
    // A case whose near or harmony list is empty skips that comparison.
    for (const Case& c : cases) {
        const QString base = QString::fromLatin1(c.base);
        EXPECT_EQ(rotatedHex(base, 180), c.opposite) << c.base;
        EXPECT_EQ(oppositeHslLine(base), QString::fromUtf8(c.hslLine)) << c.base;
        if (!c.near.isEmpty())
            EXPECT_EQ(nearOpposites(base), c.near) << c.base;
        if (!c.harmonies.isEmpty())
            EXPECT_EQ(harmonies(base), c.harmonies) << c.base;
    }
    // baseHsl keeps a saturation of 100 for #010000 even though its lightness rounds to 0, while
    // the opposite line for the same base reports 0%.
    EXPECT_EQ(baseHsl(u"#010000"), (Hsl{0, 100, 0}));
    EXPECT_EQ(QString::fromUtf16(nearOppositeRows[2].label), QString::fromUtf8("±30° (150°)"));
}

TEST(ColorHarmonies, BaseFallsBackWhileOnlyTheSmallSwatchTurnsGrey)
{
    // An unreadable base falls back to #3498DB for the harmonies, whereas swatchFill turns an
    // unreadable text grey; a short code with spaces is trimmed and expanded.
    EXPECT_EQ(normalizedBaseHex(u"#12345"), "#3498DB");
    EXPECT_EQ(normalizedBaseHex(u" abc "), "#AABBCC");
    EXPECT_EQ(swatchFill(u"#12"), midGrey);
    EXPECT_EQ(swatchFill(u"abc"), (Rgb{170, 187, 204}));
    // A hue of 10 turned by -30 wraps to 340.
    EXPECT_EQ(rgbToHsl(*parseHexColor(rotatedHex(u"#FF2B00", -30))).h, 340);
}

TEST(ColorPalette, PalettesToTheLastDigit)
{
    struct Case {
        const char* base;
        QStringList palettes;  // Analogous, Complementary, Monochromatic
    } cases[] = {
        {"#3498DB",
         {"#33DBCA #33C2DB #3498DB #336EDB #3344DB", "#3498DB #7633DB #DB3398 #DB3344 #DB7633",
          "#124364 #1D6EA5 #3398DB #74B9E7 #B5DAF2"}},
        {"#FF0000",
         {"#FF0080 #FF0040 #FF0000 #FF4000 #FF8000", "#FF0000 #FFFF00 #00FF00 #00FF80 #00FFFF",
          "#660000 #B30000 #FF0000 #FF4D4D #FF9999"}},
        {"#000000",
         {"#000000 #000000 #000000 #000000 #000000", "#000000 #000000 #000000 #000000 #000000",
          "#0D0D0D #1A1A1A #000000 #262626 #4D4D4D"}},
        {"#808080",
         {"#808080 #808080 #808080 #808080 #808080", "#808080 #808080 #808080 #808080 #808080",
          "#333333 #595959 #808080 #A6A6A6 #CCCCCC"}},
        {"xyz",
         {"#33DBCA #33C2DB #XYZ #336EDB #3344DB", "#XYZ #7633DB #DB3398 #DB3344 #DB7633",
          "#124364 #1D6EA5 #3398DB #74B9E7 #B5DAF2"}},
    };
    // For "xyz", the base swatch keeps the typed text, uppercased with a # prefix, while every
    // derived swatch comes from the fallback #3498DB.
    for (const Case& c : cases)
        EXPECT_EQ(flat(buildPalettes(QString::fromLatin1(c.base))), c.palettes) << c.base;

    // Hue 357 turned past 360.
    EXPECT_EQ(buildPalettes(u"#FA141E")[0], (SwatchTexts{"#FA1493", "#FA1459", "#FA141E", "#FA4214", "#FA7C14"}));
    EXPECT_EQ(buildPalettes(u"#FFFFFF")[2], (SwatchTexts{"#B3B3B3", "#D9D9D9", "#FFFFFF", "#E6E6E6", "#F2F2F2"}));
}

TEST(ColorPalette, BaseTextAndTitles)
{
    struct Case {
        QString typed;
        QString shown;
    } cases[] = {
        {"3498db", "#3498DB"}, {"#3498db", "#3498DB"}, {"#39d", "#3399DD"}, {" f00 ", "#FF0000"},
        {"xyz", "#XYZ"},       {"#xyz", "#XYZ"},       {"", "#"},           {" xyz", "# XYZ"},
        {QString::fromUtf16(u"stra\u00DFe"), "#STRASSE"},
    };
    // Uppercases the text, prefixes # and expands three-digit codes. Unreadable text stays as
    // typed apart from case: " xyz" gives "# XYZ", and ß uppercases to SS.
    for (const Case& c : cases)
        EXPECT_EQ(paletteBaseText(c.typed), c.shown) << c.typed.toStdString();
    // Indexes 0 to 2 name the three palettes; any other index, including -1, gives "Palette".
    EXPECT_EQ(paletteTitle(0), "Analogous");
    EXPECT_EQ(paletteTitle(2), "Monochromatic");
    EXPECT_EQ(paletteTitle(3), "Palette");
    EXPECT_EQ(paletteTitle(-1), "Palette");
}
