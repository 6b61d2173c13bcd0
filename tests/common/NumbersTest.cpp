#include "common/Numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace {

TEST(Numbers, DecimalReaderTakesTheWholeTextOrNothing)
{
    struct Case {
        QString text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"1.5", 1.5}, {"+2", 2.0}, {"-0.25", -0.25}, {"1e3", 1000.0}, {"0x10", 16.0},
        {"", std::nullopt}, {" 1", std::nullopt}, {"\t1", std::nullopt}, {"1 ", std::nullopt},
        {"1,5", std::nullopt}, {"1.5abc", std::nullopt}, {QString::fromUtf16(u"1\0" "2", 3), std::nullopt},
        {QString::fromUtf8("\xef\xbc\x91"), std::nullopt},  // a fullwidth digit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(numbers::readDecimal(c.text), c.value);
    }
    EXPECT_TRUE(std::isinf(*numbers::readDecimal(u"inf")));
    EXPECT_TRUE(std::isnan(*numbers::readDecimal(u"nan")));
}

TEST(Numbers, DecimalReaderIgnoresTheProcessLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        EXPECT_EQ(numbers::readDecimal(u"1.5"), 1.5);
        EXPECT_EQ(numbers::format("%.2f", 1.5), "1.50");
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(Numbers, WholeNumberReaderChecksSignDigitsAndRange)
{
    struct Case {
        QString text;
        std::optional<std::int64_t> value;
    };
    const Case cases[] = {
        {"0", 0}, {"+5", 5}, {"-5", -5}, {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", std::nullopt}, {"-9223372036854775809", std::nullopt},
        {"", std::nullopt}, {"+", std::nullopt}, {"+-5", std::nullopt}, {" 5", std::nullopt},
        {"5 ", std::nullopt}, {"1.0", std::nullopt}, {"0x1", std::nullopt},
        {QString::fromUtf8("\xd9\xa3"), std::nullopt},  // an Arabic-Indic digit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(numbers::readWholeNumber(c.text), c.value);
    }
}

TEST(Numbers, FormattingAndConversionNeverMisbehave)
{
    EXPECT_EQ(numbers::format("%g", -std::nan("")), "nan");
    EXPECT_EQ(numbers::format("%d items", 3), "3 items");
    EXPECT_EQ(numbers::shortest(0.1), "0.1");
    EXPECT_EQ(numbers::toInt64(1e19), std::nullopt);
    EXPECT_EQ(numbers::toInt64(-9223372036854775808.0), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(numbers::toInt64(9223372036854775807.0), std::nullopt);  // rounds to 2^63
    EXPECT_EQ(numbers::toInt64(std::numeric_limits<double>::infinity()), std::nullopt);
    EXPECT_EQ(numbers::toInt64(-2.9), -2);
}

}  // namespace
