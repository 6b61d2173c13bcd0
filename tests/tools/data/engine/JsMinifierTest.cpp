/*
 * Checks a JavaScript minifier three ways: fixed pairs of source and expected output, the token
 * split that minifying builds on, and the text helpers that report sizes and savings. A last test
 * writes sample programs to a temporary folder, once as typed and once minified, and runs both
 * copies with node, which must print the same. Each MinifyCase feeds the parameterized
 * GivesTheMinifiedText, and its label becomes the test name. The node test is skipped when no node
 * executable is found on the path.
 */
#include "tools/data/engine/JsMinifier.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using JsMinifier::minify;
using TokenKind = JsMinifier::Token::Kind;

// One minifier expectation; label becomes part of the gtest test name, so it must stay a plain
// identifier and be unique across the list.
struct MinifyCase {
    const char* label;
    QString source;
    QString minified;
};

class Minify : public ::testing::TestWithParam<MinifyCase> {};

TEST_P(Minify, GivesTheMinifiedText)
{
    // Both sides are turned into std::string so a mismatch is printed as readable text.
    EXPECT_EQ(minify(GetParam().source).toStdString(), GetParam().minified.toStdString());
}

// The cases pin where whitespace and line breaks may go; for example crLfLineEndings turns "a //
// c\r\nb\r\n\r\nc" into "a\nb\nc": the comment and its space vanish, CR LF becomes LF and the
// blank line collapses into one break.
INSTANTIATE_TEST_SUITE_P(
    Js, Minify,
    ::testing::Values(
        MinifyCase{"lineComment", "a\n// c\nb", "a\nb"},
        MinifyCase{"blockComment", "a /* c */ b", "a b"},
        MinifyCase{"statements", "var x = 1;  // one\nvar y = 2;", "var x=1;var y=2;"},
        MinifyCase{"block", "if (a) {\n  b();\n}", "if(a){b();}"},
        MinifyCase{"lineBreakBetweenStatementsStays", "let s = 'a b'\nlet t = 2", "let s='a b'\nlet t=2"},
        MinifyCase{"divisions", "x = a / b / c", "x=a/b/c"},
        MinifyCase{"regexAfterParenthesis", "x = y.replace(/ +/g, '')", "x=y.replace(/ +/g,'')"},
        MinifyCase{"regexAfterReturn", "return /ab+c/i.test(s)", "return/ab+c/i.test(s)"},
        MinifyCase{"onlyAComment", "/* nothing */\n// here", ""},
        MinifyCase{"commentMarkersInString", "s = 'a//b /*c*/'", "s='a//b /*c*/'"},
        MinifyCase{"templateKeepsItsText", "x = `a\n  ;{ b ${ {c: '}'}.c } `;\ny", "x=`a\n  ;{ b ${ {c: '}'}.c } `;y"},
        MinifyCase{"nestedTemplate", "x = `a ${ `b ${ c }  d` }  e` + 1", "x=`a ${ `b ${ c }  d` }  e`+1"},
        MinifyCase{"slashInsideClass", "x = /[/]/g ;", "x=/[/]/g;"},
        MinifyCase{"slashAfterStringDivides", "x = 'a' / 2", "x='a'/2"},
        MinifyCase{"nonBreakingSpaceStays", "a\u00A0= 1", "a\u00A0=1"},
        MinifyCase{"crLfLineEndings", "a // c\r\nb\r\n\r\nc", "a\nb\nc"},
        MinifyCase{"plusPlusAndMinusMinus", "a + +b - -c + ++d", "a+ +b- -c+ ++d"},
        // Line breaks that end a statement the program relies on.
        MinifyCase{"returnBeforeLineBreak", "return\n{ a: 1 }", "return\n{a:1}"},
        MinifyCase{"incrementStartsALine", "a\n++b\nc\n--d", "a\n++b\nc\n--d"},
        MinifyCase{"closingBraceBeforeParenthesis", "function f() {}\n(g)()\n}\n.x", "function f(){}\n(g)()}.x"},
        MinifyCase{"blockCommentWithLineBreak", "a /* one\n two */ b", "a\nb"},
        MinifyCase{"braceAfterANameStartsABlock", "let v = a\n{ b() }\nif (c)\n{ d() }", "let v=a\n{b()}\nif(c){d()}"},
        MinifyCase{"numberBeforeDot", "1 .toString() + 2\n.5", "1 .toString()+2\n.5"},
        MinifyCase{"regexFlagsAndNames", "/a/ instanceof RegExp, /b/g in x", "/a/ instanceof RegExp,/b/g in x"},
        MinifyCase{"slashSpaceSlash", "x = a / /b/.source.length", "x=a/ /b/.source.length"},
        MinifyCase{"regexAfterIfCondition", "if (x) / a b /.test(s)", "if(x)/ a b /.test(s)"},
        MinifyCase{"divisionAfterIncrement", "n++ / 2; s = \" / x  y \"", "n++/2;s=\" / x  y \""},
        MinifyCase{"regexAfterElse", "if (a) b(); else / x /.test(c)", "if(a)b();else/ x /.test(c)"},
        MinifyCase{"slashCrossingALineIsDivision", "x = {} / 2\nz = 3 / 4", "x={}/2\nz=3/4"},
        MinifyCase{"keywordAsPropertyDivides", "x = o.return / 2 / 3", "x=o.return/2/3"},
        MinifyCase{"lineCommentEndsAtLineSeparator", "a // c\u2028b = 1", "a\u2028b=1"},
        MinifyCase{"unicodeEscapesInNames", "var \\u{61} in x, \\u0062 of y", "var \\u{61} in x,\\u0062 of y"},
        MinifyCase{"hashbang", "#!/usr/bin/env  node\nx = 1", "#!/usr/bin/env  node\nx=1"},
        MinifyCase{"hashbangLineBreakStays", "#!node\n;x", "#!node\n;x"},
        MinifyCase{"unclosedLiteralsKeepTheRest", "x = 'abc   ", "x='abc   "},
        MinifyCase{"combiningMarkAfterQuoteStaysInString", "x = '\u0301  a'", "x='\u0301  a'"}),
    [](const auto& info) { return std::string(info.param.label); });

// Tokens hold their text as typed, except that a comment is dropped: the final code token is "
// \nb", so a space stands where "// c" was and the line break after it stays.
TEST(JsMinifier, TokensSplitCodeFromLiterals)
{
    const std::vector<JsMinifier::Token> tokens = JsMinifier::tokenize(u"a = 'x' + `y${z}` + /r/g // c\nb");
    const std::vector<JsMinifier::Token> expected{
        {TokenKind::code, "a = "},    {TokenKind::string, "'x'"},  {TokenKind::code, " + "},
        {TokenKind::templateLiteral, "`y${z}`"}, {TokenKind::code, " + "}, {TokenKind::regex, "/r/g"},
        {TokenKind::code, "  \nb"},
    };
    EXPECT_EQ(tokens, expected);
}

// Three hundred "`${ " openers are never closed; minify must still end, tidying only the code
// before the first backtick.
TEST(JsMinifier, DeepTemplateNestingKeepsTheRestAsTyped)
{
    QString source = QStringLiteral("x = ");
    for (int i = 0; i < 300; ++i)
        source += QStringLiteral("`${ ");
    source += QStringLiteral("  y");
    // "x = " is four characters, so the expected text is "x=" followed by everything from the
    // first backtick on, unchanged.
    EXPECT_EQ(minify(source), QStringLiteral("x=") + source.sliced(4));
}

TEST(JsMinifier, Statistics)
{
    // byteCount counts UTF-8 bytes: é takes 2, and the emoji, two UTF-16 units, takes 4.
    EXPECT_EQ(JsMinifier::byteCount(u"\u00E9"), 2);
    EXPECT_EQ(JsMinifier::byteCount(u"\U0001F600"), 4);
    EXPECT_EQ(JsMinifier::savingsText(0, 0, true), "Minified output");
    // 220 bytes down to 120 saves 100, and 100 / 220 = 45.45%, shown to one decimal as 45.5%.
    EXPECT_EQ(JsMinifier::savingsText(220, 120, false), "120 bytes (45.5% smaller)");
    EXPECT_EQ(JsMinifier::savingsText(3, 3, false), "0 bytes saved");
    EXPECT_EQ(JsMinifier::originalBytesText(220), "220 bytes original");
    EXPECT_EQ(JsMinifier::minifiedBytesText(0), "0 bytes minified");
    EXPECT_EQ(JsMinifier::smallerText(*JsMinifier::saving(12, 0)), "100.0% smaller");
    // With a zero-byte original there is no saving to report, so no percentage is divided out.
    EXPECT_FALSE(JsMinifier::saving(0, 0));
}

// Programs that print what they compute: each is run as typed and minified, and must print the same.
const char* const kPrograms[] = {
    // Statements without semicolons, return and yield before a line break, ++ and -- lines.
    R"js(function f() {
  return
  {
    a: 1
  }
}
console.log(f())
let a = 1
let b = a
++b
console.log(a, b)
let c = 5
c
--a
console.log(a, c)
function g() { for (let i = 0; i < 3; i++) { if (i == 1) continue
  console.log('i', i) } }
g()
const h = function* () { yield
  1 }
console.log([...h()])
function p() { return 1 }
(function () { console.log('iife', p()) })()
)js",
    // Regular expressions and divisions.
    R"js(const s = 'a  b   c'
const x = 10, y = 2, z = 5
console.log(x / y / z)
console.log(s.replace(/ +/g, '-'))
let n = 1
n++ / 2
console.log(n)
if (true) / a b /.test('x a b x') && console.log('regex after if')
console.log(/[/]/g.source, /a\/b/.source, "4" / 2, `6` / 3)
const re = /x/ ; console.log(re instanceof RegExp, /a/ instanceof RegExp)
function t(v) { return /ab+c/i.test(v) }
console.log(t('xABBC'))
const q = (1) / 2
console.log(q, 1 .toString(), 1
.toString(), 2 / /2/.source.length)
const o = { return: 8 }
console.log(o.return / 2 / 2)
)js",
    // Template and string literals.
    R"js(const name = 'x'
const t1 = `a  ${name}  b
  line2 ${ {k: 'v}'}.k } ${`inner ${ name + '}' }  `}`
console.log(t1)
console.log('a//b /*c*/', "d\"  e", 'f\'  g', `x` + `y`)
)js",
    // Comments, arrows, object literals, chains, unicode escapes.
    R"js(const add = (a, b) => a + b
const obj = { a: 1, 'b c': 2,
  f() { return this.a } }
/* block
comment */ const k = add(1, 2)
console.log(k, obj.f(), obj['b c']) // trailing
const arr = [1, 2, 3]
  .map(v => v * 2)
  .filter(v => v > 2)
console.log(arr)
const w = 1
;[1, 2].forEach(v => console.log(v))
const m = a => ({ v: a })
console.log(m(3).v, - -1, + +1, 1 - -1, 1 + +1)
var \u0061bc = 5
console.log(abc)
let v = w
{ console.log('block', v) }
)js",
};

// Tries "node" and then "nodejs" on the executable path; an empty string means neither was found.
QString findNode()
{
    for (const char* name : {"node", "nodejs"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

// Returns standard output, then standard error, then "exit" and the exit code in one array, so
// comparing two runs also compares errors and exit status.
QByteArray runNode(const QString& node, const QString& path)
{
    QProcess process;
    process.start(node, {path});
    // A run that outlasts testing_support::hangMs is reported as a failure and yields an empty
    // result.
    if (!process.waitForFinished(testing_support::hangMs)) {
        ADD_FAILURE() << "node did not finish " << path.toStdString();
        return {};
    }
    return process.readAllStandardOutput() + process.readAllStandardError() + "exit " +
           QByteArray::number(process.exitCode());
}

// Each program runs twice in node, as typed and minified, for both line-ending variants, so every
// sample yields four node runs.
TEST(JsMinifier, MinifiedProgramsPrintTheSame)
{
    const QString node = findNode();
    if (node.isEmpty())
        GTEST_SKIP() << "node is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int index = 0;
    for (const char* program : kPrograms) {
        QString source = QString::fromUtf8(program);
        // The CR LF copy checks that the minifier's handling of CR LF matches how node itself
        // reads such line endings.
        for (const QString& text : {source, QString(source).replace("\n", "\r\n")}) {
            const QString original = dir.filePath(QStringLiteral("original%1.js").arg(index));
            const QString minified = dir.filePath(QStringLiteral("minified%1.js").arg(index));
            // The index advances per variant, so each variant gets its own pair of file names and
            // nothing is overwritten.
            ++index;
            QFile a(original), b(minified);
            ASSERT_TRUE(a.open(QIODevice::WriteOnly) && b.open(QIODevice::WriteOnly));
            a.write(text.toUtf8());
            b.write(minify(text).toUtf8());
            // Files are closed before node runs so all written bytes are on disk when node reads
            // them.
            a.close();
            b.close();
            const QByteArray expected = runNode(node, original);
            // The original must exit cleanly; otherwise a sample that fails both before and after
            // minifying would pass.
            EXPECT_TRUE(expected.endsWith("exit 0")) << expected.toStdString();
            // On a mismatch the minified source is printed so the changed statement can be
            // located.
            EXPECT_EQ(runNode(node, minified).toStdString(), expected.toStdString()) << minify(text).toStdString();
        }
    }
}

}  // namespace
