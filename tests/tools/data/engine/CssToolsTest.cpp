/*
 * Checks the CSS minifier and prettifier against a table of inputs, with each input run through
 * both transforms. Separate tests cover deep nesting, private-use characters in the input, and the
 * size summary and mode labels. The table fixes how strings and url(...) pieces are handled: their
 * contents stay as typed. Comments outside strings are dropped, and a comment between two values
 * becomes one space. Expected outputs record the exact line breaks, the four-space indentation and
 * the blank lines the prettifier leaves.
 */
#include "tools/data/engine/CssTools.h"

#include <gtest/gtest.h>

namespace {

using CssTools::CSSMode;

// One table row holds a label used as the generated test name, the input, and the exact text
// expected from each transform.
struct CssCase {
    const char* label;
    QString input;
    QString minified;
    QString prettified;
};

class CssTransform : public ::testing::TestWithParam<CssCase> {};

// Each row checks minify and prettify on the same input independently. toStdString makes gtest
// print both texts readably when they differ.
TEST_P(CssTransform, MinifiesAndPrettifies)
{
    EXPECT_EQ(CssTools::minify(GetParam().input).toStdString(), GetParam().minified.toStdString());
    EXPECT_EQ(CssTools::prettify(GetParam().input).toStdString(), GetParam().prettified.toStdString());
}

// The last argument names each instance after its row label, so labels must be unique and valid in
// a test name. Broken inputs such as extra closing braces, unclosed strings or unclosed comments
// still expect output, not a failure.
INSTANTIATE_TEST_SUITE_P(
    Css, CssTransform,
    ::testing::Values(
        CssCase{"twoRules", "a { color : red ; }\n\nb{x:y}", "a{color:red;}\nb{x:y}",
                "a {\n    color:red;\n\n}\n\n\nb {\n    x:y\n}"},
        CssCase{"nestedBlocks", "@media screen{a{color:red}}", "@media screen{a{color:red}\n}",
                "@media screen {\n    a {\n        color:red\n}\n\n    \n\n}"},
        CssCase{"moreClosingThanOpening", "}}a{b:c}", "}\n}\na{b:c}", "}\n\n\n\n}\n\n\na {\n    b:c\n}"},
        CssCase{"stringKeepsItsSpaces", "p{content : 'a ; b'}", "p{content:'a ; b'}", "p {\n    content:'a ; b'\n}"},
        CssCase{"escapedQuoteKeepsStringOpen", "p{content:\"a\\\" { b\"}", "p{content:\"a\\\" { b\"}",
                "p {\n    content:\"a\\\" { b\"\n}"},
        CssCase{"unclosedStringRunsToTheEnd", "p{content:'a  {  b", "p{content:'a  {  b", "p {\n    content:'a  {  b"},
        // The url piece ends after «url('a)»; the apostrophe after «b» opens a string that runs to the end.
        CssCase{"urlEndsAtFirstParenthesis", "a{b:url('a)b') }", "a{b:url('a)b') }", "a {\n    b:url('a)b') }"},
        CssCase{"urlInCapitalsIsNotProtected", "a{b:URL( x y )}", "a{b:URL( x y )}", "a {\n    b:URL( x y )\n}"},
        CssCase{"colonAfterParenthesisKeepsSpaces", "a:not(.b) :hover{c : d}", "a:not(.b) :hover{c:d}",
                "a:not(.b) :hover {\n    c:d\n}"},
        // Braces and semicolons inside strings and url(...) stay on their line.
        CssCase{"dataAddressStaysOnOneLine", "a{background:url(data:image/png;base64,AA==);content:\"{;}\"}",
                "a{background:url(data:image/png;base64,AA==);content:\"{;}\"}",
                "a {\n    background:url(data:image/png;base64,AA==);\n    content:\"{;}\"\n}"},
        // Quotes inside a comment mean nothing: only the comment goes.
        CssCase{"apostropheInComment", "/* don't */ a{b:c} /* it's */ d{e:f}", "a{b:c}\nd{e:f}",
                "a {\n    b:c\n}\n\n\nd {\n    e:f\n}"},
        CssCase{"commentInsideStringStays", "a{content:'/* x */'}", "a{content:'/* x */'}",
                "a {\n    content:'/* x */'\n}"},
        CssCase{"commentBetweenValuesKeepsThemApart", "a{margin:1px/**/2px;b:c/**/;d:e/*x*/f}",
                "a{margin:1px 2px;b:c;d:e f}", "a {\n    margin:1px 2px;\n    b:c;\n    d:e f\n}"},
        CssCase{"commentBetweenSelectorPartsLeavesNoSpace", "a/**/.b{c:d}", "a.b{c:d}", "a.b {\n    c:d\n}"},
        CssCase{"unclosedCommentRunsToTheEnd", "a{b:c} /* d{e:f}", "a{b:c}", "a {\n    b:c\n}"},
        CssCase{"placeholderLikeTextIsText", "a{b:__CSS_0__;c:'x'}", "a{b:__CSS_0__;c:'x'}",
                "a {\n    b:__CSS_0__;\n    c:'x'\n}"},
        CssCase{"onlyWhiteSpace", " \n\t ", "", ""},
        CssCase{"onlyComments", "/* a */ /* b */", "", ""},
        CssCase{"empty", "", "", ""}),
    [](const auto& info) { return std::string(info.param.label); });

// A thousand open braces with no closing ones are followed by one declaration. The declaration
// must be indented by exactly maxIndentLevels times four spaces, so indentation stops growing at
// that cap while the nesting depth keeps counting.
TEST(CssTools, DeepNestingStopsIndentingButKeepsCounting)
{
    QString input;
    for (int i = 0; i < 1000; ++i)
        input += QStringLiteral("a{");
    input += QStringLiteral("b:c");
    const QString pretty = CssTools::prettify(input);
    const qsizetype deepest = pretty.lastIndexOf(QStringLiteral("b:c"));
    ASSERT_GT(deepest, 0);
    // The slice is the newline plus the indentation just before b:c. If maxIndentLevels were 10,
    // it would be 41 characters starting 41 before deepest.
    EXPECT_EQ(pretty.sliced(deepest - 1 - CssTools::maxIndentLevels * 4, CssTools::maxIndentLevels * 4 + 1),
              '\n' + QString(CssTools::maxIndentLevels * 4, ' '));
}

// After a string, the input holds every code point from U+E000 to U+F8FF. These must come out
// unchanged: the string keeps its two spaces and U+E000, and the rule is followed by a newline
// before the run begins. The spaces around the colon after U+F8FF shrink to one on each side.
TEST(CssTools, PrivateUseCharactersInTheInputStayAsTyped)
{
    QString input = QStringLiteral("a{content:'\uE000  x'}");
    for (char16_t c = 0xE000; c <= 0xF8FF; ++c)
        input += QChar(c);
    input += QStringLiteral("  :  b");
    const QString out = CssTools::minify(input);
    EXPECT_TRUE(out.startsWith("a{content:'\uE000  x'}\n\uE000\uE001"));
    EXPECT_TRUE(out.endsWith("\uF8FF : b"));
}

// sizeSummary gives the plain title "Output" when the result is empty, even if the input held a
// comment. Otherwise it shows both sizes with an arrow. Prettify mode adds "(Formatted)", and
// minify mode adds the saving only when the output is smaller.
TEST(CssTools, SizeSummary)
{
    EXPECT_EQ(CssTools::sizeSummary(u"", u"", CSSMode::minify), "Output");
    EXPECT_EQ(CssTools::sizeSummary(u"/* x */", u"", CSSMode::minify), "Output");
    EXPECT_EQ(CssTools::sizeSummary(u"a{x:y}", u"a{x:y}", CSSMode::minify), u"6 B \u2192 6 B");
    EXPECT_EQ(CssTools::sizeSummary(u"a{x:y}", u"a {\n    x:y\n}", CSSMode::prettify),
              u"6 B \u2192 13 B  (Formatted)");
    // A saving of 66.6 per cent shows as 66; sizes are UTF-8 bytes.
    EXPECT_EQ(CssTools::sizeSummary(u"aaaaaaaaa", u"aaa", CSSMode::minify), u"9 B \u2192 3 B  (66% smaller)");
    // The é takes two UTF-8 bytes, so the input is 10 bytes and the output 9. One byte saved out
    // of ten shows as 10%.
    EXPECT_EQ(CssTools::sizeSummary(u"a{b:'\u00E9'} ", u"a{b:'\u00E9'}", CSSMode::minify), u"10 B \u2192 9 B  (10% smaller)");
    EXPECT_EQ(CssTools::output(u"", CSSMode::prettify), "");
    EXPECT_EQ(CssTools::modeTitle(CSSMode::minify), "Minify");
    EXPECT_EQ(CssTools::modeTitle(CSSMode::prettify), "Prettify");
}

}  // namespace
