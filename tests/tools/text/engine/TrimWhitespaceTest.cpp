/*
 * Checks TrimWhitespace::trimLines against a table of inputs, comparing the returned text and both
 * counts, then checks that header turns those counts into one summary line.
 */
#include "tools/text/engine/TrimWhitespace.h"

#include <gtest/gtest.h>

namespace {

// One table row: label names the generated test, trimmed counts lines that lost white space at
// either end, and blank counts lines dropped for holding only white space.
struct TrimCase {
    const char* label;
    QString input;
    QString output;
    qint64 trimmed;
    qint64 blank;
};

class TrimWhitespaceCases : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimWhitespaceCases, TrimsAndDropsBlankLines)
{
    const TrimCase& c = GetParam();
    const TrimWhitespace::Result result = TrimWhitespace::trimLines(c.input);
    EXPECT_EQ(result.text, c.output);
    EXPECT_EQ(result.trimmed, c.trimmed);
    EXPECT_EQ(result.blank, c.blank);
}

// The lambda turns each label into its test name, so labels must be unique and use only letters,
// digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(
    Lines, TrimWhitespaceCases,
    ::testing::Values(
        // The empty text is one empty line, which is dropped as blank.
        TrimCase{"empty", "", "", 0, 1},
        TrimCase{"onlySpaces", "    ", "", 0, 1},
        TrimCase{"finalLineFeed", "a\n", "a", 0, 1},
        TrimCase{"bothEndsCount", "  a\nb  \nc", "a\nb\nc", 2, 0},
        TrimCase{"blankLinesAndInnerRuns", "x  y\n \t \n\t\nz", "x  y\nz", 0, 2},
        TrimCase{"carriageReturnsStay", "a\r\n\r\n b\r", "a\r\n\r\nb\r", 1, 0},
        TrimCase{"noBreakSpaceTrimmed", QString::fromUtf8("\xc2\xa0\xc2\xa0x\xe2\x80\x83"), "x", 1, 0},
        TrimCase{"zeroWidthSpaceKept", QString::fromUtf8("\xe2\x80\x8bx"), QString::fromUtf8("\xe2\x80\x8bx"), 0, 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(TrimWhitespace, HeaderSummarisesBothCounts)
{
    // The empty text still gets the plain title, even though trimLines reports one blank line for
    // it.
    EXPECT_EQ(TrimWhitespace::header(u"", TrimWhitespace::trimLines(u"")), "Trimmed output");
    const QString text = QStringLiteral(" a\n\n b \nc");
    // Traced: " a" and " b " are trimmed and the empty second line is dropped, giving 2 trimmed
    // and 1 blank.
    EXPECT_EQ(TrimWhitespace::header(text, TrimWhitespace::trimLines(text)), QString::fromUtf8("2 trimmed \xc2\xb7 1 blank removed"));
}

}  // namespace
