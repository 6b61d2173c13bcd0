#include "tools/text/engine/TextStatistics.h"
#include "TextEngineTesting.h"

#include <gtest/gtest.h>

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

// Characters that stand alone are counted without walking the cluster rules; these mix them with the
// ones that do not (combining marks after letters of other scripts, Hangul jamo, Indic conjuncts,
// emoji sequences, controls, breaks other than the line feed).
TEST(TextStatistics, CountsTableOtherScripts)
{
    struct Case {
        const char16_t* text;
        TextStatistics expected;  // words, characters, no spaces, sentences, paragraphs, lines
    } cases[] = {
        {u"\u041F\u0440\u0438\u0432\u0435\u0442 \u043C\u0438\u0440. \u4E2D\u6587\uFF01 \u65E5\u672C", {4, 18, 15, 1, 1, 1}},
        {u"\u0435\u0301\u0436 a\u0308b\u200D", {2, 5, 4, 1, 1, 1}},
        {u"\uD55C\uAD6D\uC5B4 \u1100\u1161\u11A8 x", {3, 7, 5, 1, 1, 1}},
        {u"\u0928\u092E\u0938\u094D\u0924\u0947 \u0915\u094D\u0937", {2, 5, 4, 1, 1, 1}},
        {u"\U0001F44D\U0001F3FD \U0001F468\u200D\U0001F469\u200D\U0001F467 ok", {3, 6, 4, 1, 1, 1}},
        {u"a\u0001b \u0085c\u2028d\u2029e", {4, 10, 6, 1, 1, 1}},
        {u"line\r\n\r\n\r\nnext\rlast", {3, 16, 12, 1, 1, 4}},
        {u"Wow.\u0301 Next.\u00A0Done!", {3, 16, 14, 2, 1, 1}},
        {u"\u0600123 \u00AD \u00A9\u200D\U0001F600", {3, 7, 5, 1, 1, 1}},
        {u"\uAC00\u11A8 \uAC01\u11A8\u11A8 \uAC00\u1161x", {3, 6, 4, 1, 1, 1}},
        {u"\uAC00 \u11A8", {2, 3, 1, 1, 1, 1}},
        // Taking the white space out joins what reaches forward (a leading Hangul consonant, a joiner
        // after an emoji, a prepended mark) to a character the loop takes by itself.
        {u"\u1100 \uAC00", {2, 3, 1, 1, 1, 1}},
        {u"\U0001F468\u200D \u00A9", {2, 3, 1, 1, 1, 1}},
        {u"\u0600\nx", {2, 3, 1, 1, 1, 2}},
        {u"e\u0301 x", {2, 3, 2, 1, 1, 1}},
        {u"a \U0001F468\u200D \u00A9", {3, 5, 2, 1, 1, 1}},
        // A consonant joins one that ends in a virama across the space; spacing vowel signs hold on to
        // the letter before them.
        {u"\u0915\u094D \u0937", {2, 3, 1, 1, 1, 1}},
        {u"\u0915\u093E \u0E01\u0E33", {2, 3, 2, 1, 1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textStatistics(u(c.text)), c.expected) << QString::fromUtf16(c.text).toStdString();
}

// Counting a text piece by piece, cut after any of its line feeds, gives the counts of the whole, or
// says that only the whole can be counted.
TEST(TextStatistics, CountsInPiecesAsWhole)
{
    const char16_t* texts[] = {
        u"", u"\n", u"\n\n\n", u"One.\n\nTwo words\n", u"last line without a line feed\nend",
        u"crlf\r\n\r\nlines\r\n", u"  lead\n\n\ttrail  \n", u"Stop.\nGo!\n\nWhy?\n",
        u"\u041C\u0438\u0440 \u4E2D\u6587\n\u0928\u092E\u0938\u094D\u0924\u0947\n\U0001F1E9\U0001F1EA\n",
        u"caf\u00E9\ncafe\u0301\n\U0001F44D\U0001F3FD done.",
    };
    for (const char16_t* raw : texts) {
        const QString text = u(raw);
        const TextStatistics whole = textStatistics(text);
        for (const int every : {1, 2, 3}) {
            TextStatisticsCounter counter;
            qsizetype start = 0;
            int lineFeeds = 0;
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (text[i] == u'\n' && ++lineFeeds % every == 0) {
                    counter.add(QStringView(text).sliced(start, i + 1 - start));
                    start = i + 1;
                }
            }
            counter.add(QStringView(text).sliced(start));
            ASSERT_TRUE(counter.result().has_value()) << text.toStdString();
            EXPECT_EQ(*counter.result(), whole) << text.toStdString() << " every " << every;
        }
    }

    // Taking the line feed out joins the mark to the letter across the pieces: only the whole knows.
    TextStatisticsCounter joined;
    joined.add(u"a\n");
    joined.add(u"\u0301");
    EXPECT_FALSE(joined.result().has_value());
    EXPECT_EQ(textStatistics(u"a\n\u0301").charactersNoSpaces, 1);
}
