#include "tools/data/engine/JSONFormatter.h"

#include "common/JsonReader.h"
#include "common/JsonValue.h"
#include "common/JsonWriter.h"
#include "tools/data/engine/ChunkedOutput.h"
#include "tools/data/engine/LargeText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace JSONFormatter {

namespace {

// The output being written, appended to without the checks of QByteArray's general-purpose
// appends, which cost a large text more than the writing itself: the buffer's size runs ahead of
// what is written (room made twice as large at a time) until the buffer is settled.
class Bytes {
public:
    explicit Bytes(QByteArray& buffer) : m_buffer(buffer), m_size(buffer.size()) {}

    qsizetype size() const { return m_size; }
    char* data() { return m_buffer.data(); }
    char* room(qsizetype n)
    {
        if (m_size + n > m_buffer.size())
            m_buffer.resize(std::max(m_size + n, 2 * m_buffer.size() + 4096));
        char* at = m_buffer.data() + m_size;
        m_size += n;
        return at;
    }
    void put(char c) { *room(1) = c; }
    void put(const char* s, qsizetype n) { std::memcpy(room(n), s, std::size_t(n)); }
    void put(QByteArrayView bytes) { put(bytes.data(), bytes.size()); }
    void newLine(int depth)
    {
        char* at = room(1 + 2 * qsizetype(depth));
        *at = '\n';
        std::memset(at + 1, ' ', 2 * std::size_t(depth));
    }
    // The buffer's size made what is written, before it is handed on or given back.
    void settle() { m_buffer.resize(m_size); }
    // After the buffer was emptied.
    void restart() { m_size = m_buffer.size(); }

private:
    QByteArray& m_buffer;
    qsizetype m_size;
};

// The string again, its escapes resolved and written minimally; false for an escaped surrogate
// that is not half of a pair, which no character can stand for.
bool writeString(Bytes& out, QByteArrayView input, const json::StringToken& token, QByteArray& escape)
{
    const qsizetype length = token.end - token.begin;
    if (!token.escaped) {
        // Without a backslash the characters need no escape: a valid string holds no raw quote
        // or control character.
        char* at = out.room(length + 2);
        at[0] = '"';
        std::memcpy(at + 1, input.data() + token.begin, std::size_t(length));
        at[length + 1] = '"';
        return true;
    }
    out.put('"');
    bool whole = true;
    json::forEachStringPiece(
        input, token, [&](QByteArrayView raw) { out.put(raw); },
        [&](char32_t c) {
            if (c >= 0xD800 && c <= 0xDFFF) {
                whole = false;
                return;
            }
            escape.resize(0);
            json::appendEscapedCodePoint(escape, c, false);
            out.put(escape);
        });
    out.put('"');
    return whole;
}

// Writes while the text is being read, straight into the output. An object whose members are to
// be sorted is written in the order it is read as well; when it closes, its members (already
// formatted, each a stretch of the output) are put in order where they stand. So nothing is ever
// held but the output itself and, for each object still open, where its members begin and their
// keys; the output is handed on whenever no open object may still move it.
class Formatter final : public json::ReadSink {
public:
    Formatter(QByteArrayView input, bool sortKeys, bool pretty, ChunkedOutput& output)
        : m_input(input), m_sortKeys(sortKeys), m_pretty(pretty), m_output(output), m_out(output.bytes())
    {
    }

    bool rebuilt() const { return !m_failed; }
    // Everything written is in the output's bytes.
    void finish() { m_out.settle(); }

    void beginObject(qsizetype) override
    {
        beforeValue();
        m_open.push_back({true, m_sortKeys, 0, m_members.size(), m_composed.size()});
        m_sortedOpen += m_sortKeys ? 1 : 0;
        m_out.put('{');
    }
    void endObject(qsizetype) override
    {
        const Open top = m_open.back();
        if (top.count > 0) {
            if (top.sorted)
                putMembersInOrder(top);
            if (m_pretty)
                m_out.newLine(int(m_open.size()) - 1);
        }
        m_out.put('}');
        if (top.sorted) {
            m_members.resize(top.firstMember);
            m_composed.resize(top.composedStart);
            --m_sortedOpen;
        }
        m_open.pop_back();
        afterValue();
    }
    void beginArray(qsizetype) override
    {
        beforeValue();
        m_open.push_back({false, false, 0, 0, 0});
        m_out.put('[');
    }
    void endArray(qsizetype) override
    {
        if (m_open.back().count > 0 && m_pretty)
            m_out.newLine(int(m_open.size()) - 1);
        m_out.put(']');
        m_open.pop_back();
        afterValue();
    }
    void key(const json::StringToken& t) override
    {
        Open& top = m_open.back();
        if (top.count++ > 0)
            m_out.put(',');
        if (top.sorted)
            m_members.push_back(member(m_out.size(), t));
        if (m_pretty)
            m_out.newLine(int(m_open.size()));
        m_failed = !writeString(m_out, m_input, t, m_escape) || m_failed;
        if (m_pretty)
            m_out.put(": ", 2);
        else
            m_out.put(':');
    }
    void string(const json::StringToken& t) override
    {
        beforeValue();
        m_failed = !writeString(m_out, m_input, t, m_escape) || m_failed;
        afterValue();
    }
    void number(const json::NumberToken& t) override
    {
        beforeValue();
        m_out.put(m_input.data() + t.begin, t.end - t.begin);
        afterValue();
    }
    void boolean(bool value, qsizetype) override
    {
        beforeValue();
        if (value)
            m_out.put("true", 4);
        else
            m_out.put("false", 5);
        afterValue();
    }
    void null(qsizetype) override
    {
        beforeValue();
        m_out.put("null", 4);
        afterValue();
    }

private:
    struct Open {
        bool object;
        bool sorted;                 // an object whose members are put in order when it closes
        qsizetype count;             // members or elements so far
        std::size_t firstMember;     // sorted: its first entry in m_members
        qsizetype composedStart;     // sorted: where its composed keys begin in m_composed
    };
    // A member of an open sorted object: where it begins in the output (just after the comma
    // before it) and the bytes its key sorts by.
    struct Member {
        qsizetype begin;
        qsizetype keyBegin;
        qsizetype keyLength;
        bool composed;  // the key is in m_composed, else in the input
    };

    // Before a value: inside an array, its separator and line.
    void beforeValue()
    {
        if (m_open.empty() || m_open.back().object)
            return;
        if (m_open.back().count++ > 0)
            m_out.put(',');
        if (m_pretty)
            m_out.newLine(int(m_open.size()));
    }
    void afterValue()
    {
        if (m_sortedOpen == 0 && m_out.size() >= ChunkedOutput::chunkSize && m_output.handsOn()) {
            m_out.settle();
            m_output.flush();
            m_out.restart();
        }
    }

    // Keys sort as UTF-8 bytes, whose order is code-point order: plain ASCII keys as they stand in
    // the input, others resolved and composed (NFC) first.
    Member member(qsizetype begin, const json::StringToken& t)
    {
        if (!t.escaped && t.ascii)
            return {begin, t.begin, t.end - t.begin, false};
        const QByteArray key = json::canonical(json::decodeString(m_input, t)).toUtf8();
        const qsizetype at = m_composed.size();
        m_composed.append(key);
        return {begin, at, key.size(), true};
    }
    QByteArrayView keyOf(const Member& m) const
    {
        return {(m.composed ? m_composed.constData() : m_input.data()) + m.keyBegin, m.keyLength};
    }
    static bool before(QByteArrayView x, QByteArrayView y)
    {
        const int c = std::memcmp(x.data(), y.data(), std::size_t(std::min(x.size(), y.size())));
        return c < 0 || (c == 0 && x.size() < y.size());
    }

    // Moves the members of the closing object into key order (stable: equal keys keep theirs).
    // Each member is the stretch from its begin to the comma before the next one.
    void putMembersInOrder(const Open& object)
    {
        const std::size_t first = object.firstMember;
        const std::size_t n = m_members.size() - first;
        bool ordered = true;
        for (std::size_t i = first + 1; i < m_members.size() && ordered; ++i)
            ordered = !before(keyOf(m_members[i]), keyOf(m_members[i - 1]));
        if (ordered)
            return;
        m_order.resize(n);
        for (std::size_t k = 0; k < n; ++k)
            m_order[k] = std::uint32_t(k);
        const auto sortsBefore = [&](std::uint32_t a, std::uint32_t b) {
            return before(keyOf(m_members[first + a]), keyOf(m_members[first + b]));
        };
        if (n <= 16) {
            // The objects of most documents are small: sorted in place, stable, without the
            // merge sort's buffer.
            for (std::size_t k = 1; k < n; ++k) {
                const std::uint32_t moving = m_order[k];
                std::size_t j = k;
                for (; j > 0 && sortsBefore(moving, m_order[j - 1]); --j)
                    m_order[j] = m_order[j - 1];
                m_order[j] = moving;
            }
        } else {
            std::stable_sort(m_order.begin(), m_order.end(), sortsBefore);
        }
        const qsizetype start = m_members[first].begin;
        const qsizetype end = m_out.size();
        const auto memberAt = [&](std::size_t k) {
            const qsizetype from = m_members[first + k].begin;
            return QByteArrayView(m_out.data() + from, (k + 1 < n ? m_members[first + k + 1].begin - 1 : end) - from);
        };
        if (m_sortedOpen == 1 && m_output.handsOn()) {
            // The outermost object still open: nothing else refers to the output, so it is handed
            // on in its new order at once rather than rewritten in place.
            m_output.handOn(QByteArrayView(m_out.data(), start));
            m_scratch.resize(0);
            for (std::size_t k = 0; k < n; ++k) {
                if (k > 0)
                    m_scratch.append(',');
                m_scratch.append(memberAt(m_order[k]));
                if (m_scratch.size() >= ChunkedOutput::chunkSize) {
                    m_output.handOn(m_scratch);
                    m_scratch.resize(0);
                }
            }
            m_output.handOn(m_scratch);
            m_output.bytes().resize(0);
            m_out.restart();
        } else {
            m_scratch.resize(0);
            m_scratch.append(m_out.data() + start, end - start);
            char* to = m_out.data() + start;
            for (std::size_t k = 0; k < n; ++k) {
                if (k > 0)
                    *to++ = ',';
                const QByteArrayView member = memberAt(m_order[k]);
                std::memcpy(to, m_scratch.constData() + (member.data() - m_out.data() - start), std::size_t(member.size()));
                to += member.size();
            }
        }
        // A very large object's copy is not kept for the small ones that follow.
        if (m_scratch.capacity() > 4 * ChunkedOutput::chunkSize)
            m_scratch = QByteArray();
    }

    QByteArrayView m_input;
    bool m_sortKeys;
    bool m_pretty;
    ChunkedOutput& m_output;
    Bytes m_out;
    bool m_failed = false;
    std::vector<Open> m_open;
    std::vector<Member> m_members;  // of every open sorted object, outermost first
    QByteArray m_composed;
    int m_sortedOpen = 0;
    QByteArray m_scratch;
    QByteArray m_escape;
    std::vector<std::uint32_t> m_order;
};

}  // namespace

QString modeTitle(Mode mode) { return mode == Mode::pretty ? QStringLiteral("Pretty") : QStringLiteral("Compact"); }

Streamed formatUtf8(QByteArrayView utf8, bool sortKeys, bool pretty, const std::function<void(QByteArrayView)>& consumer)
{
    Streamed result;
    ChunkedOutput output(consumer);
    Formatter formatter(utf8, sortKeys, pretty, output);
    result.valid = !json::scan(utf8, json::ReadOptions{}, formatter);
    result.complete = result.valid && formatter.rebuilt();
    formatter.finish();
    if (result.complete)
        output.flush();
    return result;
}

Formatted formatUtf8(QByteArrayView utf8, bool sortKeys, bool pretty)
{
    // Written into one buffer that becomes the result, never copied piece by piece.
    ChunkedOutput output;
    Formatter formatter(utf8, sortKeys, pretty, output);
    Formatted result;
    result.valid = !json::scan(utf8, json::ReadOptions{}, formatter);
    formatter.finish();
    if (result.valid && formatter.rebuilt())
        result.output = std::move(output.bytes());
    return result;
}

bool isValid(QStringView text)
{
    const std::optional<QByteArray> utf8 = LargeText::toUtf8(text);
    if (!utf8 || utf8->isEmpty())
        return false;
    return !json::check(*utf8);
}

namespace {

// The formatted text as UTF-16 with its user-perceived characters counted on the way. The UTF-8
// copy of the input goes before the output is converted, and the output's UTF-8 as it is, so a
// large text is held as few times as it can be.
struct TextResult {
    bool valid = false;
    std::optional<LargeText::Counted> output;
};
TextResult formatToText(QStringView text, bool sortKeys, bool pretty)
{
    Formatted formatted;
    {
        const std::optional<QByteArray> utf8 = LargeText::toUtf8(text);
        if (!utf8)
            return {};
        formatted = formatUtf8(*utf8, sortKeys, pretty);
    }
    TextResult result{formatted.valid, std::nullopt};
    if (formatted.output)
        result.output = LargeText::fromUtf8(std::move(*formatted.output));
    return result;
}

}  // namespace

std::optional<QString> format(QStringView text, bool sortKeys, bool pretty)
{
    TextResult result = formatToText(text, sortKeys, pretty);
    if (!result.output)
        return std::nullopt;
    return std::move(result.output->text);
}

ScreenResult compute(QStringView input, Mode mode)
{
    ScreenResult result;
    if (input.isEmpty()) {
        result.countText = QStringLiteral("-");
        return result;
    }
    const bool pretty = mode == Mode::pretty;
    TextResult formatted = formatToText(input, pretty, pretty);
    result.valid = formatted.valid;
    if (!result.valid) {
        result.countText = QStringLiteral("Invalid JSON");
        return result;
    }
    qsizetype characters = 0;
    if (formatted.output) {
        result.output = std::move(formatted.output->text);
        characters = formatted.output->characters;
    }
    result.countText = QString::number(characters) + QStringLiteral(" chars");
    return result;
}

}  // namespace JSONFormatter
