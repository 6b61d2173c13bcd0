#include "tools/text/engine/RemoveDuplicates.h"

#include <QStringList>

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

// Equivalence beyond accents: singleton decompositions make a Kelvin sign a K and a Greek question
// mark a semicolon, so lines that only hold those repeat plain ASCII lines; a line with a mark that
// changes nothing when composed keeps its own identity.
TEST(RemoveDuplicates, CanonicalEquivalenceTable)
{
    struct Case {
        const char16_t* input;
        const char16_t* output;
        qint64 removed;
    } cases[] = {
        {u"K\n\u212A\nk", u"K\nk", 1},
        {u";\n\u037E", u";", 1},
        {u"\u00C5\n\u212B\nA\u030A\nA", u"\u00C5\nA", 2},
        {u"q\u0307\u0323\nq\u0323\u0307\n\u1E9B\u0323\n\u017F\u0323\u0307", u"q\u0307\u0323\n\u1E9B\u0323", 2},
        {u"\u0301\n\u0301\n\n", u"\u0301\n", 2},
        {u"\U0001F600\r\n\U0001F600\r\n\U0001F600", u"\U0001F600\r\n\U0001F600", 1},
    };
    for (const Case& c : cases) {
        const RemoveDuplicates::Result result = RemoveDuplicates::removeDuplicates(QString::fromUtf16(c.input));
        EXPECT_EQ(result.output, QString::fromUtf16(c.output)) << QString::fromUtf16(c.input).toStdString();
        EXPECT_EQ(result.removed, c.removed) << QString::fromUtf16(c.input).toStdString();
    }
}

// The table grows past the number of lines it was made for, and many lines that share a length and
// a beginning still tell apart.
TEST(RemoveDuplicates, LineSetGrowsAndKeepsLinesApart)
{
    QStringList lines;
    for (int i = 0; i < 5000; ++i)
        lines << QStringLiteral("line %1").arg(i % 3000, 6, 10, QLatin1Char('0'));
    RemoveDuplicates::LineSet seen(1);
    int added = 0;
    for (const QString& line : lines)
        added += seen.insert(line) ? 1 : 0;
    EXPECT_EQ(added, 3000);

    const RemoveDuplicates::Result result = RemoveDuplicates::removeDuplicates(lines.join(u'\n'));
    EXPECT_EQ(result.removed, 2000);
    EXPECT_EQ(result.output, lines.mid(0, 3000).join(u'\n'));
}

TEST(RemoveDuplicates, HeaderWordsFollowTheCount)
{
    EXPECT_EQ(RemoveDuplicates::header(0), "No duplicates found");
    EXPECT_EQ(RemoveDuplicates::header(1), "1 duplicate removed");
    EXPECT_EQ(RemoveDuplicates::header(2), "2 duplicates removed");
    EXPECT_EQ(RemoveDuplicates::header(12345), "12345 duplicates removed");
}

}  // namespace
