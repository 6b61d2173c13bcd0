#include "tools/data/engine/JSONFormatter.h"

#include "common/JsonReader.h"
#include "common/JsonValue.h"
#include "common/JsonWriter.h"
#include "common/Unicode.h"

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

class Tokens final : public json::ReadSink {
public:
    std::vector<Token> tokens;

    void beginObject(qsizetype) override { open(Kind::objectStart); }
    void beginArray(qsizetype) override { open(Kind::arrayStart); }
    void endObject(qsizetype) override { close(Kind::objectEnd); }
    void endArray(qsizetype) override { close(Kind::arrayEnd); }
    void key(const json::StringToken& t) override { add(Kind::key, t.begin, t.end, t.escaped, t.ascii); }
    void string(const json::StringToken& t) override { add(Kind::string, t.begin, t.end, t.escaped, t.ascii); }
    void number(const json::NumberToken& t) override { add(Kind::number, t.begin, t.end, false, true); }
    void boolean(bool value, qsizetype) override { add(value ? Kind::trueWord : Kind::falseWord, 0, 0, false, true); }
    void null(qsizetype) override { add(Kind::null, 0, 0, false, true); }

private:
    void add(Kind kind, qsizetype begin, qsizetype end, bool escaped, bool ascii)
    {
        tokens.push_back({std::uint32_t(begin), std::uint32_t(end), kind, escaped, ascii});
    }
    void open(Kind kind)
    {
        m_open.push_back(std::uint32_t(tokens.size()));
        add(kind, 0, 0, false, true);
    }
    void close(Kind kind)
    {
        tokens[m_open.back()].end = std::uint32_t(tokens.size());
        m_open.pop_back();
        add(kind, 0, 0, false, true);
    }
    std::vector<std::uint32_t> m_open;
};

class Writer {
public:
    Writer(QByteArrayView input, const std::vector<Token>& tokens, bool sortKeys, bool pretty)
        : m_input(input), m_tokens(tokens), m_sortKeys(sortKeys), m_pretty(pretty)
    {
    }

    std::optional<QByteArray> run();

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
    bool writeString(const Token& token);
    bool writeValue(std::uint32_t index);
    std::vector<std::uint32_t> sortedMembers(std::uint32_t start) const;

    QByteArrayView m_input;
    const std::vector<Token>& m_tokens;
    bool m_sortKeys;
    bool m_pretty;
    QByteArray m_out;
    std::vector<Open> m_open;
};

// The string again, its escapes resolved and written minimally; false for an escaped surrogate
// that is not half of a pair.
bool Writer::writeString(const Token& token)
{
    m_out.append('"');
    if (!token.escaped) {
        // Without a backslash the characters need no escape: a valid string holds no raw quote
        // or control character.
        m_out.append(m_input.data() + token.begin, token.end - token.begin);
    } else {
        bool whole = true;
        json::forEachStringPiece(
            m_input, {token.begin, token.end, true, token.ascii}, [&](QByteArrayView raw) { m_out.append(raw); },
            [&](char32_t c) {
                if (c >= 0xD800 && c <= 0xDFFF)
                    whole = false;
                else
                    json::appendEscapedCodePoint(m_out, c, false);
            });
        if (!whole)
            return false;
    }
    m_out.append('"');
    return true;
}

std::vector<std::uint32_t> Writer::sortedMembers(std::uint32_t start) const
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
bool Writer::writeValue(std::uint32_t index)
{
    const Token& t = m_tokens[index];
    switch (t.kind) {
    case Kind::objectStart:
    case Kind::arrayStart: {
        const bool object = t.kind == Kind::objectStart;
        if (t.end == index + 1) {
            m_out.append(object ? "{}" : "[]");
            return true;
        }
        m_out.append(object ? '{' : '[');
        Open open{index, object, {}, index + 1};
        if (object && m_sortKeys)
            open.members = sortedMembers(index);
        m_open.push_back(std::move(open));
        return true;
    }
    case Kind::string:
    case Kind::key: return writeString(t);
    case Kind::number: m_out.append(m_input.data() + t.begin, t.end - t.begin); return true;
    case Kind::trueWord: m_out.append("true"); return true;
    case Kind::falseWord: m_out.append("false"); return true;
    case Kind::null: m_out.append("null"); return true;
    case Kind::objectEnd:
    case Kind::arrayEnd: break;
    }
    return false;
}

std::optional<QByteArray> Writer::run()
{
    m_out.reserve(m_input.size() + m_input.size() / 2);
    if (m_tokens.empty() || !writeValue(0))
        return std::nullopt;
    while (!m_open.empty()) {
        Open& top = m_open.back();
        const Token& start = m_tokens[top.start];
        const bool sorted = top.object && m_sortKeys;
        const bool done = sorted ? top.written == top.members.size() : top.cursor == start.end;
        const int depth = int(m_open.size());
        if (done) {
            if (m_pretty)
                json::appendNewLine(m_out, depth - 1);
            m_out.append(top.object ? '}' : ']');
            m_open.pop_back();
            continue;
        }
        if (top.written > 0)
            m_out.append(',');
        if (m_pretty)
            json::appendNewLine(m_out, depth);
        std::uint32_t value = 0;
        if (top.object) {
            const std::uint32_t key = sorted ? top.members[top.written] : top.cursor;
            if (!writeString(m_tokens[key]))
                return std::nullopt;
            m_out.append(m_pretty ? ": " : ":");
            value = key + 1;
        } else {
            value = top.cursor;
        }
        top.cursor = after(value);
        ++top.written;
        if (!writeValue(value))  // may open a container, after which `top` is no longer the top
            return std::nullopt;
    }
    return m_out;
}

}  // namespace

QString modeTitle(Mode mode) { return mode == Mode::pretty ? QStringLiteral("Pretty") : QStringLiteral("Compact"); }

Formatted formatUtf8(QByteArrayView utf8, bool sortKeys, bool pretty)
{
    Formatted result;
    // Token places are kept in 32 bits; a text of 4 GiB is beyond what the editor holds anyway.
    if (utf8.size() >= qsizetype(std::numeric_limits<std::uint32_t>::max()))
        return result;
    Tokens tokens;
    tokens.tokens.reserve(std::size_t(utf8.size() / 6));
    if (json::scan(utf8, json::ReadOptions{}, tokens))
        return result;
    result.valid = true;
    result.output = Writer(utf8, tokens.tokens, sortKeys, pretty).run();
    return result;
}

bool isValid(QStringView text)
{
    const std::optional<QByteArray> utf8 = json::toUtf8(text);
    if (!utf8 || utf8->isEmpty())
        return false;
    return !json::check(*utf8);
}

std::optional<QString> format(QStringView text, bool sortKeys, bool pretty)
{
    const std::optional<QByteArray> utf8 = json::toUtf8(text);
    if (!utf8)
        return std::nullopt;
    const Formatted formatted = formatUtf8(*utf8, sortKeys, pretty);
    if (!formatted.output)
        return std::nullopt;
    return QString::fromUtf8(*formatted.output);
}

ScreenResult compute(QStringView input, Mode mode)
{
    ScreenResult result;
    if (input.isEmpty()) {
        result.countText = QStringLiteral("-");
        return result;
    }
    const bool pretty = mode == Mode::pretty;
    if (const std::optional<QByteArray> utf8 = json::toUtf8(input)) {
        const Formatted formatted = formatUtf8(*utf8, pretty, pretty);
        result.valid = formatted.valid;
        if (formatted.output)
            result.output = QString::fromUtf8(*formatted.output);
    }
    if (!result.valid) {
        result.countText = QStringLiteral("Invalid JSON");
        return result;
    }
    result.countText = QString::number(unicode::graphemeCount(result.output)) + QStringLiteral(" chars");
    return result;
}

}  // namespace JSONFormatter
