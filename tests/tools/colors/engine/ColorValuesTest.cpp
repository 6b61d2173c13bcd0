/*
 * Checks the colour value helpers against exact expected values: hex text parsed and formatted,
 * RGB and HSL converted both ways, hues rotated, floating colours read as 8-bit channels (rounded
 * or cut) and carried through a QColor, and random colours drawn from a SecureRandom.
 * ScriptedRandom fixes each draw, so the random tests can name exact channels, while the system
 * source is only checked for range. Most tests loop over a case table and stream the input into
 * the failure message, so a failing row names itself.
 */
#include "tools/colors/engine/ColorValues.h"
#include "tools/colors/engine/QColorBridge.h"

#include "ColorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// The cases show a leading sign inside a digit pair is accepted, so "+F" reads 15 and "-0" reads
// 0. "-01" is still rejected, and a short form whose doubling repeats the sign fails.
TEST(ColorValues, ParsesHexColorText)
{
    struct Case {
        QString text;
        std::optional<Rgb> expected;
    } cases[] = {
        {"#3498DB", Rgb{52, 152, 219}},
        {"3498db", Rgb{52, 152, 219}},
        {"  #3498Db\n", Rgb{52, 152, 219}},
        {QString::fromUtf16(u"\u3000\u2028#3498DB\u0085\t"), Rgb{52, 152, 219}},  // every Unicode blank
        {"#F0A", Rgb{255, 0, 170}},
        {"f0a", Rgb{255, 0, 170}},
        {"+FFFFF", Rgb{15, 255, 255}},
        {"#+fffff", Rgb{15, 255, 255}},
        {"-00000", Rgb{0, 0, 0}},
        {"#", std::nullopt},
        {"", std::nullopt},
        {"##3498DB", std::nullopt},
        {"#3498D", std::nullopt},
        {"#3498DB0", std::nullopt},
        {"#34 98DB", std::nullopt},
        {"0x3498", std::nullopt},
        {"#GGGGGG", std::nullopt},
        {"-00001", std::nullopt},
        {"+AB", std::nullopt},    // doubled to ++AABB
        {"-00", std::nullopt},    // doubled to --0000
        {"+-0000", std::nullopt},
        {"3498DB#", std::nullopt},
        {QString::fromUtf16(u"\uFF13498DB"), std::nullopt},  // a full-width digit
        {QString::fromUtf16(u"a\u0301bc"), std::nullopt},    // three characters, one of them accented
        {QString::fromUtf16(u"#3498DB\u200B"), std::nullopt},  // a zero-width space is no blank
        {QString(QChar(0)) + "3498DB", std::nullopt},
    };
    // The input text is streamed after the check so a failing row can be found in the output.
    for (const Case& c : cases)
        EXPECT_EQ(parseHexColor(c.text), c.expected) << c.text.toStdString();
}

// Canonical hex text is '#' followed by six uppercase digits, whatever the channel values.
TEST(ColorValues, FormatsCanonicalHexAndTexts)
{
    EXPECT_EQ(formatHexColor({0, 0, 0}), "#000000");
    EXPECT_EQ(formatHexColor({255, 255, 255}), "#FFFFFF");
    EXPECT_EQ(formatHexColor({10, 0, 255}), "#0A00FF");
    // Out-of-range channels never widen the text.
    EXPECT_EQ(formatHexColor({-1, 256, 100000}), "#00FFFF");
    // A parse followed by a format turns any accepted spelling into the canonical text, here
    // dropping the blanks and uppercasing.
    EXPECT_EQ(formatHexColor(*parseHexColor(u" #ff8800 ")), "#FF8800");
    EXPECT_EQ(rgbText({52, 152, 219}), "rgb(52, 152, 219)");
    EXPECT_EQ(hslText({204, 70, 53}), "hsl(204, 70%, 53%)");
    EXPECT_EQ(colorTexts({0, 0, 0}), (ColorTexts{"#000000", "rgb(0, 0, 0)", "hsl(0, 0%, 0%)"}));
    // A hue that rounds to 360 stays 360 in the text and is not wrapped to 0.
    EXPECT_EQ(colorTexts({255, 0, 1}).hsl, "hsl(360, 100%, 50%)");
    EXPECT_EQ(colorTexts({255, 255, 255}).hsl, "hsl(0, 0%, 100%)");
}

// The expectations match the standard conversion, rounded only at the end. For (52, 152, 219),
// lightness is (219 + 52) / 510 ≈ 0.531 → 53, saturation is 167 / (510 − 271) ≈ 0.699 → 70, and
// hue is 60 · ((52 − 152) / 167 + 4) ≈ 204.07 → 204. For (255, 0, 1) the hue is about 359.8, which
// gives 360.
TEST(ColorValues, RgbToHslToTheLastDigit)
{
    struct Case {
        Rgb rgb;
        Hsl hsl;
    } cases[] = {
        {{52, 152, 219}, {204, 70, 53}}, {{255, 0, 0}, {0, 100, 50}},    {{0, 255, 0}, {120, 100, 50}},
        {{0, 0, 255}, {240, 100, 50}},   {{255, 128, 0}, {30, 100, 50}}, {{128, 128, 128}, {0, 0, 50}},
        {{0, 0, 0}, {0, 0, 0}},          {{255, 255, 255}, {0, 0, 100}}, {{1, 0, 0}, {0, 100, 0}},
        {{255, 0, 1}, {360, 100, 50}},   {{231, 76, 60}, {6, 78, 57}},   {{219, 118, 51}, {24, 70, 53}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rgbToHsl(c.rgb), c.hsl) << c.rgb;
}

// Each hsl value here is already rounded, so converting back can miss the source by one. For
// example, (359, 100, 50) gives blue 255 · 1/60 = 4.25 → 4.
TEST(ColorValues, HslToRgbToTheLastDigit)
{
    struct Case {
        Hsl hsl;
        Rgb rgb;
    } cases[] = {
        {{204, 70, 53}, {51, 152, 219}},  // not the (52, 152, 219) it came from
        {{0, 0, 50}, {128, 128, 128}},    // 127.5 rounds up
        {{0, 100, 50}, {255, 0, 0}},      {{360, 100, 50}, {255, 0, 0}},   {{359, 100, 50}, {255, 0, 4}},
        {{200, 50, 50}, {64, 149, 191}},  {{6, 78, 57}, {231, 77, 60}},    {{150, 100, 50}, {0, 255, 128}},
        {{210, 100, 50}, {0, 127, 255}},  {{77, 13, 100}, {255, 255, 255}}, {{300, 40, 0}, {0, 0, 0}},
        {{123, 0, 20}, {51, 51, 51}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hslToRgb(c.hsl), c.rgb) << c.hsl;
}

TEST(ColorValues, StrayArgumentsStayInRange)
{
    // Nothing calls these outside their ranges, but a stray value gives a colour, not undefined behaviour.
    for (const Hsl hsl : {Hsl{-720, 300, 150}, Hsl{100000, -5, 50}, Hsl{std::numeric_limits<int>::max(), 100,
                                                                          std::numeric_limits<int>::min()}}) {
        const Rgb rgb = hslToRgb(hsl);
        for (int channel : {rgb.r, rgb.g, rgb.b}) {
            EXPECT_GE(channel, 0);
            EXPECT_LE(channel, 255);
        }
    }
    // Nothing is expected of this result; the call only has to return.
    rgbToHsl({std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 0});
    // 254 is (2^31 − 1) · 2 mod 360, so the sum is wrapped without overflowing an int.
    EXPECT_EQ(rotateHue(std::numeric_limits<int>::max(), std::numeric_limits<int>::max()), 254);
    // −1000 + 3 · 360 = 80, so a negative turn wraps up into 0..359.
    EXPECT_EQ(rotateHue(0, -1000), 80);
}

// Results always land in 0..359: 204 + 180 = 384 wraps to 24, and a hue of 360 counts as 0.
TEST(ColorValues, RotatesHues)
{
    EXPECT_EQ(rotateHue(204, 180), 24);
    EXPECT_EQ(rotateHue(10, -30), 340);
    EXPECT_EQ(rotateHue(360, 180), 180);
    EXPECT_EQ(rotateHue(0, 0), 0);
    EXPECT_EQ(rotateHue(360, 0), 0);
    EXPECT_EQ(rotateHue(0, -360), 0);
}

TEST(ColorValues, ReadsWellColoursRoundedOrCut)
{
    // 0.5 · 255 = 127.5 gives 128 when rounded but 127 when cut; 0.2 · 255 = 51 exactly.
    EXPECT_EQ(rgbFromColor({0.5, 0.2, 1.0}), (Rgb{128, 51, 255}));
    EXPECT_EQ(rgbFromColorTruncated({0.5, 0.2, 1.0}), (Rgb{127, 51, 255}));
    EXPECT_EQ(rgbFromColor({0.498, 0, 0}), (Rgb{127, 0, 0}));
    // A wider gamut is held to the channel range; a colour without numbers has no channels.
    EXPECT_EQ(rgbFromColor({-0.2, 1.3, 1e300}), (Rgb{0, 255, 255}));
    // 0.999 · 255 ≈ 254.7, which is cut to 254.
    EXPECT_EQ(rgbFromColorTruncated({-1e300, 2, 0.999}), (Rgb{0, 255, 254}));
    EXPECT_EQ(rgbFromColor({std::nan(""), 0, 0}), std::nullopt);
    // An infinite channel is rejected just as NaN is.
    EXPECT_EQ(rgbFromColorTruncated({0, HUGE_VAL, 0}), std::nullopt);
}

TEST(ColorValues, EveryChannelSurvivesTheWellBothWays)
{
    // Through a QColor as well, so a colour set into a widget's well reads back as itself.
    for (int n = 0; n <= 255; ++n) {
        // The three channels differ for each n, so a mix-up between channels would show.
        const Rgb rgb{n, 255 - n, n / 2};
        const ColorF color = colorFromRGB(rgb);
        EXPECT_EQ(rgbFromColor(color), rgb);
        EXPECT_EQ(rgbFromColorTruncated(color), rgb);
        const auto back = colorFromQColor(qColorFromColor(color));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, color);
        EXPECT_EQ(rgbFromColorTruncated(*back), rgb);
    }
    EXPECT_EQ(colorFromQColor(QColor()), std::nullopt);
    // A QColor made in HSV form is still read as RGB channels.
    EXPECT_EQ(rgbFromColor(*colorFromQColor(QColor::fromHsv(0, 255, 255))), (Rgb{255, 0, 0}));
    // A colour between 8-bit steps keeps its 16-bit precision.
    EXPECT_EQ(rgbFromColorTruncated(*colorFromQColor(qColorFromColor({0.5, 0, 0}))), (Rgb{127, 0, 0}));
    EXPECT_EQ(rgbFromColor(*colorFromQColor(qColorFromColor({0.5, 0, 0}))), (Rgb{128, 0, 0}));
}

TEST(ColorValues, RandomDrawsTakeTheirBitsInChannelOrder)
{
    // Only the low 8 bits of each draw are used, in red, green, blue order: 0x134 → 0x34 = 52,
    // 0x98 = 152, and …DB = 219.
    ScriptedRandom random({0x134, 0x98, 0xFFFFFFFFFFFFFFDB});
    EXPECT_EQ(randomRGB(random), (Rgb{52, 152, 219}));
    // The script is empty after three draws, so the next colour fails as a whole.
    EXPECT_EQ(randomRGB(random), std::nullopt);

    const std::uint64_t top = std::uint64_t(1) << 53;
    // A unit channel is the draw over 2^53, so 0, 2^53 and 2^52 give 0, 1 and 0.5, with 1
    // included.
    ScriptedRandom unit({0, top, top / 2});
    EXPECT_EQ(randomUnitColor(unit), (ColorF{0.0, 1.0, 0.5}));
    EXPECT_EQ(randomUnitColor(unit), std::nullopt);

    // The system source gives channels in range.
    for (int i = 0; i < 100; ++i) {
        const auto rgb = randomRGB(SecureRandom::current());
        ASSERT_TRUE(rgb);
        EXPECT_TRUE(rgb->r >= 0 && rgb->r <= 255 && rgb->g >= 0 && rgb->g <= 255 && rgb->b >= 0 && rgb->b <= 255);
        const auto color = randomUnitColor(SecureRandom::current());
        ASSERT_TRUE(color);
        EXPECT_TRUE(color->r >= 0 && color->r <= 1 && color->g >= 0 && color->g <= 1 && color->b >= 0 && color->b <= 1);
    }
}
