/*
 * Checks replaceAll against a table of inputs with their expected text and match count, against a
 * large generated input, and checks the wording replacementHeader picks for each count. The text
 * and count fields of ReplaceResult are compared separately, so a right text with a wrong count
 * still fails.
 */
#include "tools/text/engine/FindReplace.h"
#include "TextEngineTesting.h"

#include <gtest/gtest.h>

TEST(FindReplace, ReplaceAllTable)
{
    // Per the rows, matches do not overlap ("aaa" with "aa" gives one), inserted text is not
    // searched again ("banana" stays at three), and an empty search term changes nothing. Composed
    // and decomposed accents, ß against "ss", and surrogate pairs all match as whole characters.
    struct Case {
        const char16_t* input;
        const char16_t* find;
        const char16_t* replacement;
        bool caseSensitive;
        const char16_t* expected;
        std::int64_t count;
    } cases[] = {
        {u"Cat CAT cat", u"", u"dog", false, u"Cat CAT cat", 0},
        {u"Cat CAT cat", u"cat", u"dog", false, u"dog dog dog", 3},
        {u"Cat CAT cat", u"cat", u"dog", true, u"Cat CAT dog", 1},
        {u"banana", u"a", u"aa", false, u"baanaanaa", 3},
        {u"aaa", u"aa", u"b", false, u"ba", 1},
        {u"aabb", u"ab", u"", false, u"ab", 1},
        {u"abc", u"x", u"y", false, u"abc", 0},
        {u"", u"x", u"y", false, u"", 0},
        {u"ab", u"abc", u"y", false, u"ab", 0},
        {u"abc", u"c", u"XYZ", false, u"abXYZ", 1},
        {u"abc", u"abc", u"", false, u"", 1},
        {u"caf\u00E9 cafe\u0301", u"caf\u00E9", u"tea", true, u"tea tea", 2},
        {u"CAF\u00C9", u"caf\u00E9", u"tea", false, u"tea", 1},
        {u"caf\u00E9", u"cafe", u"tea", false, u"caf\u00E9", 0},
        {u"Stra\u00DFe", u"strasse", u"road", false, u"road", 1},
        {u"\u00C0 la carte \u00E0", u"\u00E0", u"a", false, u"a la carte a", 2},
        {u"x\U0001F600y\U0001F600", u"\U0001F600", u"!", false, u"x!y!", 2},
        {u"line\r\nline", u"\n", u" ", false, u"line\r line", 1},
    };
    // Each case's input is streamed into both failure messages, so a failing row can be found in
    // the table.
    for (const Case& c : cases) {
        const ReplaceResult result = replaceAll(u(c.input), u(c.find), u(c.replacement), c.caseSensitive);
        EXPECT_EQ(result.text, u(c.expected)) << QString::fromUtf16(c.input).toStdString();
        EXPECT_EQ(result.count, c.count) << QString::fromUtf16(c.input).toStdString();
    }
}

TEST(FindReplace, LargeInputKeepsEverythingOutsideTheMatches)
{
    QString input;
    for (int i = 0; i < 20000; ++i)
        input += QStringLiteral("Été ") + QString::number(i) + u'\n';
    // The upper-case term must match the mixed-case word that opens each of the 20000 lines.
    // Checking only the start and the end shows the numbers between matches survive.
    const ReplaceResult result = replaceAll(input, u"\u00C9T\u00C9", u"summer", false);
    EXPECT_EQ(result.count, 20000);
    EXPECT_TRUE(result.text.startsWith(u"summer 0\nsummer 1\n"));
    EXPECT_TRUE(result.text.endsWith(u"summer 19999\n"));
}

TEST(FindReplace, Header)
{
    // An empty search term gives "Preview" whatever the count. With a term, zero says "No matches"
    // and only exactly 1 takes the singular.
    EXPECT_EQ(replacementHeader(u"", 0), u"Preview");
    EXPECT_EQ(replacementHeader(u"", 5), u"Preview");
    EXPECT_EQ(replacementHeader(u"x", 0), u"No matches");
    EXPECT_EQ(replacementHeader(u"x", 1), u"1 replacement");
    EXPECT_EQ(replacementHeader(u"x", 2), u"2 replacements");
    EXPECT_EQ(replacementHeader(u"x", 12345), u"12345 replacements");
}
