/*
 * Tests inline Markdown parsing, which yields plain visible text plus runs that carry style flags
 * and an optional link index into a list of targets. The render helper wraps each run back in
 * markers so expected values read like marked-up text. Each InlineCase compares the rendered form
 * and the link list, then checks that the runs tile the text from start to end. Further tests feed
 * very long contrived input through inlineText and check which addresses isOpenableLink accepts.
 */
#include "tools/data/engine/MarkdownInline.h"

#include <gtest/gtest.h>

namespace {

using namespace Markdown;

// The formatted text written back with markers, so a case reads at a glance: strong «**…**»,
// emphasis «_…_», strikethrough «~…~», code «`…`», a link «[…](n)» with its index.
QString render(const InlineText& t)
{
    // Markers wrap each run on its own, with code innermost and the link outermost, so a span
    // split into several runs shows several wrapped pieces: "*a **b** c*" renders as "_a _**_b_**_
    // c_".
    QString out;
    for (const InlineRun& run : t.runs) {
        QString piece = t.text.mid(run.start, run.length);
        if (run.styles & InlineStyle::code)
            piece = '`' + piece + '`';
        if (run.styles & InlineStyle::strikethrough)
            piece = '~' + piece + '~';
        if (run.styles & InlineStyle::emphasis)
            piece = '_' + piece + '_';
        if (run.styles & InlineStyle::strong)
            piece = "**" + piece + "**";
        if (run.link >= 0)
            piece = '[' + piece + "](" + QString::number(run.link) + ')';
        out += piece;
    }
    return out;
}

// links lists the expected targets in order, as stored after parsing; an autolink to an email
// address gains a "mailto:" prefix.
struct InlineCase {
    const char* label;
    QString source;
    QString rendered;
    QStringList links;
};

class ParseInline : public ::testing::TestWithParam<InlineCase> {};

TEST_P(ParseInline, Formats)
{
    // parseInline may give no value; every case here is required to parse.
    const std::optional<InlineText> parsed = parseInline(GetParam().source);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(render(*parsed), GetParam().rendered);
    EXPECT_EQ(parsed->links, GetParam().links);
    // Runs must start where the previous one ended and together span the whole visible text, with
    // no gap or overlap.
    qsizetype covered = 0;
    for (const InlineRun& run : parsed->runs) {
        EXPECT_EQ(run.start, covered);
        covered += run.length;
    }
    EXPECT_EQ(covered, parsed->text.size());
}

// Examples worth tracing: "&#0;" becomes U+FFFD while an unknown named reference stays as typed;
// "~~~three~~~" is left alone; "[c]()" is a link with an empty target.
INSTANTIATE_TEST_SUITE_P(
    Markdown, ParseInline,
    ::testing::Values(
        InlineCase{"plain", "just text", "just text", {}},
        InlineCase{"emphasisAndStrong", "a *b* __c__ ***d***", "a _b_ **c** **_d_**", {}},
        InlineCase{"nestedEmphasis", "*a **b** c*", "_a _**_b_**_ c_", {}},
        InlineCase{"intrawordUnderscoreIsText", "snake_case_name and 2*3*4", "snake_case_name and 2_3_4", {}},
        InlineCase{"unmatchedDelimitersStay", "**a * b", "**a * b", {}},
        InlineCase{"ruleOfThree", "*a**b*", "_a**b_", {}},
        InlineCase{"strikethrough", "~~gone~~ and ~one~ but ~~~three~~~", "~gone~ and ~one~ but ~~~three~~~", {}},
        InlineCase{"codeSpans", "`a*b*` and `` x`y `` and ` `", "`a*b*` and `x`y` and ` `", {}},
        InlineCase{"unclosedBackticksAreText", "``a` b", "``a` b", {}},
        InlineCase{"escapes", "\\*not\\* \\\\ \\a", "*not* \\ \\a", {}},
        InlineCase{"references", "&amp; &lt;b&gt; &#65;&#x42; &unknown; &#0;", "& <b> AB &unknown; \uFFFD", {}},
        InlineCase{"htmlIsText", "<b>bold</b>", "<b>bold</b>", {}},
        InlineCase{"link", "see [the *site*](https://example.com \"Title\")!",
                   "see [the ](0)[_site_](0)!", {"https://example.com"}},
        InlineCase{"linkAddressEscapesAndParentheses", "[a](<x y> ) [b](f(1)\\)) [c]()",
                   "[a](0) [b](1) [c](2)", {"x y", "f(1))", ""}},
        InlineCase{"notALink", "[a] (b) [c](d e f) [unclosed](x", "[a] (b) [c](d e f) [unclosed](x", {}},
        InlineCase{"noLinkInsideALink", "[a [b](c) d](e)", "[a [b](0) d](e)", {"c"}},
        InlineCase{"imageShowsItsDescription", "![an *icon*](i.png) [x](y)", "an _icon_ [x](0)", {"y"}},
        InlineCase{"autolinks", "<https://a.b/c?d> <me@host.org> <not a link>",
                   "[https://a.b/c?d](0) [me@host.org](1) <not a link>", {"https://a.b/c?d", "mailto:me@host.org"}},
        InlineCase{"blockSyntaxIsText", "- # > 1. text", "- # > 1. text", {}},
        InlineCase{"codeSpanWinsOverLink", "[a `](b)`", "[a `](b)`", {}}),
    [](const auto& info) { return std::string(info.param.label); });

// Uses inlineText rather than parseInline, so it always has a result: the parsed text, or the
// source itself when parsing gives up.
TEST(MarkdownInline, ContrivedInputStaysLinearOrFallsBackToPlainText)
{
    const QStringList sources = {
        QString(100000, u'['),
        QStringLiteral("*a_").repeated(40000),
        QStringLiteral("[a](").repeated(30000),
        QStringLiteral("](x \"").repeated(30000),
        QStringLiteral("`").repeated(1000) + QStringLiteral("a``").repeated(20000),
        QStringLiteral("**_~").repeated(30000) + QStringLiteral("~_**").repeated(30000),
        QStringLiteral("<a:").repeated(30000),
    };
    // How the time grows with such input is measured in bench/DataMarkupBench.cpp.
    for (const QString& source : sources) {
        // Each source is tens of thousands of repeats of marker characters; only a non-empty
        // result is checked here.
        const InlineText text = inlineText(source);
        // The visible characters are never fewer than the source's minus its markers; the fallback
        // shows the source itself.
        EXPECT_FALSE(text.text.isEmpty()) << source.left(20).toStdString();
    }
}

TEST(MarkdownInline, OnlyWebAndMailAddressesOpen)
{
    for (const char* address : {"https://example.com/a", "http://x.org", "HTTPS://EXAMPLE.COM", "mailto:me@host.org"})
        EXPECT_TRUE(isOpenableLink(QString::fromUtf8(address))) << address;
    for (const char* address : {"", "file:///etc/passwd", "javascript:alert(1)", "relative/page.html", "https://",
                                "ftp://host/file", "data:text/html,<b>x</b>", "mailto:"})
        EXPECT_FALSE(isOpenableLink(QString::fromUtf8(address))) << address;
}

}  // namespace
