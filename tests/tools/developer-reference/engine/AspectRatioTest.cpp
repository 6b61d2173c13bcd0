/*
 * Table tests of the aspect ratio engine, which takes the user's raw strings and returns display
 * strings. It reduces a width and height to lowest terms with a trimmed decimal, and it computes a
 * missing side from a ratio and one known side. The tables cover signs, exponents, a leading dot,
 * spaces, zero, values past 64 bits and a decimal comma, with "-" or an empty string for results
 * the engine does not show.
 */
#include "tools/developer-reference/engine/AspectRatio.h"

#include <gtest/gtest.h>

using aspect::KnownDimension;

namespace {

TEST(AspectRatio, ReducesWholeDimensionsAndShowsTheTrimmedDecimal)
{
    // The ratio needs two whole numbers; the decimal is cut to four places without trailing zeros,
    // so 1920/1080 = 1.7777… shows 1.7778 and 1000/800 shows 1.25.
    const struct {
        QString width, height, ratio, decimal;
    } cases[] = {
        {u"1920"_qs, u"1080"_qs, u"16:9"_qs, u"1.7778"_qs},
        {u"1000"_qs, u"1000"_qs, u"1:1"_qs, u"1"_qs},
        {u"1366"_qs, u"768"_qs, u"683:384"_qs, u"1.7786"_qs},
        {u"1000"_qs, u"800"_qs, u"5:4"_qs, u"1.25"_qs},
        {u"+8"_qs, u"4"_qs, u"2:1"_qs, u"2"_qs},
        {u"9223372036854775807"_qs, u"1"_qs, u"9223372036854775807:1"_qs, u"9223372036854775808"_qs},
        // Not whole: no ratio, though the decimal still reads
        {u"19.5"_qs, u"10"_qs, u"-"_qs, u"1.95"_qs},
        {u"1e3"_qs, u"500"_qs, u"-"_qs, u"2"_qs},
        {u".5"_qs, u"1"_qs, u"-"_qs, u"0.5"_qs},
        {u"0"_qs, u"10"_qs, u"-"_qs, u"0"_qs},
        {u"-16"_qs, u"9"_qs, u"-"_qs, u"-1.7778"_qs},
        {u" 1920"_qs, u"1080"_qs, u"-"_qs, u""_qs},
        {u"1920 "_qs, u"1080"_qs, u"-"_qs, u""_qs},
        {u"1920"_qs, u""_qs, u"-"_qs, u""_qs},
        {u"1920"_qs, u"0"_qs, u"-"_qs, u""_qs},
        {u"9223372036854775808"_qs, u"1"_qs, u"-"_qs, u"9223372036854775808"_qs},
        {u"1,5"_qs, u"1"_qs, u"-"_qs, u""_qs},  // never the user's decimal comma
    };
    // In the table, spaces, an empty or zero height, and a decimal comma give neither form. A
    // zero, negative or exponent width gives only the decimal, and one past the largest 64-bit
    // value loses the ratio but keeps its decimal.
    for (const auto& c : cases) {
        EXPECT_EQ(aspect::simplifiedRatio(c.width, c.height), c.ratio) << c.width.toStdString();
        EXPECT_EQ(aspect::decimalRatio(c.width, c.height), c.decimal) << c.width.toStdString();
    }
}

TEST(AspectRatio, CalculatesTheMissingSide)
{
    // The missing side is value × other ratio part ÷ this part, so 1000 × 9 / 16 = 562.5, shown
    // with two places as 562.50. A zero or empty ratio part, or a negative or NaN value, gives
    // "-". An infinite value comes back as inf, and 1e300 × 1e300 / 1e-300 overflows to inf.
    const struct {
        QString rw, rh;
        KnownDimension known;
        QString value, result;
    } cases[] = {
        {u"16"_qs, u"9"_qs, KnownDimension::width, u"1920"_qs, u"1080"_qs},
        {u"16"_qs, u"9"_qs, KnownDimension::width, u"1000"_qs, u"562.50"_qs},
        {u"16"_qs, u"9"_qs, KnownDimension::height, u"1080"_qs, u"1920"_qs},
        {u"4"_qs, u"3"_qs, KnownDimension::width, u"1e3"_qs, u"750"_qs},
        {u"0"_qs, u"9"_qs, KnownDimension::width, u"1920"_qs, u"-"_qs},
        {u""_qs, u"9"_qs, KnownDimension::width, u"1920"_qs, u"-"_qs},
        {u"16"_qs, u"9"_qs, KnownDimension::width, u"-5"_qs, u"-"_qs},
        {u"16"_qs, u"9"_qs, KnownDimension::width, u"nan"_qs, u"-"_qs},
        // Whole results beyond 64 bits keep their digits instead of wrapping.
        {u"1"_qs, u"1"_qs, KnownDimension::width, u"1e20"_qs, u"100000000000000000000"_qs},
        {u"1"_qs, u"1"_qs, KnownDimension::width, u"-1e20"_qs, u"-"_qs},
        {u"1"_qs, u"1"_qs, KnownDimension::width, u"inf"_qs, u"inf"_qs},
        {u"1e-300"_qs, u"1e300"_qs, KnownDimension::width, u"1e300"_qs, u"inf"_qs},
    };
    for (const auto& c : cases)
        EXPECT_EQ(aspect::calculatedDimension(c.rw, c.rh, c.known, c.value), c.result) << c.value.toStdString();
}

}  // namespace
