/*
 * Tests CommaColumn's two directions. splitQuotedItems splits text on commas and line breaks,
 * honouring double-quote quoting, and returns the trimmed, non-empty items. convert either puts
 * one item per line or joins trimmed lines with commas. header labels a result with its item
 * count, or with the direction title when the input is empty. The parameterized cases cover the
 * quoting rules; the fixed tests cover convert's output, its count and the header.
 */
#include "tools/text/engine/CommaColumn.h"

#include <gtest/gtest.h>

namespace {

using CommaColumn::Direction;

// label also becomes the generated test name, through the name generator below.
struct SplitCase {
    const char* label;
    QString input;
    QStringList items;
};

class SplitQuotedItemsCases : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitQuotedItemsCases, Splits)
{
    EXPECT_EQ(CommaColumn::splitQuotedItems(GetParam().input), GetParam().items);
}

// Test names come from each label, so labels must be unique and use only characters allowed in a
// test name.
INSTANTIATE_TEST_SUITE_P(
    CommaToColumn, SplitQuotedItemsCases,
    ::testing::Values(
        SplitCase{"empty", "", {}},
        SplitCase{"trimmedItems", "a, b ,c", {"a", "b", "c"}},
        SplitCase{"emptyItemsDropped", "a,,b, ,c", {"a", "b", "c"}},
        SplitCase{"onlyCommas", ",,,", {}},
        SplitCase{"quotedComma", "\"x, y\",z", {"x, y", "z"}},
        SplitCase{"doubledQuote", "\"say \"\"hi\"\"\",b", {"say \"hi\"", "b"}},
        SplitCase{"quotedEmptyDropped", "a,\"\",b", {"a", "b"}},
        SplitCase{"quotedSpacesTrimmed", "\"  padded  \"", {"padded"}},
        SplitCase{"strayQuoteOpensQuotedPart", "ab\"c,d\"e,f", {"abc,de", "f"}},
        SplitCase{"unclosedQuoteRunsToTheEnd", "a,\"b,c", {"a", "b,c"}},
        SplitCase{"lineBreaksSeparate", "a\nb\rc\r\nd", {"a", "b", "c", "d"}},
        SplitCase{"quotedLineBreakStays", "\"two\nlines\",x", {"two\nlines", "x"}},
        // A quote carrying a combining mark is an ordinary character, not a quote.
        SplitCase{"quoteWithCombiningMark", QString::fromUtf8("a\"\xcc\x81,b"),
                  {QString::fromUtf8("a\"\xcc\x81"), "b"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(CommaColumn, CommaToColumnPutsOneItemPerLine)
{
    const CommaColumn::Result result = CommaColumn::convert(u"a, \"b\nc\", d", Direction::commaToColumn, false);
    EXPECT_EQ(result.output, "a\nb\nc\nd");
    EXPECT_EQ(result.itemCount, 3);  // the quoted item spans two lines but is one item
    // header is also given the original input, because empty input gets the direction title
    // instead of a count.
    EXPECT_EQ(CommaColumn::header(u"a, \"b\nc\", d", Direction::commaToColumn, result.itemCount), "3 items");

    // A string of only commas has no items and gives empty output, but it is not empty input, so
    // the header still gives a count.
    const CommaColumn::Result none = CommaColumn::convert(u",,,", Direction::commaToColumn, false);
    EXPECT_EQ(none.output, "");
    EXPECT_EQ(CommaColumn::header(u",,,", Direction::commaToColumn, none.itemCount), "0 items");
}

TEST(CommaColumn, ColumnToCommaJoinsTrimmedLines)
{
    // Blank and whitespace-only lines are dropped and the others are trimmed, so " a" becomes "a"
    // and "b, c\t" becomes "b, c", which leaves three items.
    const QString column = QStringLiteral(" a\n\n  \nb, c\t\nd\r\n");
    const CommaColumn::Result tight = CommaColumn::convert(column, Direction::columnToComma, false);
    EXPECT_EQ(tight.output, "a,b, c,d\r");  // commas inside an item stay unquoted; CR is not trimmed
    EXPECT_EQ(tight.itemCount, 3);
    // With true, each joining comma is followed by a space.
    EXPECT_EQ(CommaColumn::convert(u"a\nb\nc", Direction::columnToComma, true).output, "a, b, c");
    // The count has no singular form: one item still reads "1 items".
    EXPECT_EQ(CommaColumn::header(u"x", Direction::columnToComma, 1), "1 items");
}

TEST(CommaColumn, EmptyInputShowsTheDirection)
{
    for (const Direction direction : {Direction::commaToColumn, Direction::columnToComma}) {
        const CommaColumn::Result result = CommaColumn::convert(u"", direction, true);
        EXPECT_EQ(result.output, "");
        EXPECT_EQ(result.itemCount, 0);
        // For empty input, in either direction, the header is the direction title rather than "0
        // items".
        EXPECT_EQ(CommaColumn::header(u"", direction, 0), CommaColumn::directionTitle(direction));
    }
    EXPECT_EQ(CommaColumn::directionTitle(Direction::commaToColumn), QString::fromUtf8("CSV \xe2\x86\x92 Column"));
    EXPECT_EQ(CommaColumn::directionTitle(Direction::columnToComma), QString::fromUtf8("Column \xe2\x86\x92 CSV"));
}

}  // namespace
