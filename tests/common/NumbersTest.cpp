/*
 * Checks the numbers helpers. readDecimal and readWholeNumber accept only the whole text, with no
 * surrounding space or trailing characters. readDecimal and format keep a decimal dot whatever the
 * process locale. toInt64 converts a double only when the result fits in int64. GermanNumbers
 * switches LC_NUMERIC to a de_DE locale built at run time with localedef. It points LOCPATH at a
 * temporary folder and restores both the locale and LOCPATH in its destructor.
 */
#include "common/Numbers.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <cmath>
#include <limits>

namespace {

TEST(Numbers, DecimalReaderTakesTheWholeTextOrNothing)
{
    struct Case {
        QString text;
        std::optional<double> value;
    };
    // Hexadecimal, inf and nan are accepted. A text with an embedded NUL is rejected, because
    // every character up to the full length must be used, not just those before the NUL.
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

// A German process locale, made for the test from the C library's locale sources so that it exists on
// any machine (a fresh one has only C and POSIX installed).
class GermanNumbers {
public:
    GermanNumbers()
    {
        // Any early return leaves m_active false, so the test's ASSERT reports the failure instead
        // of running without the locale.
        if (!m_folder.isValid())
            return;
        QProcess localedef;
        localedef.start(QStringLiteral("localedef"),
                        {"-i", "de_DE", "-f", "UTF-8", m_folder.filePath(QStringLiteral("de_DE.UTF-8"))});
        // The wait is capped at 60'000 milliseconds. A timeout or a nonzero exit both leave the
        // locale unbuilt.
        if (!localedef.waitForFinished(60'000) || localedef.exitCode() != 0)
            return;
        // The previous LOCPATH is kept so the destructor can restore it, or unset it if it was
        // absent. The C library looks up locale names under LOCPATH.
        const char* previous = std::getenv("LOCPATH");
        m_savedPath = previous ? std::optional<std::string>(previous) : std::nullopt;
        ::setenv("LOCPATH", m_folder.path().toLocal8Bit().constData(), 1);
        // Passing nullptr queries the current name without changing it. The name is copied into a
        // string, because later setlocale calls may overwrite the returned buffer.
        m_saved = std::setlocale(LC_NUMERIC, nullptr);
        m_active = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    }
    ~GermanNumbers()
    {
        std::setlocale(LC_NUMERIC, m_saved.c_str());
        if (m_savedPath)
            ::setenv("LOCPATH", m_savedPath->c_str(), 1);
        else
            ::unsetenv("LOCPATH");
    }
    bool active() const { return m_active; }

private:
    QTemporaryDir m_folder;
    // "C" is what the destructor restores if the constructor returned before reading the current
    // locale.
    std::string m_saved = "C";
    std::optional<std::string> m_savedPath;
    bool m_active = false;
};

TEST(Numbers, DecimalReaderIgnoresTheProcessLocale)
{
    // The object lives for the whole test, so every check below runs under the German locale.
    const GermanNumbers german;
    ASSERT_TRUE(german.active()) << "could not build the de_DE locale with localedef";
    // The process now reads and writes a decimal comma.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    // Proves the C library now reads a comma, so the checks below really show that readDecimal
    // ignores the locale.
    ASSERT_EQ(std::strtod("1,5", nullptr), 1.5);

    EXPECT_EQ(numbers::readDecimal(u"1.5"), 1.5);
    EXPECT_EQ(numbers::readDecimal(u"1,5"), std::nullopt);
    // format also keeps the dot under the German locale.
    EXPECT_EQ(numbers::format("%.2f", 1.5), "1.50");
}

TEST(Numbers, WholeNumberReaderChecksSignDigitsAndRange)
{
    struct Case {
        QString text;
        std::optional<std::int64_t> value;
    };
    // The exact int64 bounds are accepted and one past either bound is refused. A sign with no
    // digits, two signs, surrounding space, a decimal point, hexadecimal and non-ASCII digits are
    // all rejected.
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
    // NaN is formatted as "nan" even with its sign bit set.
    EXPECT_EQ(numbers::format("%g", -std::nan("")), "nan");
    EXPECT_EQ(numbers::format("%d items", 3), "3 items");
    EXPECT_EQ(numbers::shortest(0.1), "0.1");
    EXPECT_EQ(numbers::toInt64(1e19), std::nullopt);
    EXPECT_EQ(numbers::toInt64(-9223372036854775808.0), std::numeric_limits<std::int64_t>::min());
    // -2^63 is exact as a double and maps to the minimum. The literal 9223372036854775807.0 rounds
    // to 2^63, one past the maximum, so it is refused. -2.9 truncates toward zero to -2.
    EXPECT_EQ(numbers::toInt64(9223372036854775807.0), std::nullopt);  // rounds to 2^63
    EXPECT_EQ(numbers::toInt64(std::numeric_limits<double>::infinity()), std::nullopt);
    EXPECT_EQ(numbers::toInt64(-2.9), -2);
}

}  // namespace
