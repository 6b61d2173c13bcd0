/*
 * Checks the integer base helpers: strict parsing of typed text into a signed 64-bit value in
 * decimal, hexadecimal, binary and octal, the four result rows built from one value, four-digit
 * binary grouping, and the raw names, placeholder and range note of the bases. Each table test
 * runs its cases under SCOPED_TRACE, so a failure names the text and base. An optional value of
 * nullopt stands for rejected or empty input, both in parsing and in the rows.
 */
#include "tools/math/engine/NumberBases.h"

#include "MathTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Both ends of the signed range get cases of their own, because the lowest value has no positive
// counterpart of the same size.
constexpr std::int64_t kLowest = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kHighest = std::numeric_limits<std::int64_t>::max();

TEST(NumberBases, ParsesStrictlyInEachBase)
{
    struct Case {
        QString text;
        InputBase base;
        std::optional<std::int64_t> value;
    };
    // A value means the text is accepted and nullopt means it is rejected. Spaces, tabs and space
    // separators around the number are trimmed, but a line break is not. One plus or minus sign is
    // allowed. Prefixes, digit separators, exponents, fullwidth digits and an embedded NUL are
    // rejected. Hexadecimal takes a sign instead of two's complement, so 8000000000000000
    // overflows while -8000000000000000 is the lowest value.
    const Case cases[] = {
        {u" 255 "_qs, InputBase::decimal, 255},
        {u"+17"_qs, InputBase::decimal, 17},
        {u"-5"_qs, InputBase::decimal, -5},
        {u"\t42\u00A0\u3000"_qs, InputBase::decimal, 42},  // tabs and space separators are trimmed
        {u"ff"_qs, InputBase::hexadecimal, 255},
        {u"FF"_qs, InputBase::hexadecimal, 255},
        {u"1010"_qs, InputBase::binary, 10},
        {u"377"_qs, InputBase::octal, 255},
        {u"9223372036854775807"_qs, InputBase::decimal, kHighest},
        {u"-9223372036854775808"_qs, InputBase::decimal, kLowest},
        {u"-8000000000000000"_qs, InputBase::hexadecimal, kLowest},
        {u"7FFFFFFFFFFFFFFF"_qs, InputBase::hexadecimal, kHighest},
        {u"9223372036854775808"_qs, InputBase::decimal, std::nullopt},
        {u"8000000000000000"_qs, InputBase::hexadecimal, std::nullopt},
        {u"   "_qs, InputBase::decimal, std::nullopt},
        {u"+"_qs, InputBase::decimal, std::nullopt},
        {u"-"_qs, InputBase::decimal, std::nullopt},
        {u"+-5"_qs, InputBase::decimal, std::nullopt},
        {u"++5"_qs, InputBase::decimal, std::nullopt},
        {u"--5"_qs, InputBase::decimal, std::nullopt},
        {u"\u22125"_qs, InputBase::decimal, std::nullopt},  // the display's minus sign is not typed input
        {u"0xFF"_qs, InputBase::hexadecimal, std::nullopt},
        {u"2"_qs, InputBase::binary, std::nullopt},
        {u"8"_qs, InputBase::octal, std::nullopt},
        {u"1_000"_qs, InputBase::decimal, std::nullopt},
        {u"1,000"_qs, InputBase::decimal, std::nullopt},
        {u"1 000"_qs, InputBase::decimal, std::nullopt},
        {u"1e3"_qs, InputBase::decimal, std::nullopt},
        {u"5\n"_qs, InputBase::decimal, std::nullopt},  // a line break is not trimmed
        {u"\uFF15"_qs, InputBase::decimal, std::nullopt},  // a fullwidth digit
        {QString::fromUtf16(u"5\0", 2), InputBase::decimal, std::nullopt},
    };
    for (const Case& c : cases) {
        // rawValue gives the base's name for the trace, so each failing case is identified.
        SCOPED_TRACE(c.text.toStdString() + " in " + rawValue(c.base).toStdString());
        EXPECT_EQ(parseInBase(c.text, c.base), c.value);
    }
    // Empty text is not flagged while spaces-only text is, so the field shows no error until
    // something is typed, yet parseInBase rejects both.
    EXPECT_FALSE(isInvalidInput(u"", InputBase::decimal));
    EXPECT_TRUE(isInvalidInput(u"  ", InputBase::decimal));
    EXPECT_EQ(invalidInputMessage(InputBase::hexadecimal), u"Not a valid Hex number"_qs);
}

TEST(NumberBases, RowsShowEveryBaseWithItsDetail)
{
    struct Case {
        std::optional<std::int64_t> value;
        QString dec, bin, binDetail, hex, hexDetail, oct, octDetail;
    };
    // Columns run decimal, binary, binary detail, hex, hex detail, octal, octal detail. Negative
    // values are written as a sign and magnitude in every base, so -5 is binary -101. The grouped
    // binary detail uses the display minus sign and pads to four digits, giving −0101. The hex and
    // octal details put the prefix before the sign, as in 0x-5.
    const Case cases[] = {
        {255, "255", "11111111", "1111 1111", "FF", "0xFF", "377", "0o377"},
        {-5, "-5", "-101", u"\u22120101"_qs, "-5", "0x-5", "-5", "0o-5"},
        {10, "10", "1010", "1010", "A", "0xA", "12", "0o12"},
        {kHighest, "9223372036854775807", QString(63, u'1'), "0111" + QString(" 1111").repeated(15),
         "7FFFFFFFFFFFFFFF", "0x7FFFFFFFFFFFFFFF", QString(21, u'7'), "0o" + QString(21, u'7')},
        {kLowest, "-9223372036854775808", "-1" + QString(63, u'0'), u"\u22121000"_qs + QString(" 0000").repeated(15),
         "-8000000000000000", "0x-8000000000000000", "-1" + QString(21, u'0'), "0o-1" + QString(21, u'0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dec.toStdString());
        // The rows come in a fixed order: decimal, binary, hexadecimal, octal. The index of each
        // base is the same with decimal active as with hexadecimal active below.
        const auto rows = baseResultRows(c.value, InputBase::decimal);
        EXPECT_EQ(rows[0].value, c.dec);
        EXPECT_FALSE(rows[0].showsDetail());
        EXPECT_EQ(rows[1].value, c.bin);
        EXPECT_EQ(rows[1].detail, c.binDetail);
        // The binary detail is shown only when grouping changes the text. For 10, binary 1010
        // groups to itself, so that row shows no detail.
        EXPECT_EQ(rows[1].showsDetail(), c.bin != c.binDetail);
        EXPECT_EQ(rows[2].value, c.hex);
        EXPECT_EQ(rows[2].detail, c.hexDetail);
        EXPECT_EQ(rows[3].value, c.oct);
        EXPECT_EQ(rows[3].detail, c.octDetail);
    }

    // Without a value, every row shows a dash, has no detail and reports no value. Only the row of
    // the active base is marked active.
    const auto empty = baseResultRows(std::nullopt, InputBase::hexadecimal);
    for (const BaseResultRow& row : empty) {
        EXPECT_EQ(row.value, u"-"_qs);
        EXPECT_FALSE(row.detail);
        EXPECT_FALSE(row.hasValue());
        EXPECT_EQ(row.isActive, row.base == InputBase::hexadecimal);
    }
    EXPECT_EQ(empty[2].copyTooltip(), u"Copy Hexadecimal value"_qs);
}

TEST(NumberBases, BinaryGroupsPadToFourDigits)
{
    struct Case {
        std::optional<std::int64_t> value;
        QString grouped;
    };
    // The leading group is padded with zeros to four digits. For example, 1000 is 1111101000, ten
    // digits, which pads to 0011 1110 1000.
    const Case cases[] = {{255, "1111 1111"}, {5, "0101"}, {0, "0000"}, {1000, "0011 1110 1000"},
                          {-5, u"\u22120101"_qs}, {std::nullopt, "-"}};
    for (const Case& c : cases)
        EXPECT_EQ(binaryGrouped(c.value), c.grouped);
}

TEST(NumberBases, RawValuesRoundTripCaseSensitively)
{
    // Every base maps to its raw value and back again.
    for (InputBase base : allInputBases)
        EXPECT_EQ(inputBaseFromRawValue(rawValue(base)), base);
    // A text that matches no raw value, such as "hex", gives no base.
    EXPECT_EQ(inputBaseFromRawValue(u"hex"), std::nullopt);
    EXPECT_EQ(placeholder(InputBase::hexadecimal), u"e.g. FF"_qs);
    // The range note uses the display minus sign and thousands separators, which parseInBase would
    // reject as typed input.
    EXPECT_EQ(numberBasesRangeNote(),
              u"Range: \u22129,223,372,036,854,775,808 to 9,223,372,036,854,775,807 (Int64)"_qs);
}

}  // namespace
