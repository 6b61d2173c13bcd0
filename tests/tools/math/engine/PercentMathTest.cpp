/*
 * Checks the percentage helpers: trimming trailing zeros, formatting operands for summaries,
 * percent change, percent difference and the two percent-of modes. Each outcome function parses
 * two typed texts and returns a figure, an optional value, an optional summary built from the
 * formatted operands, and a flag for whether a message is shown. Text that does not parse, such as
 * a trailing space or the display minus sign, gives a dash with a message. Two empty fields give a
 * dash with no message.
 */
#include "tools/math/engine/PercentMath.h"

#include "MathTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(PercentFormatting, TrimTrailingZerosAndFormatOperand)
{
    // A trailing fractional zero is dropped, then a bare point, so 100.00 becomes 100. The sign of
    // -0.00 is kept. Text without a point, such as 100 or inf, is left as it is.
    const std::pair<QString, QString> trims[] = {{"12.50", "12.5"}, {"100.00", "100"}, {"0.00", "0"}, {"-0.00", "-0"},
                                                 {"100", "100"},    {"inf", "inf"},    {"1.05", "1.05"}};
    for (const auto& [in, out] : trims)
        EXPECT_EQ(math::trimTrailingZeros(in), out) << in.toStdString();

    // The cases show four significant digits with an exponent form for large values, so 12.3456
    // becomes 12.35 and 123456.7 becomes 1.235e+05. Whole values such as 1000000 and the lowest
    // Int64 value print in full. Positive 2^63, just outside Int64, falls back to 9.223e+18, and
    // -0.0 prints as 0.
    const std::pair<double, QString> operands[] = {
        {125, "125"}, {-50, "-50"}, {2.5, "2.5"}, {12.3456, "12.35"}, {123456.7, "1.235e+05"},
        {1000000, "1000000"}, {1e20, "1e+20"}, {9223372036854775808.0, "9.223e+18"}, {0.0001234, "0.0001234"},
        {-9223372036854775808.0, "-9223372036854775808"}, {-0.0, "0"}, {std::numeric_limits<double>::infinity(), "inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const auto& [value, text] : operands)
        EXPECT_EQ(formatOperand(value), text) << value;
}

TEST(PercentChange, FiguresSignsAndSummaries)
{
    struct Case {
        QString from, to, figure;
        ChangeTone tone;
        std::optional<QString> summary;
        bool message;
    };
    // The change is measured against the size of the start value, rounded to two decimals with
    // trailing zeros trimmed. For example, 3 to 4 is 33.333…, shown as +33.33%, and -50 to 50 is a
    // rise of 100 over 50, shown as +200%. Rises carry a plus sign and falls the display minus
    // sign. 1000000 to 1000000.01 rounds to +0% yet keeps a positive tone, because the tone is
    // taken from the unrounded value. A zero start, including -0, gives no result and a message.
    const Case cases[] = {
        {"100", "125", "+25%", ChangeTone::positive, "100 → 125", false},
        {"200", "150", "−25%", ChangeTone::negative, "200 → 150", false},
        {"3", "4", "+33.33%", ChangeTone::positive, "3 → 4", false},
        {"8", "9", "+12.5%", ChangeTone::positive, "8 → 9", false},
        {"100", "100", "0%", ChangeTone::neutral, "100 → 100", false},
        {"-50", "50", "+200%", ChangeTone::positive, "-50 → 50", false},
        {"50", "-50", "−200%", ChangeTone::negative, "50 → -50", false},
        {"1000000", "1000000.01", "+0%", ChangeTone::positive, "1000000 → 1e+06", false},
        {"100", "1e3", "+900%", ChangeTone::positive, "100 → 1000", false},
        {"0.1", "0.3", "+200%", ChangeTone::positive, "0.1 → 0.3", false},
        {"123456.7", "1", "−100%", ChangeTone::negative, "1.235e+05 → 1", false},
        {"100", "inf", "+inf%", ChangeTone::positive, "100 → inf", false},
        {"nan", "5", "nan%", ChangeTone::neutral, "nan → 5", false},
        // Values near the top of the range whose difference overflows although the change fits.
        {"1e308", "-1e308", "−200%", ChangeTone::negative, "1e+308 → -1e+308", false},
        {"-1.7e308", "1.7e308", "+200%", ChangeTone::positive, "-1.7e+308 → 1.7e+308", false},
        {"1e308", "1.5e308", "+50%", ChangeTone::positive, "1e+308 → 1.5e+308", false},
        // A change too large for a double is no result, not an infinite figure.
        {"1e-300", "1e300", "-", ChangeTone::neutral, std::nullopt, true},
        {"0", "5", "-", ChangeTone::neutral, std::nullopt, true},
        {"-0", "5", "-", ChangeTone::neutral, std::nullopt, true},
        {"", "5", "-", ChangeTone::neutral, std::nullopt, true},
        {"100 ", "5", "-", ChangeTone::neutral, std::nullopt, true},
        {"\u2212100", "5", "-", ChangeTone::neutral, std::nullopt, true},
        {"", "", "-", ChangeTone::neutral, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.toStdString() + " → " + c.to.toStdString());
        const PercentOutcome out = percentChangeOutcome(c.from, c.to);
        EXPECT_EQ(out.figure, c.figure);
        EXPECT_EQ(changeTone(out.value), c.tone);
        EXPECT_EQ(out.summary, c.summary);
        EXPECT_EQ(out.showsMessage, c.message);
        // A value is present exactly when the figure is not the dash.
        EXPECT_EQ(out.value.has_value(), c.figure != u"-");
    }
    // The copied figure of a fall cannot be read back as a number.
    EXPECT_FALSE(percentChange(formatChange(-25), u"1"));
    // A fall that rounds to zero keeps its sign, so -0.004 gives −0%, the mirror of the +0% tiny
    // rise above.
    EXPECT_EQ(formatChange(-0.004), u"−0%"_qs);
}

TEST(PercentDifference, FiguresAndSummaries)
{
    struct Case {
        QString a, b, figure;
        std::optional<QString> summary;
        bool message;
    };
    // The difference is |a − b| divided by the size of the mean of a and b, so the order does not
    // matter. For example, 10 and 12 give 2 / 11 = 18.18%, and -5 and 15 give 20 / 5 = 400%. A
    // mean of zero, as with 10 and -10 or 0 and 0, gives no result and a message. Summaries join
    // the formatted operands with "and", so 1e6 reads as 1000000.
    const Case cases[] = {
        {"10", "12", "18.18%", "10 and 12", false},   {"12", "10", "18.18%", "12 and 10", false},
        {"5", "5", "0%", "5 and 5", false},           {"1", "3", "100%", "1 and 3", false},
        {"0", "10", "200%", "0 and 10", false},       {"-10", "-20", "66.67%", "-10 and -20", false},
        {"-5", "15", "400%", "-5 and 15", false},     {"0.1", "0.2", "66.67%", "0.1 and 0.2", false},
        {"100", "0", "200%", "100 and 0", false},     {"1e6", "2e6", "66.67%", "1000000 and 2000000", false},
        {"1", "1.00001", "0%", "1 and 1", false},
        // Sums and differences that overflow although the result fits.
        {"1e308", "1.5e308", "40%", "1e+308 and 1.5e+308", false},
        {"1.7e308", "-1e308", "771.43%", "1.7e+308 and -1e+308", false},
        {"-1.5e308", "-1e308", "40%", "-1.5e+308 and -1e+308", false},
        {"10", "-10", "-", std::nullopt, true},       {"0", "0", "-", std::nullopt, true},
        {"10", "", "-", std::nullopt, true},          {"10 ", "12", "-", std::nullopt, true},
        {"", "", "-", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.toStdString() + " / " + c.b.toStdString());
        const PercentOutcome out = percentDifferenceOutcome(c.a, c.b);
        EXPECT_EQ(out.figure, c.figure);
        EXPECT_EQ(out.summary, c.summary);
        EXPECT_EQ(out.showsMessage, c.message);
    }
}

TEST(PercentOf, ResultsInBothModes)
{
    constexpr auto first = PercentOfMode::whatIsXPercentOfY;
    constexpr auto second = PercentOfMode::xIsWhatPercentOfY;
    struct Case {
        PercentOfMode mode;
        QString x, y, figure;
    };
    // The first mode computes x% of y, so 15% of 200 is 30. The second computes x / y as a
    // percent, so 30 of 200 is 15%. First-mode results use trimmed two-decimal text for ordinary
    // sizes and four decimals in exponent form for very large or very small ones. For example,
    // 200% of 6.172839e9 is 12345678000, shown as 1.2346e+10, while 0.4% of 1 is 0.004 and rounds
    // to 0. A zero y in the second mode, written 0 or 0.0, gives a dash.
    const Case cases[] = {
        {first, "15", "200", "30"},          {second, "30", "200", "15%"},
        {second, "1", "3", "33.33%"},        {second, "200", "3", "6666.67%"},
        {first, "-10", "50", "-5"},          {first, "0.5", "0.001", "5.0000e-06"},
        {first, "200", "6.172839e9", "1.2346e+10"},
        {first, "10", "0", "0"},             {second, "0", "5", "0%"},
        {first, "-0.002", "200", "-0"},      {first, "0.005", "1", "5.0000e-05"},
        {first, "1e10", "100", "1.0000e+10"}, {first, "9999999999.99", "100", "9999999999.99"},
        {first, "0.4", "1", "0"},            {first, "nan", "1", "nan"},
        {first, "inf", "1", "inf"},
        {second, "5", "0", "-"},             {second, "5", "0.0", "-"},
        {first, "5", "", "-"},               {first, "5 ", "1", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(rawValue(c.mode).toStdString() + ": " + c.x.toStdString() + ", " + c.y.toStdString());
        EXPECT_EQ(formatPercentOfResult(c.mode, percentOfResult(c.mode, c.x, c.y)), c.figure);
    }

    // The zero-whole message is decided from the text as typed. It shows for 0 in the second mode
    // but not for 0.0, although 0.0 as a divisor also gives a dash. It never shows in the first
    // mode.
    EXPECT_TRUE(showsZeroWholeMessage(second, u"0"));
    EXPECT_FALSE(showsZeroWholeMessage(second, u"0.0"));
    EXPECT_FALSE(showsZeroWholeMessage(first, u"0"));
}

TEST(PercentOf, QuestionUsesTheTextsAsTyped)
{
    // Empty fields fall back to the X and Y placeholders.
    EXPECT_EQ(percentOfQuestion(PercentOfMode::whatIsXPercentOfY, u"", u""), u"What is X% of Y?"_qs);
    EXPECT_EQ(percentOfQuestion(PercentOfMode::xIsWhatPercentOfY, u"", u""), u"X is what % of Y?"_qs);
    EXPECT_EQ(percentOfQuestion(PercentOfMode::whatIsXPercentOfY, u"15", u"200"), u"What is 15% of 200?"_qs);
    // Typed texts are inserted unchanged, including the trailing space and non-numeric text.
    EXPECT_EQ(percentOfQuestion(PercentOfMode::xIsWhatPercentOfY, u"15 ", u"abc"), u"15  is what % of abc?"_qs);
}

}  // namespace
