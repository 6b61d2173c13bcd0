/*
 * Checks the case-conversion table and the free functions titleCase and camelCase. The tests cover
 * the order and labels of the six variants, each variant's output for a range of inputs, and words
 * whose first visible character spans several code units. allVariants runs every table entry over
 * one input, so a whole row of expected results is compared at once.
 */
#include "tools/text/engine/CaseConversion.h"
#include "TextEngineTesting.h"

#include <gtest/gtest.h>

namespace {

// Results follow caseVariantTable's order, which the next test fixes, so each expected row must
// list its outputs in that order.
std::vector<QString> allVariants(const QString& text)
{
    std::vector<QString> out;
    for (const CaseVariant& variant : caseVariantTable())
        out.push_back(variant.transform(text));
    return out;
}
}  // namespace

TEST(CaseConversion, TableHasSixVariantsInOrder)
{
    std::vector<QString> labels;
    for (const CaseVariant& variant : caseVariantTable())
        labels.push_back(variant.label);
    const std::vector<QString> expected = {QStringLiteral("UPPERCASE"), QStringLiteral("lowercase"),
                                           QStringLiteral("Title Case"), QStringLiteral("camelCase"),
                                           QStringLiteral("snake_case"), QStringLiteral("kebab-case")};
    EXPECT_EQ(labels, expected);
}

TEST(CaseConversion, VariantsTable)
{
    // For camel, snake and kebab case, the rows show spaces, underscores, hyphens and line feeds
    // acting as word separators, with leading and trailing ones dropped. A carriage return,
    // punctuation, a no-break space, dots and slashes stay inside a word. Camel case lowercases
    // existing capitals, so "helloWorld" and "JSONParser" become one lowercase word. Title case
    // capitalizes only a word's first character: "(hello)" and the word after "\r\n" keep their
    // lowercase, and upper case turns ß into SS.
    struct Case {
        const char16_t* text;
        std::vector<const char16_t*> expected;  // upper, lower, title, camel, snake, kebab
    } cases[] = {
        {u"", {u"", u"", u"", u"", u"", u""}},
        {u"hello world", {u"HELLO WORLD", u"hello world", u"Hello World", u"helloWorld", u"hello_world", u"hello-world"}},
        {u"the_quick-brown fox",
         {u"THE_QUICK-BROWN FOX", u"the_quick-brown fox", u"The_Quick-Brown Fox", u"theQuickBrownFox",
          u"the_quick_brown_fox", u"the-quick-brown-fox"}},
        {u"   ", {u"   ", u"   ", u"   ", u"", u"", u""}},
        {u"straße", {u"STRASSE", u"straße", u"Straße", u"straße", u"straße", u"straße"}},
        {u"hELLO", {u"HELLO", u"hello", u"Hello", u"hello", u"hello", u"hello"}},
        {u"helloWorld", {u"HELLOWORLD", u"helloworld", u"Helloworld", u"helloworld", u"helloworld", u"helloworld"}},
        {u"2nd item", {u"2ND ITEM", u"2nd item", u"2nd Item", u"2ndItem", u"2nd_item", u"2nd-item"}},
        {u"__hello world ", {u"__HELLO WORLD ", u"__hello world ", u"__Hello World ", u"helloWorld", u"hello_world",
                              u"hello-world"}},
        {u"one\ntwo", {u"ONE\nTWO", u"one\ntwo", u"One\nTwo", u"oneTwo", u"one_two", u"one-two"}},
        {u"one\r\ntwo", {u"ONE\r\nTWO", u"one\r\ntwo", u"One\r\ntwo", u"one\rTwo", u"one\r_two", u"one\r-two"}},
        {u"Hello, World!", {u"HELLO, WORLD!", u"hello, world!", u"Hello, World!", u"hello,World!", u"hello,_world!",
                             u"hello,-world!"}},
        {u"(hello) world", {u"(HELLO) WORLD", u"(hello) world", u"(hello) World", u"(hello)World", u"(hello)_world",
                             u"(hello)-world"}},
        {u"JSONParser McDonald", {u"JSONPARSER MCDONALD", u"jsonparser mcdonald", u"Jsonparser Mcdonald",
                                  u"jsonparserMcdonald", u"jsonparser_mcdonald", u"jsonparser-mcdonald"}},
        {u"a\u00A0b.c/d", {u"A\u00A0B.C/D", u"a\u00A0b.c/d", u"A\u00A0b.c/d", u"a\u00A0b.c/d", u"a\u00A0b.c/d",
                           u"a\u00A0b.c/d"}},
    };
    for (const Case& c : cases) {
        std::vector<QString> expected;
        for (const char16_t* e : c.expected)
            expected.push_back(u(e));
        // The input is streamed with a failure, so the failing row can be identified.
        EXPECT_EQ(allVariants(u(c.text)), expected) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(CaseConversion, CharactersNotCodePointsTakeTheCapital)
{
    // A decomposed accented letter, a flag and a mark after a separator stay whole characters.
    EXPECT_EQ(titleCase(u"e\u0301cole \u00DFa ijk"), u"E\u0301cole SSa Ijk");
    // camelCase lowercases the first word and capitalizes the second word's first letter together
    // with its combining mark.
    EXPECT_EQ(camelCase(u"x e\u0301t\u00E9"), u"xE\u0301t\u00E9");
    // The flag is the word's first character and has no capital, so the x after it stays
    // lowercase: only the first character is capitalized, not the first letter.
    EXPECT_EQ(titleCase(u"\U0001F1E9\U0001F1EAx y"), u"\U0001F1E9\U0001F1EAx Y");
    // Every letter after the first is lowercased one by one to the same small form, with no
    // special form at the end of a word.
    EXPECT_EQ(titleCase(u"\u0399\u03a3 \u03a3\u03a3"), u"\u0399\u03c3 \u03a3\u03c3");
    // An uppercase mapping that yields two characters is used whole, so the second word becomes
    // one code unit longer.
    EXPECT_EQ(camelCase(u"foo \u0149x"), u"foo\u02BCNx");
}
