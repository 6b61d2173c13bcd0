/*
 * Checks Roman numeral conversion in both directions through romanResult, romanHasError and
 * romanErrorText, each of which takes a mode and the typed text. Number input is trimmed, read as
 * a signed whole number and must lie in 1 to 3999. Roman input is trimmed, upper-cased and
 * accepted only in canonical form. A loop over 1 to 3999 and the quick reference table tie the two
 * directions together.
 */
#include "tools/math/engine/RomanNumerals.h"

#include "MathTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(RomanNumerals, NumberToRomanWithItsMessages)
{
    struct Case {
        QString input;
        std::optional<QString> result;
        QString error;  // empty: no error shown
    };
    // A text that is not a whole number within Int64 gets the whole-number message, even
    // 99999999999999999999. A parsed value below 1 or above 3999 gets the matching bound message,
    // even the lowest Int64. Blank input gives neither a result nor an error.
    const QString belowOne = u"Must be \u2265 1"_qs;
    const QString aboveMax = u"Must be \u2264 3999"_qs;
    const QString notWhole = u"Enter a whole number (1\u20133999)"_qs;
    const Case cases[] = {
        {"2024", "MMXXIV", ""}, {"1", "I", ""}, {"3999", "MMMCMXCIX", ""}, {"1994", "MCMXCIV", ""}, {"4", "IV", ""},
        {" 42 ", "XLII", ""}, {u"\u00A042\u00A0"_qs, "XLII", ""}, {"\t42", "XLII", ""}, {"+7", "VII", ""},
        {"0042", "XLII", ""}, {"3888", "MMMDCCCLXXXVIII", ""},
        {"0", std::nullopt, belowOne}, {"-0", std::nullopt, belowOne}, {"-5", std::nullopt, belowOne},
        {"-9223372036854775808", std::nullopt, belowOne},
        {"4000", std::nullopt, aboveMax}, {"10000", std::nullopt, aboveMax},
        {"12.5", std::nullopt, notWhole}, {"1,000", std::nullopt, notWhole}, {"1 000", std::nullopt, notWhole},
        {"abc", std::nullopt, notWhole}, {"+", std::nullopt, notWhole}, {"-", std::nullopt, notWhole},
        {"99999999999999999999", std::nullopt, notWhole}, {"42\n", std::nullopt, notWhole},
        {"   ", std::nullopt, ""}, {"", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        EXPECT_EQ(romanResult(RomanMode::toRoman, c.input), c.result);
        EXPECT_EQ(romanHasError(RomanMode::toRoman, c.input), !c.error.isEmpty());
        if (!c.error.isEmpty()) {
            EXPECT_EQ(romanErrorText(RomanMode::toRoman, c.input), c.error);
        }
    }
}

TEST(RomanNumerals, RomanToNumberAcceptsOnlyCanonicalNumerals)
{
    struct Case {
        QString input;
        std::optional<QString> result;
    };
    const Case cases[] = {
        {"MMXXIV", "2024"}, {"mmxxiv", "2024"}, {" MmXxIv ", "2024"}, {"MCMXCIV", "1994"},
        {u"\u0131v"_qs, "4"},  // the dotless i upper-cases to I
        {"MMMCMXCIX", "3999"}, {"MMMDCCCLXXXVIII", "3888"},
        {"IIII", std::nullopt}, {"IM", std::nullopt}, {"VX", std::nullopt}, {"MMMM", std::nullopt},
        {"XIIII", std::nullopt}, {"IC", std::nullopt}, {"XM", std::nullopt}, {"LL", std::nullopt},
        {"DD", std::nullopt}, {"VV", std::nullopt}, {"IIV", std::nullopt}, {"X I", std::nullopt},
        {"2024", std::nullopt}, {u"\u216B"_qs, std::nullopt},  // the single-character numeral twelve
        {"MMMDCCCLXXXVIIII", std::nullopt}, {QString(4000, u'M'), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.left(20).toStdString());
        EXPECT_EQ(romanResult(RomanMode::fromRoman, c.input), c.result);
        // Here the error flag is the exact opposite of having a result, because the table has no
        // blank input.
        EXPECT_EQ(romanHasError(RomanMode::fromRoman, c.input), !c.result);
    }
    EXPECT_EQ(romanErrorText(RomanMode::fromRoman, u"IIII"), u"Not a valid Roman numeral"_qs);
}

TEST(RomanNumerals, EveryValueRoundTrips)
{
    // ASSERT stops the loop at the first mismatch rather than reporting thousands of failures.
    for (std::int64_t n = 1; n <= 3999; ++n)
        ASSERT_EQ(intFromRoman(romanFromInt(n)), n);
    // Values outside 1 to 3999 convert to an empty string.
    EXPECT_EQ(romanFromInt(0), QString());
    EXPECT_EQ(romanFromInt(4000), QString());
    // The quick reference agrees with the conversion.
    for (const RomanReferenceRow& row : romanQuickReference())
        EXPECT_EQ(romanFromInt(QStringView(row.value).toLongLong()), QStringView(row.symbol));
    // The raw value of the mode is its label, with an arrow between the two forms.
    EXPECT_EQ(rawValue(RomanMode::fromRoman), u"Roman \u2192 Number"_qs);
}

}  // namespace
