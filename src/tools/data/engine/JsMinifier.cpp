#include "tools/data/engine/JsMinifier.h"

#include "common/Numbers.h"
#include "common/Unicode.h"
#include "tools/data/engine/Utf8Size.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>

namespace JsMinifier {

namespace {

using Kind = Token::Kind;

// Embedded expressions and templates inside them may nest this deep; a deeper template keeps the rest
// of the text unchanged.
constexpr std::size_t kMaxTemplateNesting = 256;

bool isBlank(char32_t c) { return c == ' ' || c == '\t'; }
bool isLineBreak(char32_t c) { return c == '\n' || c == '\r'; }
// Everything JavaScript ends a line comment or a regular expression at.
bool isLineTerminator(char32_t c) { return c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029; }
bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char32_t c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Characters that continue a name or a number, so that a space between two of them must stay. Besides
// letters, numbers, "_" and "$", this takes the combining marks and joiners a name may hold and the
// backslash of a \u escape.
bool isIdentifierChar(char32_t c)
{
    if (c < 0x80) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '_' || c == '$' || c == '\\';
    }
    if (unicode::isAlphabetic(c) || unicode::isNumeric(c) || c == 0x200C || c == 0x200D)
        return true;
    switch (u_charType(UChar32(c))) {
    case U_NON_SPACING_MARK:
    case U_COMBINING_SPACING_MARK:
    case U_CONNECTOR_PUNCTUATION:
        return true;
    default:
        return false;
    }
}

constexpr std::u16string_view kRegexOpening = u"=([{},;!&|?:+-*%^~<>";
constexpr std::u16string_view kNoBreakAfter = u";{},([";
constexpr std::u16string_view kNoBreakBefore = u"{}),];.";
bool isIn(std::u16string_view set, char32_t c) { return c < 0x80 && set.find(char16_t(c)) != std::u16string_view::npos; }

// Reserved words after which a "/" cannot be a division.
constexpr std::array<std::u16string_view, 13> kRegexKeywords{
    u"return", u"typeof", u"instanceof", u"in", u"delete", u"void", u"throw",
    u"new",    u"case",   u"yield",      u"await", u"else", u"do",
};
// Words after which a line break ends the statement.
constexpr std::array<std::u16string_view, 5> kRestrictedKeywords{u"return", u"break", u"continue", u"throw", u"yield"};
constexpr std::array<std::u16string_view, 4> kConditionKeywords{u"if", u"while", u"for", u"with"};

char32_t lastCodePoint(QStringView text, qsizetype end)
{
    if (end <= 0)
        return 0;
    const qsizetype start = end >= 2 && QChar::isLowSurrogate(text[end - 1].unicode()) &&
                                    QChar::isHighSurrogate(text[end - 2].unicode())
                                ? end - 2
                                : end - 1;
    return unicode::codePointAt(text, start);
}

// Whether text[0, end) ends with `word` as a whole word (not the end of a longer name, not a property
// after a ".").
bool endsWithWord(QStringView text, qsizetype end, std::u16string_view word)
{
    const qsizetype length = qsizetype(word.size());
    if (end < length || text.sliced(end - length, length) != QStringView(word.data(), length))
        return false;
    if (end == length)
        return true;
    const char32_t before = lastCodePoint(text, end - length);
    return !isIdentifierChar(before) && before != '.';
}

// Whether text[0, end) ends with the "}" of a \u{…} escape, which belongs to a name.
bool endsWithBracedEscape(QStringView text, qsizetype end)
{
    if (end < 5 || text[end - 1] != u'}')
        return false;
    qsizetype i = end - 2;
    int digits = 0;
    while (i >= 0 && digits <= 8 && isHexDigit(text[i].unicode())) {
        --i;
        ++digits;
    }
    return digits > 0 && i >= 2 && text[i] == u'{' && text[i - 1] == u'u' && text[i - 2] == u'\\';
}

class Tokenizer {
public:
    explicit Tokenizer(QStringView source) : m_source(source) {}

    std::vector<Token> run()
    {
        const qsizetype n = m_source.size();
        qsizetype i = 0;
        if (m_source.startsWith(u"#!")) {
            i = 2;
            while (i < n && !isLineTerminator(m_source[i].unicode()))
                ++i;
            m_tokens.push_back({Kind::hashbang, m_source.first(i).toString()});
        }
        while (i < n) {
            const char16_t c = m_source[i].unicode();
            const char16_t next = i + 1 < n ? m_source[i + 1].unicode() : 0;
            if (c == '/' && next == '*') {
                const qsizetype close = m_source.indexOf(u"*/", i + 2);
                const qsizetype end = close < 0 ? n : close + 2;
                bool holdsBreak = false;
                for (qsizetype j = i + 2; j < end && !holdsBreak; ++j)
                    holdsBreak = isLineTerminator(m_source[j].unicode());
                // A comment that holds a line break still ends a statement the way the break would.
                appendCode(holdsBreak ? u'\n' : u' ');
                i = end;
            } else if (c == '/' && next == '/') {
                qsizetype j = i + 2;
                while (j < n && !isLineTerminator(m_source[j].unicode()))
                    ++j;
                appendCode(u' ');
                i = j;
            } else if (c == '"' || c == '\'') {
                i = takeLiteral(Kind::string, i, skipString(i));
            } else if (c == '`') {
                i = takeLiteral(Kind::templateLiteral, i, skipTemplate(i));
            } else if (c == '/' && regexAllowed()) {
                const qsizetype end = skipRegex(i);
                if (end > i) {
                    i = takeLiteral(Kind::regex, i, end);
                } else {
                    appendCode(c);
                    ++i;
                }
            } else {
                appendCode(c);
                ++i;
            }
        }
        flushCode();
        return std::move(m_tokens);
    }

private:
    void appendCode(char16_t c)
    {
        if (c == '(') {
            m_parens.push_back(followsConditionKeyword());
        } else if (c == ')') {
            m_closedCondition = !m_parens.empty() && m_parens.back();
            if (!m_parens.empty())
                m_parens.pop_back();
        }
        m_code += QChar(c);
        if (!unicode::isWhiteSpace(c) || QChar::isSurrogate(c))
            m_significantEnd = m_code.size();
    }

    void flushCode()
    {
        if (!m_code.isEmpty())
            m_tokens.push_back({Kind::code, m_code});
        m_code.clear();
        m_significantEnd = 0;
    }

    qsizetype takeLiteral(Kind kind, qsizetype start, qsizetype end)
    {
        flushCode();
        m_tokens.push_back({kind, m_source.sliced(start, end - start).toString()});
        return end;
    }

    // Whether the "(" about to be added opens the condition of an if, while, for or with, after which
    // a "/" starts a regular expression rather than dividing.
    bool followsConditionKeyword() const
    {
        qsizetype end = m_code.size();
        while (end > 0 && unicode::isWhiteSpace(m_code[end - 1].unicode()))
            --end;
        for (const std::u16string_view word : kConditionKeywords) {
            if (endsWithWord(m_code, end, word))
                return true;
        }
        return false;
    }

    bool regexAllowed() const
    {
        if (m_significantEnd == 0) {
            // Right after a literal a slash divides it; at the start of the text it opens an expression.
            return m_tokens.empty() || m_tokens.back().kind == Kind::hashbang;
        }
        const char32_t last = lastCodePoint(m_code, m_significantEnd);
        if (last == ')')
            return m_closedCondition;
        if (isIn(kRegexOpening, last)) {
            // After "++" or "--" a slash divides: a regular expression cannot follow either.
            if ((last == '+' || last == '-') && m_significantEnd >= 2 && m_code[m_significantEnd - 2] == QChar(char16_t(last)))
                return false;
            return true;
        }
        for (const std::u16string_view word : kRegexKeywords) {
            if (endsWithWord(m_code, m_significantEnd, word))
                return true;
        }
        return false;
    }

    qsizetype skipString(qsizetype start) const
    {
        const QChar quote = m_source[start];
        const qsizetype n = m_source.size();
        qsizetype j = start + 1;
        while (j < n) {
            if (m_source[j] == u'\\' && j + 1 < n) {
                j += 2;
                continue;
            }
            if (m_source[j++] == quote)
                break;
        }
        return j;
    }

    // The end of the regular expression that starts at `start`, or `start` when the line ends before
    // its closing slash: no regular expression spans lines, so that slash is a division.
    qsizetype skipRegex(qsizetype start) const
    {
        const qsizetype n = m_source.size();
        qsizetype j = start + 1;
        bool inClass = false;
        while (j < n) {
            const char16_t d = m_source[j].unicode();
            if (isLineTerminator(d))
                return start;
            if (d == '\\' && j + 1 < n) {
                if (isLineTerminator(m_source[j + 1].unicode()))
                    return start;
                j += 2;
                continue;
            }
            ++j;
            if (d == '[') {
                inClass = true;
            } else if (d == ']') {
                inClass = false;
            } else if (d == '/' && !inClass) {
                while (j < n) {
                    const char32_t flag = unicode::codePointAt(m_source, j);
                    if (!unicode::isAlphabetic(flag))
                        break;
                    j += unicode::codeUnitCount(flag);
                }
                return j;
            }
        }
        return n;
    }

    // A template literal with its embedded expressions. Inside an expression, braces are counted and
    // strings, comments and nested templates are skipped whole, so a "}" or a backtick inside them
    // does not end the expression or the template.
    qsizetype skipTemplate(qsizetype start) const
    {
        const qsizetype n = m_source.size();
        std::vector<int> frames{-1};  // -1: template text; otherwise the open braces of an expression
        qsizetype j = start + 1;
        while (j < n) {
            const char16_t d = m_source[j].unicode();
            const char16_t next = j + 1 < n ? m_source[j + 1].unicode() : 0;
            int& frame = frames.back();
            if (frame < 0) {
                if (d == '\\' && j + 1 < n) {
                    j += 2;
                } else if (d == '`') {
                    ++j;
                    frames.pop_back();
                    if (frames.empty())
                        return j;
                } else if (d == '$' && next == '{') {
                    j += 2;
                    frames.push_back(0);
                } else {
                    ++j;
                }
                continue;
            }
            if (d == '{') {
                ++frame;
                ++j;
            } else if (d == '}') {
                if (frame == 0)
                    frames.pop_back();
                else
                    --frame;
                ++j;
            } else if (d == '`') {
                if (frames.size() >= kMaxTemplateNesting)
                    return n;
                frames.push_back(-1);
                ++j;
            } else if (d == '"' || d == '\'') {
                j = skipString(j);
            } else if (d == '/' && next == '/') {
                while (j < n && !isLineTerminator(m_source[j].unicode()))
                    ++j;
            } else if (d == '/' && next == '*') {
                const qsizetype close = m_source.indexOf(u"*/", j + 2);
                j = close < 0 ? n : close + 2;
            } else {
                ++j;
            }
        }
        return n;
    }

    QStringView m_source;
    std::vector<Token> m_tokens;
    QString m_code;
    qsizetype m_significantEnd = 0;  // the end of the code without its trailing white space
    std::vector<bool> m_parens;      // per open "(": whether it opened a condition
    bool m_closedCondition = false;  // whether the last ")" closed a condition
};

bool spaceNeeded(const QString& out, Kind previousKind, char32_t before, char32_t after)
{
    const bool nameBefore = isIdentifierChar(before) || (before == '}' && endsWithBracedEscape(out, out.size()));
    if (nameBefore && isIdentifierChar(after))
        return true;
    // A regular expression's closing slash followed by a name would take the name as its flags.
    if (previousKind == Kind::regex && before == '/' && isIdentifierChar(after))
        return true;
    // "+ +", "- -" and "/ /" would become an increment, a decrement or a comment; "1 .x" a number.
    if (before == after && (before == '+' || before == '-' || before == '/'))
        return true;
    if ((before == '/' && after == '*') || (before == '<' && after == '!'))
        return true;
    return isDigit(before) && after == '.';
}

bool lineBreakNeeded(const QString& out, char32_t before, char32_t after, char32_t afterNext)
{
    for (const std::u16string_view word : kRestrictedKeywords) {
        if (endsWithWord(out, out.size(), word))
            return true;
    }
    if ((after == '+' || after == '-') && afterNext == after)
        return true;
    if ((after == '.' && isDigit(afterNext)) || (isDigit(before) && after == '.'))
        return true;
    // A line starting with "{" after a name or a literal starts a block of its own.
    if (after == '{' && !isIn(kRegexOpening, before) && before != ')')
        return true;
    if (before == '}')
        return !isIn(kNoBreakBefore, after);
    return !isIn(kNoBreakAfter, before) && !isIn(kNoBreakBefore, after);
}

}  // namespace

std::vector<Token> tokenize(QStringView source)
{
    return Tokenizer(source).run();
}

QString minify(QStringView source)
{
    const std::vector<Token> tokens = tokenize(source);
    QString out;
    out.reserve(source.size());
    Kind previousKind = Kind::code;
    // A run of blanks and line breaks waits for the text after it, which decides what it becomes.
    bool separatorPending = false;
    bool separatorHasLineBreak = false;
    // Where the literals begin and end in the output: trimming the ends never cuts into one.
    qsizetype firstLiteralStart = -1;
    qsizetype lastLiteralEnd = 0;

    auto write = [&](QStringView text, Kind kind) {
        if (separatorPending && !out.isEmpty()) {
            const char32_t before = lastCodePoint(out, out.size());
            const char32_t after = unicode::codePointAt(text, 0);
            const qsizetype afterWidth = unicode::codeUnitCount(after);
            const char32_t afterNext = text.size() > afterWidth ? unicode::codePointAt(text, afterWidth) : 0;
            if (separatorHasLineBreak) {
                // The "#!" line runs to its line break, which must therefore stay.
                if (previousKind == Kind::hashbang || lineBreakNeeded(out, before, after, afterNext))
                    out += u'\n';
            } else if (spaceNeeded(out, previousKind, before, after)) {
                out += u' ';
            }
        }
        separatorPending = false;
        separatorHasLineBreak = false;
        if (kind != Kind::code && firstLiteralStart < 0)
            firstLiteralStart = out.size();
        out += text;
        if (kind != Kind::code)
            lastLiteralEnd = out.size();
        previousKind = kind;
    };

    for (const Token& token : tokens) {
        if (token.preserved()) {
            write(token.text, token.kind);
            continue;
        }
        const QStringView code = token.text;
        qsizetype i = 0;
        while (i < code.size()) {
            const char16_t c = code[i].unicode();
            if (isBlank(c) || isLineBreak(c)) {
                separatorPending = true;
                separatorHasLineBreak = separatorHasLineBreak || isLineBreak(c);
                ++i;
                continue;
            }
            qsizetype j = i + 1;
            while (j < code.size() && !isBlank(code[j].unicode()) && !isLineBreak(code[j].unicode()))
                ++j;
            write(code.sliced(i, j - i), Kind::code);
            i = j;
        }
    }

    // Other white space at either end of the code goes too.
    const qsizetype leadingLimit = firstLiteralStart < 0 ? out.size() : firstLiteralStart;
    qsizetype start = 0;
    while (start < leadingLimit) {
        const char32_t c = unicode::codePointAt(out, start);
        if (!unicode::isWhiteSpace(c))
            break;
        start += unicode::codeUnitCount(c);
    }
    qsizetype end = out.size();
    while (end > std::max(start, lastLiteralEnd)) {
        const char32_t c = lastCodePoint(out, end);
        if (!unicode::isWhiteSpace(c))
            break;
        end -= unicode::codeUnitCount(c);
    }
    return out.sliced(start, end - start);
}

std::int64_t byteCount(QStringView text)
{
    return utf8ByteCount(text);
}

std::optional<double> saving(std::int64_t inputBytes, std::int64_t outputBytes)
{
    if (inputBytes <= 0)
        return std::nullopt;
    return (1.0 - double(outputBytes) / double(inputBytes)) * 100.0;
}

QString savingsText(std::int64_t inputBytes, std::int64_t outputBytes, bool outputEmpty)
{
    if (outputEmpty)
        return QStringLiteral("Minified output");
    const std::optional<double> percent = saving(inputBytes, outputBytes);
    if (percent && *percent > 0)
        return numbers::format("%lld bytes (%.1f%% smaller)", static_cast<long long>(outputBytes), *percent);
    return QStringLiteral("0 bytes saved");
}

QString originalBytesText(std::int64_t inputBytes)
{
    return numbers::format("%lld bytes original", static_cast<long long>(inputBytes));
}

QString minifiedBytesText(std::int64_t outputBytes)
{
    return numbers::format("%lld bytes minified", static_cast<long long>(outputBytes));
}

QString smallerText(double saving)
{
    return numbers::format("%.1f%% smaller", saving);
}

}  // namespace JsMinifier
