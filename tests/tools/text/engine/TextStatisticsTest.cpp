#include "tools/text/engine/TextStatistics.h"

#include <gtest/gtest.h>

namespace {
QString u(const char16_t* text) { return QString::fromUtf16(text); }
}  // namespace

TEST(TextStatistics, CountsTable)
{
    struct Case {
        const char16_t* text;
        TextStatistics expected;  // words, characters, no spaces, sentences, paragraphs, lines
    } cases[] = {
        {u"", {0, 0, 0, 0, 0, 0}},
        {u"  \t\n \n", {0, 0, 0, 0, 0, 0}},
        {u"\u00A0\u3000\r\n", {0, 0, 0, 0, 0, 0}},
        {u"Hello world", {2, 11, 10, 1, 1, 1}},
        {u"Hello. World.", {2, 13, 12, 2, 1, 1}},
        {u"Hello. ", {1, 7, 6, 1, 1, 1}},
        {u"Wait... what?! Yes.", {3, 19, 17, 3, 1, 1}},
        {u"(See above.) Then go.", {4, 21, 18, 1, 1, 1}},
        {u"Hello.\r\nWorld", {2, 12, 11, 1, 1, 2}},
        {u"Version 1.2 is out", {4, 18, 15, 1, 1, 1}},
        {u"e.g. this", {2, 9, 8, 1, 1, 1}},
        {u"One\n\nTwo\n\n\nThree", {3, 16, 11, 1, 3, 3}},
        {u"a\r\n\r\nb", {2, 4, 2, 1, 1, 3}},
        {u"a\n\nb", {2, 4, 2, 1, 2, 2}},
        {u"a  b", {2, 4, 2, 1, 1, 1}},
        {u"a\u00A0b", {2, 3, 2, 1, 1, 1}},
        {u"a\u200Bb", {1, 3, 3, 1, 1, 1}},
        {u"a\n", {1, 2, 1, 1, 1, 1}},
        {u"don't-stop!", {1, 11, 11, 1, 1, 1}},
        {u"a\n \t \nb", {2, 7, 2, 1, 1, 2}},
        {u"\U0001F1E9\U0001F1EA e\u0301", {2, 3, 2, 1, 1, 1}},
        {u"Hi.\u2026 ok\u3002 x.\u0301 y", {4, 13, 10, 1, 1, 1}},
        {u"End.\tNext.\nLast", {3, 15, 13, 2, 1, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textStatistics(u(c.text)), c.expected) << QString::fromUtf16(c.text).toStdString();
}

TEST(TextStatistics, RemovingWhiteSpaceCanJoinCharacters)
{
    // Two regional indicators on either side of a space become one flag once the space is gone; a
    // combining mark after a line break joins the letter before the break.
    EXPECT_EQ(textStatistics(u"\U0001F1E9 \U0001F1EA").charactersNoSpaces, 1);
    EXPECT_EQ(textStatistics(u"\U0001F1E9 \U0001F1EA").characters, 3);
    EXPECT_EQ(textStatistics(u"a\n\u0301").charactersNoSpaces, 1);
    EXPECT_EQ(textStatistics(u"\u1100 \u1161").charactersNoSpaces, 1);
    EXPECT_EQ(textStatistics(u"\u0416 \u4E2D").charactersNoSpaces, 2);
}

TEST(TextStatistics, ReadingTime)
{
    struct Case {
        std::int64_t words;
        const char* text;
    } cases[] = {
        {0, "-"},           {-3, "-"},          {1, "< 1 min"},   {237, "< 1 min"}, {238, "1 min"},
        {239, "2 min"},     {14042, "59 min"},  {14043, "1h"},    {14280, "1h"},    {14281, "1h 1m"},
        {28560, "2h"},      {28561, "2h 1m"},
    };
    for (const Case& c : cases) {
        TextStatistics stats;
        stats.words = c.words;
        EXPECT_EQ(stats.readingTimeText(), QString::fromLatin1(c.text)) << c.words;
    }
}
