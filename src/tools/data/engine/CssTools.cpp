/*
 * Minifies or prettifies CSS text. Quoted strings and url(...) references are first swapped for
 * placeholders carrying a marker character, and comments are dropped or turned into a space.
 * Whitespace is then collapsed, the spaces around ; { } , and colons after word characters are
 * removed, and a line break is put after each }. `minify` puts the pieces back at once. `prettify`
 * first rebuilds indentation by scanning the placeholder text for braces and semicolons.
 * `sizeSummary` compares UTF-8 byte sizes of input and output.
 */
#include "tools/data/engine/CssTools.h"

#include "common/Numbers.h"
#include "common/Unicode.h"
#include "tools/data/engine/IcuRegex.h"
#include "tools/data/engine/Utf8Size.h"

#include <algorithm>
#include <array>

namespace CssTools {

namespace {

// Characters that run together into one word (an identifier, a number with its unit).
bool joinsWord(char16_t c, char16_t marker)
{
    // Non-ASCII counts as a word character except for the placeholder marker.
    if (c >= 0x80)
        return c != marker;
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '\\';
}

// Each whitespace run becomes one space, and leading and trailing runs vanish. For example, "  a
// \n b  " becomes "a b".
QString collapseWhiteSpace(QStringView text)
{
    QString out;
    out.reserve(text.size());
    bool pendingSpace = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const char32_t c = unicode::codePointAt(text, i);
        const qsizetype width = unicode::codeUnitCount(c);
        if (unicode::isWhiteSpace(c)) {
            pendingSpace = !out.isEmpty();
        } else {
            if (pendingSpace)
                out += u' ';
            pendingSpace = false;
            out += text.sliced(i, width);
        }
        i += width;
    }
    return out;
}

// Applied in this order, each rule removes whitespace on both sides of its character. For example,
// "a , b {" becomes "a,b{".
constexpr std::array<RewriteRule, 4> kPunctuationRules{{
    {u"\\s*;\\s*", u";"},
    {u"\\s*\\{\\s*", u"{"},
    {u"\\s*\\}\\s*", u"}"},
    {u"\\s*,\\s*", u","},
}};

const RewriteChain& punctuationRules()
{
    // Compiled once on first use and shared by every call.
    static const RewriteChain compiled{kPunctuationRules};
    return compiled;
}

// Steps up to, not including, putting the pieces back: the working text still holds the placeholders.
Protected minifiedWithPlaceholders(QStringView input)
{
    Protected result = protectPieces(input);
    QString text = punctuationRules().apply(collapseWhiteSpace(result.text));

    // Spaces around a colon go where a word character stands before them; a placeholder counts, as
    // the protected piece it stands for ends a word.
    const IcuRegex colon(QStringLiteral("(?<=[a-zA-Z0-9_\\-\\x{%1}])\\s*:\\s*")
                             .arg(unsigned(result.pieces.marker()), 4, 16, QLatin1Char('0')));
    text = colon.replaceAll(text, u":");

    // A break after every } puts each rule of the minified output on its own line; trimming
    // removes the final one.
    text.replace(u'}', QStringLiteral("}\n"));
    result.text = unicode::trimWhiteSpace(text).toString();
    return result;
}

void appendIndent(QString& out, int depth)
{
    // Four spaces per level, capped at `maxIndentLevels`, so deep nesting stops indenting further.
    out.append(QString(std::min(depth, maxIndentLevels) * 4, u' '));
}

}  // namespace

QString modeTitle(CSSMode mode)
{
    return mode == CSSMode::minify ? QStringLiteral("Minify") : QStringLiteral("Prettify");
}

Protected protectPieces(QStringView input)
{
    Protected result{QString(), SetAsidePieces(input)};
    const char16_t marker = result.pieces.marker();
    const qsizetype n = input.size();
    result.text = result.pieces.protect([&](qsizetype i, char16_t previous) {
        const char16_t c = input[i].unicode();
        SetAsidePieces::Run run;
        // A string runs to its matching quote, or to the end if unclosed. A backslash skips the
        // whole next code point, so an escaped quote or a surrogate pair never ends the run early.
        if (c == '"' || c == '\'') {
            qsizetype j = i + 1;
            while (j < n) {
                const char16_t d = input[j].unicode();
                if (d == '\\' && j + 1 < n) {
                    j += 1 + unicode::codeUnitCount(unicode::codePointAt(input, j + 1));
                    continue;
                }
                ++j;
                if (d == c)
                    break;
            }
            run.end = j;
        } else if (c == 'u' && input.sliced(i).startsWith(u"url(")) {
            const qsizetype close = input.indexOf(u')', i + 4);
            run.end = close < 0 ? n : close + 1;
        } else if (c == '/' && i + 1 < n && input[i + 1] == u'*') {
            const qsizetype close = input.indexOf(u"*/", i + 2);
            run.end = close < 0 ? n : close + 2;
            run.setAside = false;
            const bool wordAfter = run.end < n && joinsWord(input[run.end].unicode(), marker);
            if (previous && joinsWord(previous, marker) && wordAfter)
                run.replacement = u" ";
        }
        return run;
    });
    return result;
}

QString minify(QStringView input)
{
    const Protected minified = minifiedWithPlaceholders(input);
    return minified.pieces.restore(minified.text);
}

QString prettify(QStringView input)
{
    // The scan runs over the placeholders, so braces and semicolons inside strings and url(...)
    // references (a "data:image/png;base64,…" address) stay where they are.
    const Protected minified = minifiedWithPlaceholders(input);
    const QString& text = minified.text;
    QString out;
    out.reserve(text.size() * 2);
    int depth = 0;
    // Builds indentation from scratch. For example, "a{b:c;}" becomes "a {\n    b:c;\n}\n\n", and
    // a nested block indents four spaces per level.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '{':
            out += QStringLiteral(" {\n");
            ++depth;
            appendIndent(out, depth);
            break;
        case '}': {
            qsizetype end = out.size();
            // Removes the indent that the last `{` or `;` added before writing the closing brace.
            while (end > 0 && unicode::isHorizontalWhiteSpace(out[end - 1].unicode()))
                --end;
            out.truncate(end);
            qsizetype start = 0;
            while (start < out.size() && unicode::isHorizontalWhiteSpace(out[start].unicode()))
                ++start;
            // Also strips horizontal whitespace from the very start of the output, which matters
            // only while the output begins with spaces.
            out.remove(0, start);
            out += QStringLiteral("\n}\n\n");
            // A stray `}` cannot push the depth below zero.
            depth = std::max(0, depth - 1);
            if (depth > 0)
                appendIndent(out, depth);
            break;
        }
        case ';':
            out += QStringLiteral(";\n");
            appendIndent(out, depth);
            break;
        default:
            out += c;
        }
    }
    return minified.pieces.restore(unicode::trimWhiteSpace(out));
}

QString output(QStringView input, CSSMode mode)
{
    // Empty input gives empty output without running either pipeline.
    if (input.isEmpty())
        return QString();
    return mode == CSSMode::prettify ? prettify(input) : minify(input);
}

QString sizeSummary(QStringView input, QStringView output, CSSMode mode)
{
    const std::int64_t in = utf8ByteCount(input);
    const std::int64_t out = utf8ByteCount(output);
    // With an empty input or output there is nothing to compare, so only the plain title shows.
    if (in == 0 || output.isEmpty())
        return QStringLiteral("Output");
    const QString sizes = QString::number(in) + QStringLiteral(" B \u2192 ") + QString::number(out) + QStringLiteral(" B");
    if (mode == CSSMode::prettify)
        return sizes + QStringLiteral("  (Formatted)");
    if (out < in) {
        // For example, 200 B in and 150 B out gives (200 − 150) / 200 × 100 = 25, shown as "(25%
        // smaller)". An output no smaller than the input shows only the sizes.
        const double saving = double(in - out) / double(in) * 100.0;
        return sizes + numbers::format("  (%lld%% smaller)", static_cast<long long>(numbers::toInt64(saving).value_or(0)));
    }
    return sizes;
}

}  // namespace CssTools
