/*
 * Reads indented YAML into JsonValue trees for the converter. The Parser constructor splits the
 * text into Line records holding the trimmed content, the count of leading spaces, whether the
 * line is significant and whether it is a dash item, and can shift every indent down by the
 * smallest significant one. run chooses a sequence or a mapping for the top level. sequenceBlock
 * and mappingBlock then walk a Lines view, recursing through block for deeper indented runs and
 * through valueText for inline values, and each stops at the first significant line shallower than
 * its own indent. within latches m_tooDeep, so every caller unwinds once the limit is passed.
 */
#include "tools/data/engine/YAMLParser.h"

#include "common/Numbers.h"
#include "common/Unicode.h"
#include "tools/data/engine/ScalarNumbers.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <vector>

namespace YAMLParser {

namespace {

QStringView trim(QStringView text) { return unicode::trimHorizontalWhiteSpace(text); }

// A lone dash, or a dash followed by a space; "-5" and "---" are not items.
bool isItem(QStringView trimmed) { return trimmed == u"-" || trimmed.startsWith(u"- "); }

// A mapping whose later equal key replaces the earlier value in place. Most mappings are small:
// they are searched member by member, and only large ones get an index.
class MappingBuilder {
public:
    // A repeated key keeps its first position and takes the later value: "a: 1", "b: 2", "a: 3"
    // gives a then b, with a = 3. Below indexFrom members the keys are searched one by one.
    void set(QString key, JsonValue value)
    {
        if (m_index.isEmpty()) {
            for (JsonMember& member : m_members) {
                if (member.key == key) {
                    member.value = std::move(value);
                    return;
                }
            }
            if (m_members.empty())
                m_members.reserve(8);
            m_members.push_back({std::move(key), std::move(value)});
            // When the member count reaches indexFrom, every key is indexed at once; m_index is
            // then non-empty, so later calls go only through the hash.
            if (m_members.size() == indexFrom) {
                for (std::size_t i = 0; i < m_members.size(); ++i)
                    m_index.insert(m_members[i].key, i);
            }
            return;
        }
        const auto it = m_index.constFind(key);
        if (it != m_index.cend()) {
            m_members[it.value()].value = std::move(value);
            return;
        }
        m_index.insert(key, m_members.size());
        m_members.push_back({std::move(key), std::move(value)});
    }
    // Moves the members out, so the builder holds nothing after this call.
    JsonValue take() { return JsonValue(std::move(m_members)); }

private:
    static constexpr std::size_t indexFrom = 16;
    JsonObject m_members;
    QHash<QString, std::size_t> m_index;
};

// Where the double quote that closes a quoted text starting at 0 stands (a backslash escapes the
// character after it), or -1.
qsizetype closingQuote(QStringView text)
{
    // Starts at 1 to pass the opening quote, and a backslash skips the character after it: for
    // "a\"b" the quote at 3 is passed over and 5 is returned.
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i] == u'\\')
            ++i;
        else if (text[i] == u'"')
            return i;
    }
    return -1;
}

// True only when the first closing quote is the last character, so "a": 1 is not whole-quoted and
// can still be read as a key and value.
bool isWholeQuoted(QStringView text) { return text.startsWith(u'"') && closingQuote(text) == text.size() - 1; }

int hexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// The inside of a double-quoted text with its escapes resolved, left to right.
QString unescapeDoubleQuoted(QStringView inner)
{
    QString out;
    out.reserve(inner.size());
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar c = inner[i];
        // A backslash that is the last character is kept as it is.
        if (c != u'\\' || i + 1 >= inner.size()) {
            out.append(c);
            continue;
        }
        const char16_t e = inner[i + 1].unicode();
        switch (e) {
        case u'\\': out.append(u'\\'); ++i; continue;
        case u'"': out.append(u'"'); ++i; continue;
        case u'n': out.append(u'\n'); ++i; continue;
        case u't': out.append(u'\t'); ++i; continue;
        case u'r': out.append(u'\r'); ++i; continue;
        case u'u':
            if (i + 5 < inner.size()) {
                int value = 0;
                bool hex = true;
                for (qsizetype k = 2; hex && k < 6; ++k) {
                    const int digit = hexValue(inner[i + k].unicode());
                    hex = digit >= 0;
                    value = value * 16 + digit;
                }
                if (hex) {
                    // Each escape gives one UTF-16 unit, so a character outside the basic plane
                    // needs two escapes.
                    out.append(QChar(char16_t(value)));
                    i += 5;
                    continue;
                }
            }
            break;
        default: break;
        }
        out.append(c);  // not an escape: the backslash stays
    }
    return out;
}

// The single-quoted form: only these three, replaced one after the other.
QString unescapeSingleQuoted(QStringView inner)
{
    QString out = inner.toString();
    out.replace(QStringLiteral("\\\""), QStringLiteral("\""));
    out.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    out.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
    return out;
}

struct Line {
    QStringView trimmed;
    qsizetype indent = 0;
    bool significant = false;
    bool item = false;
};

Line makeLine(QStringView trimmed, qsizetype indent)
{
    // Blank lines and lines starting with "#" are not significant, so they never end a block or
    // set an indent.
    return {trimmed, indent, !trimmed.isEmpty() && !trimmed.startsWith(u'#'), isItem(trimmed)};
}

// A list of lines as the readers walk it: a range of the text's lines, possibly after one line of
// its own (an item's inline mapping, which starts on the item's line).
struct Lines {
    const Line* first = nullptr;  // that line of its own, or none
    const Line* lines = nullptr;  // the text's lines
    qsizetype from = 0;
    qsizetype to = 0;

    qsizetype size() const { return (first ? 1 : 0) + to - from; }
    // With a first line, index 0 is that line and index k is lines[from + k - 1]: with from = 5,
    // [1] is lines[5].
    const Line& operator[](qsizetype k) const { return first ? (k == 0 ? *first : lines[from + k - 1]) : lines[from + k]; }
    // The text's lines from index k of this list to `end`.
    Lines tail(qsizetype k, qsizetype end) const
    {
        const qsizetype offset = first ? from - 1 : from;
        return {nullptr, lines, offset + k, offset + end};
    }
};

class Parser {
public:
    Parser(QStringView text, Options options);

    Result run();

private:
    JsonValue sequenceBlock(const Lines& lines, qsizetype n, int depth);
    JsonValue mappingBlock(const Lines& lines, qsizetype n, int depth);
    JsonValue block(const Lines& lines, qsizetype m, int depth);
    JsonValue valueText(QStringView text, int depth);
    qsizetype nextBlockIndent(const Lines& lines, qsizetype i, qsizetype minimum) const;
    Lines collectBlock(const Lines& lines, qsizetype i, qsizetype m) const;
    // Once any depth passes maxDepth the flag stays set, so every later call returns false and all
    // loops and recursions stop.
    bool within(int depth)
    {
        if (depth > maxDepth)
            m_tooDeep = true;
        return !m_tooDeep;
    }

    std::vector<Line> m_lines;
    bool m_tooDeep = false;
};

Parser::Parser(QStringView text, Options options)
{
    // One slot per line feed plus one for the last line, which is always pushed even when empty,
    // so m_lines is never empty.
    m_lines.reserve(std::size_t(text.count(u'\n') + 1));
    qsizetype start = 0;
    for (;;) {
        qsizetype end = text.indexOf(u'\n', start);
        const bool last = end < 0;
        if (last)
            end = text.size();
        qsizetype stop = end;
        if (!last && stop > start && text[stop - 1] == u'\r')
            --stop;  // CR LF reads like LF
        const QStringView line = text.sliced(start, stop - start);
        qsizetype spaces = 0;
        while (spaces < line.size() && line[spaces] == u' ')
            ++spaces;
        m_lines.push_back(makeLine(trim(line), spaces));
        if (last)
            break;
        start = end + 1;
    }
    if (options.removeCommonIndentation) {
        // Indents of 4, 6 and 4 become 0, 2 and 0; blank lines with fewer spaces are clamped to 0,
        // and a text without significant lines keeps its indents.
        qsizetype common = std::numeric_limits<qsizetype>::max();
        for (const Line& line : m_lines) {
            if (line.significant)
                common = std::min(common, line.indent);
        }
        if (common == std::numeric_limits<qsizetype>::max())
            common = 0;
        for (Line& line : m_lines)
            line.indent = std::max<qsizetype>(0, line.indent - common);
        // The first line goes to 0 even if it had extra spaces, so "  a: 1" followed by "b: 2"
        // still reads a and b as siblings.
        m_lines.front().indent = 0;
    }
}

Result Parser::run()
{
    const auto first = std::find_if(m_lines.begin(), m_lines.end(), [](const Line& line) { return line.significant; });
    if (first == m_lines.end())
        return {};
    const Lines all{nullptr, m_lines.data(), 0, qsizetype(m_lines.size())};
    Result result;
    // A sequence is read at the first line's indent; a mapping is read at 0, so without
    // indentation removal, top-level mapping lines indented by any spaces are skipped and the
    // result is an empty object.
    result.value = first->item ? sequenceBlock(all, m_lines.front().indent, 0) : mappingBlock(all, 0, 0);
    result.status = m_tooDeep ? Result::Status::tooDeep : Result::Status::ok;
    // A parse that went too deep gives a null value, not the partial tree.
    if (m_tooDeep)
        result.value = JsonValue();
    return result;
}

// Looks only at the next significant line: "a:" at 0 followed by "  b: 1" gives 2, and followed by
// "c: 1" gives 0, which callers read as no nested block since 0 is never above their indent.
qsizetype Parser::nextBlockIndent(const Lines& lines, qsizetype i, qsizetype minimum) const
{
    for (qsizetype k = i + 1; k < lines.size(); ++k) {
        if (lines[k].significant)
            return lines[k].indent < minimum ? 0 : lines[k].indent;
    }
    return 0;
}

// Takes the lines after i up to the first significant line shallower than m, then drops trailing
// blank lines so they stay with the parent. The caller's k += size + 1 lands on the line that
// ended the block.
Lines Parser::collectBlock(const Lines& lines, qsizetype i, qsizetype m) const
{
    qsizetype end = i + 1;
    while (end < lines.size() && !(lines[end].significant && lines[end].indent < m))
        ++end;
    while (end > i + 1 && lines[end - 1].trimmed.isEmpty())
        --end;
    return lines.tail(i + 1, end);
}

// A nested block: a sequence when its first significant line is an item, else a mapping.
JsonValue Parser::block(const Lines& lines, qsizetype m, int depth)
{
    for (qsizetype k = 0; k < lines.size(); ++k) {
        if (lines[k].significant)
            return lines[k].item ? sequenceBlock(lines, m, depth) : mappingBlock(lines, m, depth);
    }
    return mappingBlock(lines, m, depth);
}

// The value itself costs one level and a non-empty flow collection's members another, so at depth
// 49 "[1]" goes too deep while "[]" does not.
JsonValue Parser::valueText(QStringView text, int depth)
{
    if (!within(depth))
        return {};
    JsonValue value;
    if (text.startsWith(u'['))
        value = parseFlowSequence(text);
    else if (text.startsWith(u'{'))
        value = parseFlowMapping(text);
    else
        return parseScalar(text);
    // Both flow readers return an array or an object even for unclosed input, so value is always
    // one of the two here.
    const bool empty = value.isArray() ? value.toArray().empty() : value.toObject().empty();
    if (!empty && !within(depth + 1))
        return {};
    return value;
}

JsonValue Parser::sequenceBlock(const Lines& lines, qsizetype n, int depth)
{
    JsonArray items;
    if (!within(depth))
        return {};
    qsizetype k = 0;
    while (k < lines.size() && !m_tooDeep) {
        const Line& line = lines[k];
        if (!line.significant) {
            ++k;
            continue;
        }
        if (line.indent < n)
            break;
        // Only dash lines at exactly the sequence's indent are items; deeper lines and plain lines
        // at that indent are skipped.
        if (line.indent > n || !line.item) {
            ++k;
            continue;
        }
        const QStringView content = line.trimmed == u"-" ? QStringView() : trim(line.trimmed.mid(2));
        if (!content.isEmpty()) {
            // "- name: x" starts a mapping item, but "- "a: b"" stays a quoted scalar.
            if (!isWholeQuoted(content) && (content.contains(u": ") || content.endsWith(u':'))) {
                // An inline mapping: the item's content is its first line, two deeper than the dash,
                // and the deeper lines that follow belong to it.
                const Line first = makeLine(content, n + 2);
                qsizetype j = k + 1;
                // The inline mapping reaches to the next significant line at or left of the dash,
                // which is the next item or the end of the sequence.
                while (j < lines.size() && !(lines[j].significant && lines[j].indent <= n))
                    ++j;
                const Lines rest = lines.tail(k + 1, j);
                // The view holds the address of the local first line, which lives until
                // mappingBlock returns; "- a: 1" then "  b: 2" gives {a: 1, b: 2}, since b sits at
                // n + 2.
                const Lines inline_{&first, rest.lines, rest.from, rest.to};
                items.push_back(mappingBlock(inline_, n + 2, depth + 1));
                k = j;
                continue;
            }
            items.push_back(valueText(content, depth + 1));
            ++k;
            continue;
        }
        // A bare dash takes the deeper block below as its value, or null when the next significant
        // line is not deeper.
        const qsizetype m = nextBlockIndent(lines, k, n + 1);
        if (m > n) {
            const Lines nested = collectBlock(lines, k, m);
            items.push_back(block(nested, m, depth + 1));
            k += nested.size() + 1;
        } else {
            // A null item also counts as a value one level deeper, so the depth limit applies to
            // it too.
            if (!within(depth + 1))
                break;
            items.push_back(JsonValue());
            ++k;
        }
    }
    return JsonValue(std::move(items));
}

JsonValue Parser::mappingBlock(const Lines& lines, qsizetype n, int depth)
{
    MappingBuilder mapping;
    if (!within(depth))
        return {};
    qsizetype k = 0;
    while (k < lines.size() && !m_tooDeep) {
        const Line& line = lines[k];
        // Only lines at exactly this indent give keys; deeper lines not taken by a nested block
        // are skipped.
        if (!line.significant || line.indent > n) {
            ++k;
            continue;
        }
        if (line.indent < n)
            break;
        const QStringView t = line.trimmed;
        QString key;
        QStringView value;
        bool found = false;
        if (t.startsWith(u'"')) {
            // A quoted key reaches to its closing quote, so it may hold ": " or "#" itself.
            const qsizetype close = closingQuote(t);
            const QStringView after = close > 0 ? t.mid(close + 1) : QStringView();
            // The quoted key is used only when ":" ends the line or ": " follows the quote;
            // otherwise the unquoted split below runs and the quotes stay in the key.
            if (after == u":" || after.startsWith(u": ")) {
                key = unescapeDoubleQuoted(t.sliced(1, close - 1));
                value = trim(after.mid(1));
                found = true;
            }
        }
        if (!found) {
            // Splits at the first ": ", so "time: 12:30" gives key "time" and value "12:30".
            const qsizetype separator = t.indexOf(u": ");
            if (separator >= 0) {
                key = t.left(separator).toString();
                value = trim(t.mid(separator + 2));
            } else if (t.endsWith(u':')) {
                // A trailing colon without ": " takes the key up to the first colon: "a:b:" gives
                // "a".
                key = t.left(t.indexOf(u':')).toString();
            } else {
                ++k;
                continue;
            }
        }
        // A value on the same line is read inline; an empty one looks below for a nested block, or
        // becomes null.
        if (!value.isEmpty()) {
            mapping.set(std::move(key), valueText(value, depth + 1));
            ++k;
            continue;
        }
        const qsizetype m = nextBlockIndent(lines, k, n + 1);
        if (m > n) {
            const Lines nested = collectBlock(lines, k, m);
            mapping.set(std::move(key), block(nested, m, depth + 1));
            k += nested.size() + 1;
        } else {
            if (!within(depth + 1))
                break;
            mapping.set(std::move(key), JsonValue());
            ++k;
        }
    }
    return mapping.take();
}

}  // namespace

Result parseYAML(QStringView text, Options options) { return Parser(text, options).run(); }

JsonValue parseScalar(QStringView text)
{
    const QStringView t = trim(text);
    if (!t.isEmpty()) {
        const QChar q = t.front();
        // A lone quote character matches too, since front and back are the same character, and
        // gives empty text.
        if ((q == u'"' || q == u'\'') && t.back() == q) {
            const QStringView inner = t.size() >= 2 ? t.sliced(1, t.size() - 2) : QStringView();
            return JsonValue(q == u'"' ? unescapeDoubleQuoted(inner) : unescapeSingleQuoted(inner));
        }
    }
    // Only these spellings are special: "yes" and "No" are Booleans, but "on", "off", "y" and "n"
    // stay text.
    if (t == u"null" || t == u"~" || t == u"Null" || t == u"NULL")
        return JsonValue();
    if (t == u"true" || t == u"True" || t == u"TRUE" || t == u"yes" || t == u"Yes")
        return JsonValue(true);
    if (t == u"false" || t == u"False" || t == u"FALSE" || t == u"no" || t == u"No")
        return JsonValue(false);
    // Whole numbers are tried first, so only what that reader rejects is tried as a double.
    if (const std::optional<std::int64_t> integer = numbers::readWholeNumber(t))
        return JsonValue(*integer);
    if (const std::optional<double> real = ScalarNumbers::readDouble(t))
        return JsonValue(*real);
    // A comment is cut only at " #", so "a#b" stays whole and "x # note" gives "x".
    const qsizetype comment = t.indexOf(u" #");
    return JsonValue(comment >= 0 ? trim(t.left(comment)) : t);
}

JsonValue parseFlowSequence(QStringView text)
{
    JsonArray items;
    const QStringView t = trim(text);
    if (t.size() >= 2 && t.startsWith(u'[') && t.endsWith(u']')) {
        const QStringView inner = t.sliced(1, t.size() - 2);
        // Inner text that is only white space gives an empty sequence, not one empty item.
        if (!trim(inner).isEmpty()) {
            // Splits at every comma regardless of quotes or brackets, so ["a, b"] gives the two
            // texts "a and b".
            for (const QStringView piece : inner.tokenize(QChar(u',')))
                items.push_back(parseScalar(piece));
        }
    }
    return JsonValue(std::move(items));
}

JsonValue parseFlowMapping(QStringView text)
{
    MappingBuilder mapping;
    const QStringView t = trim(text);
    if (t.size() >= 2 && t.startsWith(u'{') && t.endsWith(u'}')) {
        for (const QStringView piece : t.sliced(1, t.size() - 2).tokenize(QChar(u','))) {
            const QStringView member = trim(piece);
            // Keys are taken as they stand, without unquoting; only values go through parseScalar.
            const qsizetype separator = member.indexOf(u": ");
            if (separator >= 0)
                mapping.set(member.left(separator).toString(), parseScalar(member.mid(separator + 2)));
        }
    }
    return mapping.take();
}

}  // namespace YAMLParser
