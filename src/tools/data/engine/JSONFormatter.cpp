#include "tools/data/engine/JSONFormatter.h"

#include "common/JsonReader.h"
#include "common/JsonValue.h"
#include "common/JsonWriter.h"
#include "common/Unicode.h"
#include "tools/data/engine/ChunkedOutput.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace JSONFormatter {

namespace {

enum class Kind : std::uint8_t { objectStart, objectEnd, arrayStart, arrayEnd, key, string, number, trueWord, falseWord, null };

// One token as places in the input: a string's characters between its quotes, a number's
// characters; an object or array start holds the index of its end token in `end`.
struct Token {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    Kind kind = Kind::null;
    bool escaped = false;
    bool ascii = true;
};

// The string again, its escapes resolved and written minimally; false for an escaped surrogate
// that is not half of a pair, which no character can stand for.
bool writeString(QByteArray& out, QByteArrayView input, const Token& token)
{
    out.append('"');
    if (!token.escaped) {
        // Without a backslash the characters need no escape: a valid string holds no raw quote
        // or control character.
        out.append(input.data() + token.begin, token.end - token.begin);
    } else {
        bool whole = true;
        json::forEachStringPiece(
            input, {token.begin, token.end, true, token.ascii}, [&](QByteArrayView raw) { out.append(raw); },
            [&](char32_t c) {
                if (c >= 0xD800 && c <= 0xDFFF)
                    whole = false;
                else
                    json::appendEscapedCodePoint(out, c, false);
            });
        if (!whole)
            return false;
    }
    out.append('"');
    return true;
}

// Writes one object (or array) from its tokens, at a given depth, members sorted or in order.
class TokenWriter {
public:
    TokenWriter(QByteArrayView input, const std::vector<Token>& tokens, bool sortKeys, bool pretty, ChunkedOutput& output)
        : m_input(input), m_tokens(tokens), m_sortKeys(sortKeys), m_pretty(pretty), m_output(output)
    {
    }

    // False when a string cannot be written.
    bool write(std::uint32_t start, int baseDepth);

private:
    struct Open {
        std::uint32_t start;
        bool object;
        std::vector<std::uint32_t> members;  // sorted objects: their key tokens in output order
        std::uint32_t cursor;                // otherwise: the next member or element
        std::size_t written = 0;
    };

    std::uint32_t after(std::uint32_t index) const
    {
        const Token& t = m_tokens[index];
        return t.kind == Kind::objectStart || t.kind == Kind::arrayStart ? t.end + 1 : index + 1;
    }
    bool writeValue(std::uint32_t index);
    std::vector<std::uint32_t> sortedMembers(std::uint32_t start) const;

    QByteArrayView m_input;
    const std::vector<Token>& m_tokens;
    bool m_sortKeys;
    bool m_pretty;
    ChunkedOutput& m_output;
    std::vector<Open> m_open;
};

std::vector<std::uint32_t> TokenWriter::sortedMembers(std::uint32_t start) const
{
    std::vector<std::uint32_t> members;
    for (std::uint32_t i = start + 1; m_tokens[i].kind != Kind::objectEnd; i = after(i + 1))
        members.push_back(i);
    if (members.size() < 2)
        return members;
    // Sort keys as UTF-8 bytes, whose order is code-point order: plain ASCII keys as they stand in
    // the input, others resolved and composed (NFC) first.
    std::vector<QByteArray> composed;
    std::vector<QByteArrayView> keys;
    keys.reserve(members.size());
    std::size_t needComposing = 0;
    for (const std::uint32_t m : members)
        needComposing += m_tokens[m].escaped || !m_tokens[m].ascii;
    composed.reserve(needComposing);
    for (const std::uint32_t m : members) {
        const Token& t = m_tokens[m];
        if (!t.escaped && t.ascii) {
            keys.emplace_back(m_input.data() + t.begin, t.end - t.begin);
        } else {
            const QString text = json::decodeString(m_input, {t.begin, t.end, t.escaped, t.ascii});
            composed.push_back(json::canonical(text).toUtf8());
            keys.emplace_back(composed.back());
        }
    }
    std::vector<std::uint32_t> order(members.size());
    for (std::uint32_t k = 0; k < order.size(); ++k)
        order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const QByteArrayView x = keys[a];
        const QByteArrayView y = keys[b];
        const int c = std::memcmp(x.data(), y.data(), std::size_t(std::min(x.size(), y.size())));
        return c < 0 || (c == 0 && x.size() < y.size());
    });
    std::vector<std::uint32_t> sorted;
    sorted.reserve(members.size());
    for (const std::uint32_t k : order)
        sorted.push_back(members[k]);
    return sorted;
}

// Writes a scalar, or opens a container; false when a string cannot be written.
bool TokenWriter::writeValue(std::uint32_t index)
{
    QByteArray& out = m_output.bytes();
    const Token& t = m_tokens[index];
    switch (t.kind) {
    case Kind::objectStart:
    case Kind::arrayStart: {
        const bool object = t.kind == Kind::objectStart;
        if (t.end == index + 1) {
            out.append(object ? "{}" : "[]");
            return true;
        }
        out.append(object ? '{' : '[');
        Open open{index, object, {}, index + 1};
        if (object && m_sortKeys)
            open.members = sortedMembers(index);
        m_open.push_back(std::move(open));
        return true;
    }
    case Kind::string:
    case Kind::key: return writeString(out, m_input, t);
    case Kind::number: out.append(m_input.data() + t.begin, t.end - t.begin); return true;
    case Kind::trueWord: out.append("true"); return true;
    case Kind::falseWord: out.append("false"); return true;
    case Kind::null: out.append("null"); return true;
    case Kind::objectEnd:
    case Kind::arrayEnd: break;
    }
    return false;
}

bool TokenWriter::write(std::uint32_t start, int baseDepth)
{
    if (!writeValue(start))
        return false;
    while (!m_open.empty()) {
        QByteArray& out = m_output.bytes();
        Open& top = m_open.back();
        const Token& first = m_tokens[top.start];
        const bool sorted = top.object && m_sortKeys;
        const bool done = sorted ? top.written == top.members.size() : top.cursor == first.end;
        const int depth = baseDepth + int(m_open.size());
        if (done) {
            if (m_pretty)
                json::appendNewLine(out, depth - 1);
            out.append(top.object ? '}' : ']');
            m_open.pop_back();
            continue;
        }
        if (top.written > 0)
            out.append(',');
        if (m_pretty)
            json::appendNewLine(out, depth);
        std::uint32_t value = 0;
        if (top.object) {
            const std::uint32_t key = sorted ? top.members[top.written] : top.cursor;
            if (!writeString(out, m_input, m_tokens[key]))
                return false;
            out.append(m_pretty ? ": " : ":");
            value = key + 1;
        } else {
            value = top.cursor;
        }
        top.cursor = after(value);
        ++top.written;
        if (!writeValue(value))  // may open a container, after which `top` is no longer the top
            return false;
        m_output.flushIfFull();
    }
    return true;
}

// Writes while the text is being read. Arrays and the scalars directly in them are written at
// once; an object's tokens are kept until it closes (its members may need sorting) and then
// written, so only the outermost open object's tokens are held at any time.
class Formatter final : public json::ReadSink {
public:
    Formatter(QByteArrayView input, bool sortKeys, bool pretty, ChunkedOutput& output)
        : m_input(input), m_sortKeys(sortKeys), m_pretty(pretty), m_output(output)
    {
    }

    bool rebuilt() const { return !m_failed; }

    void beginObject(qsizetype) override
    {
        if (m_openTokens.empty())
            beforeValue();
        open(Kind::objectStart);
    }
    void endObject(qsizetype) override
    {
        close(Kind::objectEnd);
        if (m_openTokens.empty())
            writeCollected();
    }
    void beginArray(qsizetype) override
    {
        if (collecting()) {
            open(Kind::arrayStart);
            return;
        }
        beforeValue();
        m_output.bytes().append('[');
        m_arrays.push_back(false);
    }
    void endArray(qsizetype) override
    {
        if (collecting()) {
            close(Kind::arrayEnd);
            return;
        }
        const bool hadElements = m_arrays.back();
        m_arrays.pop_back();
        if (hadElements && m_pretty)
            json::appendNewLine(m_output.bytes(), int(m_arrays.size()));
        m_output.bytes().append(']');
        m_output.flushIfFull();
    }
    void key(const json::StringToken& t) override { add(Kind::key, t.begin, t.end, t.escaped, t.ascii); }
    void string(const json::StringToken& t) override
    {
        if (collecting()) {
            add(Kind::string, t.begin, t.end, t.escaped, t.ascii);
            return;
        }
        beforeValue();
        m_failed = m_failed || !writeString(m_output.bytes(), m_input, {std::uint32_t(t.begin), std::uint32_t(t.end), Kind::string, t.escaped, t.ascii});
    }
    void number(const json::NumberToken& t) override
    {
        if (collecting()) {
            add(Kind::number, t.begin, t.end, false, true);
            return;
        }
        beforeValue();
        m_output.bytes().append(m_input.data() + t.begin, t.end - t.begin);
    }
    void boolean(bool value, qsizetype) override
    {
        if (collecting()) {
            add(value ? Kind::trueWord : Kind::falseWord, 0, 0, false, true);
            return;
        }
        beforeValue();
        m_output.bytes().append(value ? "true" : "false");
    }
    void null(qsizetype) override
    {
        if (collecting()) {
            add(Kind::null, 0, 0, false, true);
            return;
        }
        beforeValue();
        m_output.bytes().append("null");
    }

private:
    bool collecting() const { return !m_openTokens.empty(); }
    // Before a value written directly: its separator and line inside an array.
    void beforeValue()
    {
        if (m_arrays.empty())
            return;
        QByteArray& out = m_output.bytes();
        if (m_arrays.back())
            out.append(',');
        m_arrays.back() = true;
        if (m_pretty)
            json::appendNewLine(out, int(m_arrays.size()));
    }
    void add(Kind kind, qsizetype begin, qsizetype end, bool escaped, bool ascii)
    {
        m_tokens.push_back({std::uint32_t(begin), std::uint32_t(end), kind, escaped, ascii});
    }
    void open(Kind kind)
    {
        m_openTokens.push_back(std::uint32_t(m_tokens.size()));
        add(kind, 0, 0, false, true);
    }
    void close(Kind kind)
    {
        m_tokens[m_openTokens.back()].end = std::uint32_t(m_tokens.size());
        m_openTokens.pop_back();
        add(kind, 0, 0, false, true);
    }
    void writeCollected()
    {
        if (!m_failed)
            m_failed = !TokenWriter(m_input, m_tokens, m_sortKeys, m_pretty, m_output).write(0, int(m_arrays.size()));
        m_tokens.clear();
        m_output.flushIfFull();
    }

    QByteArrayView m_input;
    bool m_sortKeys;
    bool m_pretty;
    ChunkedOutput& m_output;
    bool m_failed = false;
    std::vector<bool> m_arrays;  // the arrays open outside any object: whether each has an element yet
    std::vector<Token> m_tokens;
    std::vector<std::uint32_t> m_openTokens;
};

}  // namespace

QString modeTitle(Mode mode) { return mode == Mode::pretty ? QStringLiteral("Pretty") : QStringLiteral("Compact"); }

Streamed formatUtf8(QByteArrayView utf8, bool sortKeys, bool pretty, const std::function<void(QByteArrayView)>& consumer)
{
    Streamed result;
    // Token places are kept in 32 bits; a text of 4 GiB is beyond what the editor holds anyway.
    if (utf8.size() >= qsizetype(std::numeric_limits<std::uint32_t>::max()))
        return result;
    ChunkedOutput output(consumer);
    Formatter formatter(utf8, sortKeys, pretty, output);
    result.valid = !json::scan(utf8, json::ReadOptions{}, formatter);
    result.complete = result.valid && formatter.rebuilt();
    if (result.complete)
        output.flush();
    return result;
}

Formatted formatUtf8(QByteArrayView utf8, bool sortKeys, bool pretty)
{
    QByteArray whole;
    const Streamed streamed = formatUtf8(utf8, sortKeys, pretty, [&](QByteArrayView piece) { whole.append(piece); });
    Formatted result;
    result.valid = streamed.valid;
    if (streamed.complete)
        result.output = std::move(whole);
    return result;
}

bool isValid(QStringView text)
{
    const std::optional<QByteArray> utf8 = json::toUtf8(text);
    if (!utf8 || utf8->isEmpty())
        return false;
    return !json::check(*utf8);
}

namespace {

// The output as UTF-16 straight from the pieces, so the whole UTF-8 text is never held as well.
std::optional<QString> formatToText(QByteArrayView utf8, bool sortKeys, bool pretty, bool* valid)
{
    QString text;
    const Streamed streamed = formatUtf8(utf8, sortKeys, pretty, [&](QByteArrayView piece) { text += QString::fromUtf8(piece); });
    if (valid)
        *valid = streamed.valid;
    if (!streamed.complete)
        return std::nullopt;
    return text;
}

}  // namespace

std::optional<QString> format(QStringView text, bool sortKeys, bool pretty)
{
    const std::optional<QByteArray> utf8 = json::toUtf8(text);
    if (!utf8)
        return std::nullopt;
    return formatToText(*utf8, sortKeys, pretty, nullptr);
}

ScreenResult compute(QStringView input, Mode mode)
{
    ScreenResult result;
    if (input.isEmpty()) {
        result.countText = QStringLiteral("-");
        return result;
    }
    const bool pretty = mode == Mode::pretty;
    if (const std::optional<QByteArray> utf8 = json::toUtf8(input))
        result.output = formatToText(*utf8, pretty, pretty, &result.valid).value_or(QString());
    if (!result.valid) {
        result.countText = QStringLiteral("Invalid JSON");
        return result;
    }
    result.countText = QString::number(unicode::graphemeCount(result.output)) + QStringLiteral(" chars");
    return result;
}

}  // namespace JSONFormatter
