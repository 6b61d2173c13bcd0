#include "tools/text/engine/RemoveDuplicates.h"

#include <gtest/gtest.h>

namespace {

struct DedupCase {
    const char* label;
    QString input;
    QString output;
    qint64 removed;
};

class RemoveDuplicatesCases : public ::testing::TestWithParam<DedupCase> {};

TEST_P(RemoveDuplicatesCases, KeepsFirstOccurrences)
{
    const DedupCase& c = GetParam();
    const RemoveDuplicates::Result result = RemoveDuplicates::removeDuplicates(c.input);
    EXPECT_EQ(result.output, c.output);
    EXPECT_EQ(result.removed, c.removed);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RemoveDuplicatesCases,
    ::testing::Values(
        DedupCase{"empty", "", "", 0},
        DedupCase{"noLineFeed", "just one line", "just one line", 0},
        DedupCase{"firstOccurrencesInOrder", "b\na\nb\na\nc", "b\na\nc", 2},
        DedupCase{"secondEmptyLineRepeatsFirst", "a\n\nb\n\nc", "a\n\nb\nc", 1},
        DedupCase{"finalLineFeedKept", "a\nb\n", "a\nb\n", 0},
        DedupCase{"finalLineFeedLostWithRepeat", "a\n\nb\n", "a\n\nb", 1},
        DedupCase{"caseAndTrailingSpaceCount", "Apple\napple\napple \nApple", "Apple\napple\napple ", 1},
        DedupCase{"carriageReturnsStay", "x\r\nx\r\ny", "x\r\ny", 1},
        DedupCase{"lastLineWithoutCarriageReturnDiffers", "x\r\nx\r\nx", "x\r\nx", 1},
        DedupCase{"canonicalEquivalents", QString::fromUtf8("caf\xc3\xa9\ncafe\xcc\x81\ncafe"),
                  QString::fromUtf8("caf\xc3\xa9\ncafe"), 1}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(RemoveDuplicates, HeaderWordsFollowTheCount)
{
    EXPECT_EQ(RemoveDuplicates::header(0), "No duplicates found");
    EXPECT_EQ(RemoveDuplicates::header(1), "1 duplicate removed");
    EXPECT_EQ(RemoveDuplicates::header(2), "2 duplicates removed");
    EXPECT_EQ(RemoveDuplicates::header(12345), "12345 duplicates removed");
}

}  // namespace
