/*
 * Turns a JsonValue tree into UTF-8 JSON bytes by walking it with an explicit stack of open
 * containers instead of recursion. `write` emits each scalar through appendScalar, which hands off
 * to the public append helpers. For each object it asks memberOrder which member indexes to visit,
 * so duplicate keys collapse and sorting happens before any member is written. Strings pass
 * through appendString, which copies plain ASCII runs directly and gives every other code point to
 * appendEscapedCodePoint. A non-finite double without a literal stops the walk, clears the output
 * and reports an error.
 */
#include "common/JsonWriter.h"

#include <QHash>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace json {

namespace {

constexpr char hexDigits[] = "0123456789abcdef";

// Writes the low 16 bits as four hex digits; callers pass only control characters below U+0020 and
// surrogates, which all fit.
void appendUnicodeEscape(QByteArray& out, char32_t unit)
{
    const char escape[6] = {'\\', 'u', hexDigits[(unit >> 12) & 0xF], hexDigits[(unit >> 8) & 0xF],
                            hexDigits[(unit >> 4) & 0xF], hexDigits[unit & 0xF]};
    out.append(escape, 6);
}

// A scalar's text; false for a number JSON cannot spell.
bool appendScalar(QByteArray& out, const JsonValue& value, const WriteOptions& options)
{
    // write handles arrays and objects itself before calling this, so here they only fall through
    // to false.
    switch (value.type()) {
    case JsonValue::Type::null: out.append("null"); return true;
    case JsonValue::Type::boolean: out.append(value.toBool() ? "true" : "false"); return true;
    case JsonValue::Type::integer: appendInteger(out, value.toInteger()); return true;
    case JsonValue::Type::real:
        // A literal kept from reading (an over-long integer or an out-of-range number such as
        // 1e400) is written verbatim, so it survives a round trip instead of becoming an infinity;
        // JSON number text is ASCII, so toLatin1 loses nothing.
        if (!value.numberLiteral().isEmpty()) {
            out.append(value.numberLiteral().toLatin1());
            return true;
        }
        // Reached only without a literal; a NaN or an infinity makes appendDouble return false and
        // the whole write fail.
        return appendDouble(out, value.toDouble());
    case JsonValue::Type::string: appendString(out, value.toString(), options.escapeSlashes); return true;
    case JsonValue::Type::array:
    case JsonValue::Type::object: break;
    }
    return false;
}

}  // namespace

// Escapes what JSON requires below U+0080 and a lone surrogate; every other code point is encoded
// as UTF-8 unescaped.
void appendEscapedCodePoint(QByteArray& out, char32_t c, bool escapeSlashes)
{
    if (c < 0x80) {
        switch (c) {
        case '"': out.append("\\\""); return;
        case '\\': out.append("\\\\"); return;
        case '\n': out.append("\\n"); return;
        case '\r': out.append("\\r"); return;
        case '\t': out.append("\\t"); return;
        case '\b': out.append("\\b"); return;
        case '\f': out.append("\\f"); return;
        case '/':
            out.append(escapeSlashes ? "\\/" : "/");
            return;
        default:
            if (c < 0x20)
                appendUnicodeEscape(out, c);
            else
                out.append(char(c));
            return;
        }
    }
    if (c >= 0xD800 && c <= 0xDFFF) {
        appendUnicodeEscape(out, c);  // UTF-8 cannot carry a lone surrogate
        return;
    }
    char bytes[4];
    int length = 0;
    // UTF-8 by length class: U+00E9 gives 0xC3 0xA9 (0xE9 >> 6 = 3, 0xE9 & 0x3F = 0x29); U+20AC
    // takes three bytes and U+1F600 four.
    if (c < 0x800) {
        bytes[0] = char(0xC0 | (c >> 6));
        bytes[1] = char(0x80 | (c & 0x3F));
        length = 2;
    } else if (c < 0x10000) {
        bytes[0] = char(0xE0 | (c >> 12));
        bytes[1] = char(0x80 | ((c >> 6) & 0x3F));
        bytes[2] = char(0x80 | (c & 0x3F));
        length = 3;
    } else {
        bytes[0] = char(0xF0 | (c >> 18));
        bytes[1] = char(0x80 | ((c >> 12) & 0x3F));
        bytes[2] = char(0x80 | ((c >> 6) & 0x3F));
        bytes[3] = char(0x80 | (c & 0x3F));
        length = 4;
    }
    out.append(bytes, length);
}

// A surrogate pair is joined into one code point before escaping, so it becomes one four-byte
// UTF-8 sequence; an unpaired surrogate on either side is escaped alone.
void appendString(QByteArray& out, QStringView text, bool escapeSlashes)
{
    out.append('"');
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        // Runs of plain ASCII go in one piece.
        qsizetype j = i;
        // The slash leaves the fast path so that escapeSlashes can apply to it; 0x7F stays in it.
        while (j < n && s[j] >= 0x20 && s[j] < 0x80 && s[j] != '"' && s[j] != '\\' && s[j] != '/')
            ++j;
        if (j > i) {
            // One resize per run, then a copy unit by unit: each unit is below 0x80 and so exactly
            // one byte.
            const qsizetype start = out.size();
            out.resize(start + (j - i));
            char* to = out.data() + start;
            for (qsizetype k = i; k < j; ++k)
                *to++ = char(s[k]);
            i = j;
            continue;
        }
        char32_t c = s[i];
        // Only a high surrogate followed by a low one is combined; a low one first, or a high one
        // at the end, reaches appendEscapedCodePoint as a lone surrogate.
        if (QChar::isHighSurrogate(s[i]) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
            c = QChar::surrogateToUcs4(s[i], s[i + 1]);
            ++i;
        }
        ++i;
        appendEscapedCodePoint(out, c, escapeSlashes);
    }
    out.append('"');
}

void appendInteger(QByteArray& out, std::int64_t value)
{
    // 24 bytes cover the longest int64 text, "-9223372036854775808" (20 characters).
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr - buffer);
}

bool appendDouble(QByteArray& out, double value)
{
    if (!std::isfinite(value))
        return false;
    // The shortest digits that read back as the same double, in plain decimals where that stays
    // short (0.001, 100000) and with an exponent beyond (1e+21, 1e-07).
    if (value == 0) {
        // "-0" would read back as the integer 0, which has no sign.
        out.append(std::signbit(value) ? QByteArrayView("-0.0") : QByteArrayView("0"));
        return true;
    }
    const double magnitude = std::fabs(value);
    // Fixed notation only for magnitudes in [1e-6, 1e21), so a tiny or huge value does not spell
    // out dozens of zeros.
    const bool plain = magnitude == 0 || (magnitude >= 1e-6 && magnitude < 1e21);
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      plain ? std::chars_format::fixed : std::chars_format::scientific);
    out.append(buffer, result.ptr - buffer);
    return true;
}

// Example: depth 2 appends a line feed and four spaces; depth 0 only the line feed.
void appendNewLine(QByteArray& out, int depth)
{
    const qsizetype start = out.size();
    out.resize(start + 1 + 2 * qsizetype(depth));
    char* to = out.data() + start;
    *to++ = '\n';
    std::fill(to, to + 2 * qsizetype(depth), ' ');
}

// Each kept entry is the index of a key's last member, placed where that key first appeared: keys
// a, b, a give [2, 1].
std::vector<qsizetype> memberOrder(const JsonObject& object, bool sortKeys)
{
    const qsizetype n = qsizetype(object.size());
    std::vector<qsizetype> order;
    order.reserve(std::size_t(n));
    // For each key's first member, the index of its last one.
    if (n <= 16) {
        for (qsizetype i = 0; i < n; ++i) {
            bool seen = false;
            for (qsizetype j = 0; j < i && !seen; ++j)
                seen = object[std::size_t(j)].key == object[std::size_t(i)].key;
            if (seen)
                continue;
            qsizetype last = i;
            for (qsizetype j = i + 1; j < n; ++j) {
                if (object[std::size_t(j)].key == object[std::size_t(i)].key)
                    last = j;
            }
            order.push_back(last);
        }
    } else {
        // The hash holds views into the object's own keys, valid for this call; inserting in order
        // leaves each key mapped to its last index.
        QHash<QStringView, qsizetype> lastOf;
        lastOf.reserve(n);
        for (qsizetype i = 0; i < n; ++i)
            lastOf.insert(object[std::size_t(i)].key, i);
        // As many distinct keys as members means no duplicates, so every member is kept in its own
        // order.
        if (lastOf.size() == n) {
            for (qsizetype i = 0; i < n; ++i)
                order.push_back(i);
        } else {
            for (qsizetype i = 0; i < n; ++i) {
                const auto it = lastOf.find(object[std::size_t(i)].key);
                // The first member of a key emits that key's last index and marks the entry -1, so
                // later duplicates of the key are skipped.
                if (it != lastOf.end() && it.value() >= 0) {
                    order.push_back(it.value());
                    it.value() = -1;  // written
                }
            }
        }
    }
    // Keys are put in NFC once per member, unused duplicates included, so they can be indexed by
    // member position; the stable sort keeps canonically equivalent keys in first-occurrence
    // order.
    if (sortKeys && order.size() > 1) {
        std::vector<QString> keys;
        keys.reserve(object.size());
        for (const JsonMember& member : object)
            keys.push_back(canonical(member.key));
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
            return compareCodePoints(keys[std::size_t(a)], keys[std::size_t(b)]) < 0;
        });
    }
    return order;
}

// Each pass first emits `pending`, if any, then advances the innermost open container by one
// element or member, or closes it when all are written.
WriteResult write(const JsonValue& value, const WriteOptions& options)
{
    WriteResult result;
    QByteArray& out = result.text;
    // On failure the partial text is discarded, so callers get either complete JSON or an empty
    // text with an error.
    auto failed = [&](double number) {
        result.text.clear();
        result.error = std::isnan(number) ? QStringLiteral("Invalid number value (NaN) in JSON write")
                                          : QStringLiteral("Invalid number value (infinite) in JSON write");
        return result;
    };

    // One entry per container being written: `next` counts children already started; for objects
    // it indexes `order` from memberOrder, not the member list.
    struct Open {
        const JsonValue* container;
        std::vector<qsizetype> order;  // objects only
        qsizetype next = 0;
    };
    std::vector<Open> open;
    const JsonValue* pending = &value;
    for (;;) {
        if (pending) {
            const JsonValue& v = *pending;
            pending = nullptr;
            // Empty containers are written whole and never pushed, so pretty output puts no line
            // break inside "[]" or "{}".
            if (v.isArray() && !v.toArray().empty()) {
                out.append('[');
                open.push_back({&v, {}, 0});
            } else if (v.isObject() && !v.toObject().empty()) {
                out.append('{');
                open.push_back({&v, memberOrder(v.toObject(), options.sortKeys), 0});
            } else if (v.isArray()) {
                out.append("[]");
            } else if (v.isObject()) {
                out.append("{}");
            } else if (!appendScalar(out, v, options)) {
                return failed(v.toDouble());
            }
        }
        if (open.empty())
            break;
        // Taken only after any push above, since push_back may move the entries.
        Open& top = open.back();
        const bool isArray = top.container->isArray();
        const qsizetype count = isArray ? qsizetype(top.container->toArray().size()) : qsizetype(top.order.size());
        // Children sit one level deeper than their container's brackets: {"a":[1]} pretty puts the
        // 1 at four spaces and "]" at two.
        const int depth = int(open.size());
        if (top.next == count) {
            if (options.pretty)
                appendNewLine(out, depth - 1);
            out.append(isArray ? ']' : '}');
            open.pop_back();
            continue;
        }
        // A comma precedes each child after the first, and the pretty line break comes after the
        // comma.
        if (top.next > 0)
            out.append(',');
        if (options.pretty)
            appendNewLine(out, depth);
        if (isArray) {
            pending = &top.container->toArray()[std::size_t(top.next)];
        } else {
            const JsonMember& member = top.container->toObject()[std::size_t(top.order[std::size_t(top.next)])];
            appendString(out, member.key, options.escapeSlashes);
            out.append(options.pretty ? ": " : ":");
            pending = &member.value;
        }
        ++top.next;
    }
    return result;
}

// write clears its text on failure, so a NaN or an infinity yields the empty string here.
QString writeText(const JsonValue& value, const WriteOptions& options)
{
    return QString::fromUtf8(write(value, options).text);
}

}  // namespace json
