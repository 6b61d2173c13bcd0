/*
 * Tests the page-list rules that the PDF tools share. A table of cases runs `parsePageRanges`
 * against a ten-page document, and each case expects either the exact 1-based page list or the
 * exact failure message. Separate tests pin which text counts as blank for `isBlankPageList`. They
 * also pin how `rotationPageIndices` turns each `PageSelection` into 0-based page indices.
 */
#include "tools/pdf/engine/PageList.h"

#include "support/CaseNames.h"

#include <gtest/gtest.h>

using namespace pdf;

namespace {

// One table row. `pages` keeps typed order and duplicates. No success case expects an empty list,
// so an empty `pages` can mark a failure case.
struct RangeCase {
    const char16_t* text;
    QList<qint64> pages;  // empty: a failure with `message`
    const char16_t* message;
};

class PageRangesTest : public ::testing::TestWithParam<RangeCase> {};

}  // namespace

// The bound of 10 is why inputs like "11", "5-12" and "+012" fail, even though they parse as
// numbers.
TEST_P(PageRangesTest, ReadsAgainstTenPages)
{
    const RangeCase& c = GetParam();
    const PageListResult result = parsePageRanges(QStringView(c.text), 10);
    // Failure means no page list at all, not an empty one. For example, ", ," reports "No pages
    // specified." rather than returning zero pages.
    if (c.pages.isEmpty()) {
        EXPECT_FALSE(result.pages.has_value());
        EXPECT_EQ(result.message, QString::fromUtf16(c.message));
    } else {
        // ASSERT stops the test before `*result.pages` is dereferenced, and it prints the parser's
        // message so an unexpected failure shows why.
        ASSERT_TRUE(result.pages.has_value()) << result.message.toStdString();
        EXPECT_EQ(*result.pages, c.pages);
    }
}

// The cases show several rules. Empty items between commas and surrounding tabs or no-break spaces
// are skipped, but a newline makes an item invalid. A leading plus and leading zeros are accepted
// before the bounds check, so "+012" fails as page 12. A non-ASCII digit is rejected.
// 9223372036854775807 fits qint64 and reaches the bounds check, while the 20-digit value is
// reported as not a number. Each case is named from its text.
INSTANTIATE_TEST_SUITE_P(
    Table, PageRangesTest,
    ::testing::Values(
        RangeCase{u"1-3, 5, 7-10", {1, 2, 3, 5, 7, 8, 9, 10}, u""},
        RangeCase{u"3, 1", {3, 1}, u""},
        RangeCase{u"2, 2, 1-2", {2, 2, 1, 2}, u""},
        RangeCase{u"\t 4 \u00A0,  , ,6,", {4, 6}, u""},
        RangeCase{u"+4", {4}, u""},
        RangeCase{u"007", {7}, u""},
        RangeCase{u"5-5", {5}, u""},
        RangeCase{u"1 - 3", {1, 2, 3}, u""},
        RangeCase{u"+2-+4", {2, 3, 4}, u""},
        RangeCase{u", ,", {}, u"No pages specified."},
        RangeCase{u"+012", {}, u"Page 12 is out of bounds (1-10)."},
        RangeCase{u"0", {}, u"Page 0 is out of bounds (1-10)."},
        RangeCase{u"11", {}, u"Page 11 is out of bounds (1-10)."},
        RangeCase{u"abc", {}, u"\"abc\" is not a valid page number."},
        RangeCase{u" 1 2 ", {}, u"\"1 2\" is not a valid page number."},
        RangeCase{u"1\n", {}, u"\"1\n\" is not a valid page number."},
        RangeCase{u"\u0663", {}, u"\"\u0663\" is not a valid page number."},
        RangeCase{u"99999999999999999999", {}, u"\"99999999999999999999\" is not a valid page number."},
        RangeCase{u"9223372036854775807", {}, u"Page 9223372036854775807 is out of bounds (1-10)."},
        RangeCase{u"-3", {}, u"Non-numeric value in range \"-3\"."},
        RangeCase{u"3-", {}, u"Non-numeric value in range \"3-\"."},
        RangeCase{u"1-2-3", {}, u"Invalid range \"1-2-3\". Use format like 1-3"},
        RangeCase{u"0-3", {}, u"Range \"0-3\" is out of bounds (1-10)."},
        RangeCase{u"5-12", {}, u"Range \"5-12\" is out of bounds (1-10)."},
        RangeCase{u"12-11", {}, u"Range \"12-11\" is out of bounds (1-10)."},
        RangeCase{u"7-3", {}, u"Range start must be ≤ end in \"7-3\"."},
        RangeCase{u"2, x, 99", {}, u"\"x\" is not a valid page number."}),
    [](const auto& info) { return testing_support::caseName(std::u16string_view(info.param.text)); });

// Spaces, tabs and an em space count as blank. A comma or a newline do not.
TEST(PageListTest, BlankTextDisablesSplit)
{
    EXPECT_TRUE(isBlankPageList(u" \t\u2003"));
    EXPECT_FALSE(isBlankPageList(u" , "));
    EXPECT_FALSE(isBlankPageList(u"\n"));
}

// For `all`, `odd` and `even`, the typed text is ignored and only the page count matters.
TEST(PageListTest, RotationIndicesForEachChoice)
{
    using L = QList<qint64>;
    EXPECT_EQ(rotationPageIndices(PageSelection::all, u"", 10), L({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Odd and even refer to 1-based page numbers. Pages 1, 3, 5 … become indices 0, 2, 4 ….
    EXPECT_EQ(rotationPageIndices(PageSelection::odd, u"", 10), L({0, 2, 4, 6, 8}));
    EXPECT_EQ(rotationPageIndices(PageSelection::even, u"", 10), L({1, 3, 5, 7, 9}));
    // The typed list is read only for "Specific Pages".
    EXPECT_EQ(rotationPageIndices(PageSelection::all, u"x", 10), L({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // A one-page document has no even page, so the list is empty rather than a failure.
    EXPECT_EQ(rotationPageIndices(PageSelection::even, u"", 1), L());
    EXPECT_EQ(rotationPageIndices(PageSelection::all, u"", 0), L());
    EXPECT_EQ(rotationPageIndices(PageSelection::odd, u"", 0), L());

    // `specific` parses the text like `parsePageRanges` and subtracts 1 from each page. For
    // example, "3-5" becomes 2, 3, 4.
    EXPECT_EQ(rotationPageIndices(PageSelection::specific, u"1, 3-5, 8", 10), L({0, 2, 3, 4, 7}));
    EXPECT_EQ(rotationPageIndices(PageSelection::specific, u"+2, 4 - 5", 10), L({1, 3, 4}));
    EXPECT_EQ(rotationPageIndices(PageSelection::specific, u"007", 10), L({6}));
    // Duplicates survive, so rotating with this list turns page 1 twice.
    EXPECT_EQ(rotationPageIndices(PageSelection::specific, u"1, 1", 10), L({0, 0}));
    // Every parse failure gives no list at all. This includes empty or blank text, which would
    // otherwise look like "rotate nothing".
    for (const char16_t* bad : {u"0", u"11", u"3-2", u"2-12", u"-3", u"1-2-3", u"x", u"", u"  ", u",,", u"2, x"})
        EXPECT_FALSE(rotationPageIndices(PageSelection::specific, QStringView(bad), 10)) << QString::fromUtf16(bad).toStdString();
}
