/*
 * Reads JSON from UTF-8 bytes with a single-pass scanner that uses an explicit stack instead of
 * recursion. As it goes it checks the grammar, the UTF-8 inside strings and the nesting depth, and
 * reports each token to a ReadSink together with its byte offset. check() runs the scanner with a
 * sink that ignores everything; read() runs it with ValueBuilder, which assembles a JsonValue;
 * scan() lets other sinks consume the same events. Strings and numbers reach the sink only as byte
 * ranges into the input, to be decoded by decodeString and decodeNumber. The first error ends the
 * scan and comes back with its kind, offset, line, column and a message.
 */
#include "common/JsonReader.h"

#include "common/Numbers.h"
#include "common/Unicode.h"

#include <QHash>
#include <QStringDecoder>

#include <array>
#include <charconv>
#include <cstring>
#include <vector>

namespace json {

namespace {

// The characters of a stretch of a string's UTF-8. QString::fromUtf8 drops a byte order mark at the
// start of what it is given; here it is a character of the string like any other.
QString stringPiece(QByteArrayView raw)
{
    // The common case: without a leading byte order mark, QString::fromUtf8 keeps every character.
    if (!raw.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(raw);
    // ConvertInitialBom makes the decoder turn the leading mark into U+FEFF instead of dropping
    // it. Stateless means one decoder call handles the whole stretch with nothing carried over.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder(raw);
}

// What a byte means inside a string.
enum ByteClass : std::uint8_t { plain, quote, backslash, control, lead2, lead3, lead4, invalid };

// Built at compile time, so the string loop classifies each byte with a single table lookup.
constexpr std::array<std::uint8_t, 256> makeStringClasses()
{
    std::array<std::uint8_t, 256> classes{};
    for (int b = 0; b < 256; ++b) {
        std::uint8_t c = plain;
        if (b < 0x20)
            c = control;
        else if (b == '"')
            c = quote;
        else if (b == '\\')
            c = backslash;
        else if (b < 0x80)
            c = plain;
        else if (b >= 0xC2 && b <= 0xDF)
            c = lead2;
        else if (b >= 0xE0 && b <= 0xEF)
            c = lead3;
        else if (b >= 0xF0 && b <= 0xF4)
            c = lead4;
        else
            c = invalid;  // continuation bytes, overlong leads C0 C1, F5 and above
        // Each byte from 0x80 up that cannot begin a well-formed sequence is marked invalid. Only
        // lead bytes send utf8SequenceLength on to the detailed checks.
        classes[std::size_t(b)] = c;
    }
    return classes;
}
constexpr std::array<std::uint8_t, 256> stringClasses = makeStringClasses();

// Continuation bytes have the form 10xxxxxx, so masking the top two bits leaves exactly 0x80.
inline bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at `i` (Unicode table 3-7), or 0.
qsizetype utf8SequenceLength(const unsigned char* s, qsizetype i, qsizetype n)
{
    // Callers guarantee i < n. Every later read is bounds-checked against n before it happens.
    const unsigned char b = s[i];
    if (b < 0x80)
        return 1;
    switch (stringClasses[b]) {
    case lead2:
        // Leads C2 to DF cannot be overlong, so one continuation byte is all that needs checking.
        return i + 1 < n && isContinuation(s[i + 1]) ? 2 : 0;
    case lead3: {
        if (i + 2 >= n || !isContinuation(s[i + 1]) || !isContinuation(s[i + 2]))
            return 0;
        // E0 needs its second byte at A0 or above to avoid an overlong form. ED needs it below A0,
        // because A0 to BF there would encode U+D800 to U+DFFF.
        if ((b == 0xE0 && s[i + 1] < 0xA0) || (b == 0xED && s[i + 1] >= 0xA0))
            return 0;  // overlong, or a surrogate
        return 3;
    }
    case lead4: {
        if (i + 3 >= n || !isContinuation(s[i + 1]) || !isContinuation(s[i + 2]) || !isContinuation(s[i + 3]))
            return 0;
        // F0 needs its second byte at 90 or above; F4 needs it below 90 to stay at or below
        // U+10FFFF.
        if ((b == 0xF0 && s[i + 1] < 0x90) || (b == 0xF4 && s[i + 1] >= 0x90))
            return 0;  // overlong, or beyond U+10FFFF
        return 4;
    }
    default:
        return 0;
    }
}

// Whether none of eight bytes ends a plain run inside a string: no quote, no backslash, no control
// character and nothing beyond ASCII. (The tests may report a byte that is fine after one that is
// not, never miss one.)
inline bool plainWord(const unsigned char* bytes)
{
    // This uses the classic byte-has-zero trick. Within each of the eight byte lanes, (x − 1) & ~x
    // sets the lane's high bit when the lane is zero.
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    std::uint64_t v;
    std::memcpy(&v, bytes, sizeof v);
    // XOR with a repeated quote turns each quote byte into zero, so the zero test finds it. For
    // example, a lane holding 0x22 becomes 0x00, and 0x00 − 1 borrows to 0xFF, whose high bit is
    // set.
    const std::uint64_t quotes = v ^ (ones * '"');
    const std::uint64_t backslashes = v ^ (ones * '\\');
    // Subtracting 0x20 in every lane sets the high bit for bytes below 0x20. The final `| v`
    // catches bytes of 0x80 and up, whose high bit is already set. Borrows only run upward from a
    // lane that really matched, which is why false alarms can follow a real stop byte but none can
    // appear without one.
    const std::uint64_t found = ((quotes - ones) & ~quotes) | ((backslashes - ones) & ~backslashes) | ((v - ones * 0x20) & ~v) | v;
    return (found & highs) == 0;
}

inline bool isJsonWhiteSpace(unsigned char b) { return b == ' ' || b == '\n' || b == '\r' || b == '\t'; }
inline bool isDigit(unsigned char b) { return b >= '0' && b <= '9'; }
// OR-ing 0x20 folds 'A' to 'F' onto 'a' to 'f'. For example, 'C' (0x43) becomes 0x63, which is
// 'c'. Digits are tested first, because 0x20 would also change other bytes.
inline bool isHexDigit(unsigned char b) { return isDigit(b) || ((b | 0x20) >= 'a' && (b | 0x20) <= 'f'); }

// Walks the bytes once with a three-state loop and a stack of open brackets instead of recursion.
// Deep input is therefore limited by ReadOptions::maxDepth, not by the call stack. Every token
// goes to the sink as it is found.
class Scanner {
public:
    Scanner(QByteArrayView utf8, const ReadOptions& options, ReadSink& sink)
        : m_s(reinterpret_cast<const unsigned char*>(utf8.data())), m_n(utf8.size()), m_options(options), m_sink(sink)
    {
    }

    std::optional<ReadError> run();

private:
    // What the loop expects next: a value, an object key, or the comma or closing bracket that
    // follows a value.
    enum class Step { value, key, afterValue };

    void skipWhiteSpace()
    {
        while (m_i < m_n && isJsonWhiteSpace(m_s[m_i]))
            ++m_i;
    }
    // The error at the current place, or the end-of-text error when the text has ended there.
    std::optional<ReadError> failHere(ReadErrorKind kind)
    {
        // When the text has already run out, the more precise "unexpected end" replaces the given
        // kind.
        return fail(m_i >= m_n ? ReadErrorKind::unexpectedEnd : kind, m_i);
    }
    std::optional<ReadError> fail(ReadErrorKind kind, qsizetype offset);

    bool scanString(StringToken& token, std::optional<ReadError>& error);
    bool scanNumber(NumberToken& token, std::optional<ReadError>& error);
    bool open(char bracket, std::optional<ReadError>& error);

    const unsigned char* m_s;
    qsizetype m_n;
    qsizetype m_i = 0;
    const ReadOptions& m_options;
    ReadSink& m_sink;
    // Its size is the current depth, and its top tells the after-value step whether ',' leads to a
    // key or to another value.
    std::vector<char> m_open;  // '{' or '[' for each open container
};

// Refuses to open a container once maxDepth of them are already open. For example, with maxDepth 2
// the input "[[[" fails at the third '[' with tooDeep, before the sink hears about it.
bool Scanner::open(char bracket, std::optional<ReadError>& error)
{
    if (qsizetype(m_open.size()) >= m_options.maxDepth) {
        error = fail(ReadErrorKind::tooDeep, m_i);
        return false;
    }
    m_open.push_back(bracket);
    // The sink gets the bracket's own offset; m_i moves past the bracket only afterwards.
    if (bracket == '{')
        m_sink.beginObject(m_i);
    else
        m_sink.beginArray(m_i);
    ++m_i;
    return true;
}

// Fills the token with the byte range between the quotes, excluding both. It also records whether
// any escape or any non-ASCII character occurred, so decoders can take shortcuts. Nothing is
// decoded here. Errors about an unterminated string point at the opening quote; other errors point
// at the offending byte.
bool Scanner::scanString(StringToken& token, std::optional<ReadError>& error)
{
    const qsizetype start = m_i;
    ++m_i;  // the opening quote
    token.begin = m_i;
    token.escaped = false;
    token.ascii = true;
    const unsigned char* s = m_s;
    const qsizetype n = m_n;
    qsizetype i = m_i;
    for (;;) {
        // The word test needs eight readable bytes, so it stops within eight bytes of the end. The
        // byte loop below finishes the rest.
        while (i + 8 <= n && plainWord(s + i))
            i += 8;
        while (i < n && stringClasses[s[i]] == plain)
            ++i;
        // The input ended without a closing quote.
        if (i >= n) {
            error = fail(ReadErrorKind::unterminatedString, start);
            return false;
        }
        switch (stringClasses[s[i]]) {
        case quote:
            // end is the offset of the closing quote, so end − begin is the string's length in
            // bytes.
            token.end = i;
            m_i = i + 1;
            return true;
        case backslash: {
            token.escaped = true;
            if (i + 1 >= n) {
                error = fail(ReadErrorKind::unterminatedString, start);
                return false;
            }
            const unsigned char e = s[i + 1];
            if (e == 'u') {
                for (qsizetype k = 2; k < 6; ++k) {
                    if (i + k >= n || !isHexDigit(s[i + k])) {
                        error = fail(i + k >= n ? ReadErrorKind::unterminatedString : ReadErrorKind::invalidEscape, i);
                        return false;
                    }
                }
                i += 6;
            } else if (e == '"' || e == '\\' || e == '/' || e == 'b' || e == 'f' || e == 'n' || e == 'r' || e == 't') {
                i += 2;
            } else {
                error = fail(ReadErrorKind::invalidEscape, i);
                return false;
            }
            break;
        }
        case control:
            error = fail(ReadErrorKind::controlCharacter, i);
            return false;
        // Reached for bytes of 0x80 and up. utf8SequenceLength returns 0 for any byte classed
        // invalid, as well as for bad sequences.
        default: {
            const qsizetype length = utf8SequenceLength(s, i, n);
            if (length == 0) {
                error = fail(ReadErrorKind::invalidUtf8, i);
                return false;
            }
            token.ascii = false;
            i += length;
            break;
        }
        }
    }
}

// Follows the JSON number grammar: an optional minus; then either a single 0 or digits not
// starting with 0; an optional fraction; an optional exponent. Examples: "-0", "10.5" and "2E+3"
// pass, while "012", "1.", ".5" and "1e" fail with invalidNumber at the number's start. The number
// simply ends at the first byte the grammar cannot take, so for "12x" the 'x' is reported later by
// the after-value step.
bool Scanner::scanNumber(NumberToken& token, std::optional<ReadError>& error)
{
    const qsizetype start = m_i;
    qsizetype i = m_i;
    token.begin = start;
    // Set to false by a fraction or an exponent. decodeNumber uses it to try a 64-bit integer
    // first.
    token.integer = true;
    auto bad = [&] {
        error = fail(ReadErrorKind::invalidNumber, start);
        return false;
    };
    // The caller has already seen '-' or a digit here, so this first read is in range.
    if (m_s[i] == '-')
        ++i;
    if (i >= m_n || !isDigit(m_s[i]))
        return bad();
    if (m_s[i] == '0') {
        ++i;
        if (i < m_n && isDigit(m_s[i]))
            return bad();  // a leading zero
    } else {
        while (i < m_n && isDigit(m_s[i]))
            ++i;
    }
    if (i < m_n && m_s[i] == '.') {
        token.integer = false;
        ++i;
        if (i >= m_n || !isDigit(m_s[i]))
            return bad();
        while (i < m_n && isDigit(m_s[i]))
            ++i;
    }
    if (i < m_n && (m_s[i] == 'e' || m_s[i] == 'E')) {
        token.integer = false;
        ++i;
        if (i < m_n && (m_s[i] == '+' || m_s[i] == '-'))
            ++i;
        if (i >= m_n || !isDigit(m_s[i]))
            return bad();
        while (i < m_n && isDigit(m_s[i]))
            ++i;
    }
    token.end = i;
    m_i = i;
    return true;
}

// Returns nullopt when the whole input is exactly one value, optionally surrounded by whitespace.
// Otherwise it returns the first error found. Sink calls made before an error are not taken back.
std::optional<ReadError> Scanner::run()
{
    std::optional<ReadError> error;
    skipWhiteSpace();
    if (m_i >= m_n)
        return fail(ReadErrorKind::unexpectedEnd, m_i);
    // Without allowFragments, a top-level scalar such as "42" is refused even though it is valid
    // JSON.
    if (!m_options.allowFragments && m_s[m_i] != '{' && m_s[m_i] != '[')
        return fail(ReadErrorKind::notContainer, m_i);

    Step step = Step::value;
    StringToken string;
    NumberToken number;
    for (;;) {
        switch (step) {
        case Step::value: {
            skipWhiteSpace();
            if (m_i >= m_n)
                return fail(ReadErrorKind::unexpectedEnd, m_i);
            const unsigned char c = m_s[m_i];
            if (c == '{') {
                if (!open('{', error))
                    return error;
                skipWhiteSpace();
                // An empty object closes at once, so the key step never meets '}'. This is why
                // "{}" passes while "{\"a\":1,}" fails with expectedKey.
                if (m_i < m_n && m_s[m_i] == '}') {
                    m_open.pop_back();
                    m_sink.endObject(m_i++);
                    step = Step::afterValue;
                } else {
                    step = Step::key;
                }
            } else if (c == '[') {
                if (!open('[', error))
                    return error;
                skipWhiteSpace();
                // An empty array closes the same way. Otherwise the step stays at value, so "[1,]"
                // later fails with expectedValue at the ']'.
                if (m_i < m_n && m_s[m_i] == ']') {
                    m_open.pop_back();
                    m_sink.endArray(m_i++);
                    step = Step::afterValue;
                }
                // else another value follows
            } else if (c == '"') {
                if (!scanString(string, error))
                    return error;
                m_sink.string(string);
                step = Step::afterValue;
            } else if (c == '-' || isDigit(c)) {
                if (!scanNumber(number, error))
                    return error;
                m_sink.number(number);
                step = Step::afterValue;
            } else if (c == 't' || c == 'f' || c == 'n') {
                // The first letter selects the one word that can follow. For example, "nul" or
                // "nill" fail with invalidLiteral at the letter. "nullx" is accepted as null, and
                // the 'x' then fails as unexpected text after the value.
                const char* word = c == 't' ? "true" : (c == 'f' ? "false" : "null");
                const qsizetype length = qsizetype(std::strlen(word));
                // The length check comes first, so memcmp never reads past the end of the input.
                if (m_n - m_i < length || std::memcmp(m_s + m_i, word, std::size_t(length)) != 0)
                    return fail(ReadErrorKind::invalidLiteral, m_i);
                if (c == 'n')
                    m_sink.null(m_i);
                else
                    m_sink.boolean(c == 't', m_i);
                m_i += length;
                step = Step::afterValue;
            } else {
                return fail(ReadErrorKind::expectedValue, m_i);
            }
            break;
        }
        case Step::key: {
            skipWhiteSpace();
            if (m_i >= m_n || m_s[m_i] != '"')
                return failHere(ReadErrorKind::expectedKey);
            if (!scanString(string, error))
                return error;
            m_sink.key(string);
            skipWhiteSpace();
            if (m_i >= m_n || m_s[m_i] != ':')
                return failHere(ReadErrorKind::expectedColon);
            ++m_i;
            step = Step::value;
            break;
        }
        case Step::afterValue: {
            skipWhiteSpace();
            // An empty stack here means the top-level value is complete. Anything after it except
            // whitespace is trailing text.
            if (m_open.empty()) {
                if (m_i < m_n)
                    return fail(ReadErrorKind::trailingText, m_i);
                return std::nullopt;
            }
            if (m_i >= m_n)
                return fail(ReadErrorKind::unexpectedEnd, m_i);
            const unsigned char c = m_s[m_i];
            // Inside an object a comma leads to a key; inside an array it leads to another value.
            if (m_open.back() == '{') {
                if (c == ',') {
                    ++m_i;
                    step = Step::key;
                } else if (c == '}') {
                    m_open.pop_back();
                    m_sink.endObject(m_i++);
                } else {
                    return fail(ReadErrorKind::expectedCommaOrObjectEnd, m_i);
                }
            } else {
                if (c == ',') {
                    ++m_i;
                    step = Step::value;
                } else if (c == ']') {
                    m_open.pop_back();
                    m_sink.endArray(m_i++);
                } else {
                    return fail(ReadErrorKind::expectedCommaOrArrayEnd, m_i);
                }
            }
            break;
        }
        }
    }
}

// How the character at `offset` is named in a message: 'x' when printable, else U+XXXX; nothing
// when the bytes there are not UTF-8.
std::optional<QString> describeCharacter(const unsigned char* s, qsizetype n, qsizetype offset)
{
    const qsizetype length = utf8SequenceLength(s, offset, n);
    if (length == 0)
        return std::nullopt;
    char32_t c = length == 1 ? s[offset] : (s[offset] & (0x7F >> length));
    for (qsizetype k = 1; k < length; ++k)
        c = (c << 6) | (s[offset + k] & 0x3F);
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029 || c == 0xFEFF)
        return numbers::format("U+%04X", unsigned(c));
    QString quoted = QStringLiteral("'");
    unicode::appendCodePoint(quoted, c);
    return quoted + QStringLiteral("'");
}

// Turns a kind and a byte offset into a ReadError with line, column and a message. It rescans from
// the start of the input, which is acceptable because this runs at most once per scan.
std::optional<ReadError> Scanner::fail(ReadErrorKind kind, qsizetype offset)
{
    ReadError error;
    error.offset = offset;
    // Line and column, counting code points (bytes that are not continuation bytes).
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < offset; ++i) {
        // "\n", "\r\n" and a lone "\r" each count as one line break. In "\r\n" only the '\n'
        // counts, because the '\r' is skipped when a '\n' follows it.
        if (m_s[i] == '\n' || (m_s[i] == '\r' && (i + 1 >= m_n || m_s[i + 1] != '\n'))) {
            ++error.line;
            lineStart = i + 1;
        }
    }
    // The column counts characters on the offending line, not bytes. For example, an error after
    // "é" on a line is one column further along, not two.
    for (qsizetype i = lineStart; i < offset; ++i) {
        if (!isContinuation(m_s[i]))
            ++error.column;
    }
    std::optional<QString> character;
    // The kinds whose message names the character found at the offset. At the end of the text they
    // become unexpectedEnd; over undecodable bytes they become invalidUtf8. Either way, the switch
    // below dereferences character only when it was actually set.
    if (kind == ReadErrorKind::unexpectedCharacter || kind == ReadErrorKind::expectedValue
        || kind == ReadErrorKind::expectedKey || kind == ReadErrorKind::expectedColon
        || kind == ReadErrorKind::expectedCommaOrObjectEnd || kind == ReadErrorKind::expectedCommaOrArrayEnd
        || kind == ReadErrorKind::notContainer || kind == ReadErrorKind::trailingText) {
        if (offset >= m_n)
            kind = ReadErrorKind::unexpectedEnd;
        else if (!(character = describeCharacter(m_s, m_n, offset)))
            kind = ReadErrorKind::invalidUtf8;
    }
    error.kind = kind;
    QString what;
    switch (kind) {
    case ReadErrorKind::unexpectedEnd: what = QStringLiteral("Unexpected end of text"); break;
    case ReadErrorKind::unexpectedCharacter: what = QStringLiteral("Unexpected character ") + *character; break;
    case ReadErrorKind::invalidUtf8: what = QStringLiteral("Invalid UTF-8"); break;
    case ReadErrorKind::invalidNumber: what = QStringLiteral("Invalid number"); break;
    case ReadErrorKind::invalidLiteral: what = QStringLiteral("Invalid literal"); break;
    case ReadErrorKind::invalidEscape: what = QStringLiteral("Invalid escape in string"); break;
    case ReadErrorKind::controlCharacter: what = QStringLiteral("Unescaped control character in string"); break;
    case ReadErrorKind::unterminatedString: what = QStringLiteral("Unterminated string"); break;
    case ReadErrorKind::expectedKey: what = QStringLiteral("Expected a string key, found ") + *character; break;
    case ReadErrorKind::expectedColon: what = QStringLiteral("Expected ':', found ") + *character; break;
    case ReadErrorKind::expectedCommaOrObjectEnd: what = QStringLiteral("Expected ',' or '}', found ") + *character; break;
    case ReadErrorKind::expectedCommaOrArrayEnd: what = QStringLiteral("Expected ',' or ']', found ") + *character; break;
    case ReadErrorKind::expectedValue: what = QStringLiteral("Expected a value, found ") + *character; break;
    case ReadErrorKind::notContainer: what = QStringLiteral("Expected an object or an array, found ") + *character; break;
    case ReadErrorKind::trailingText: what = QStringLiteral("Unexpected ") + *character + QStringLiteral(" after the value"); break;
    case ReadErrorKind::tooDeep:
        // The message states the configured limit, not the depth the input reached.
        what = numbers::format("Nesting deeper than %d levels", m_options.maxDepth);
        break;
    }
    error.message = what + numbers::format(" at line %lld, column %lld", static_cast<long long>(error.line),
                                           static_cast<long long>(error.column));
    return error;
}

// Builds the value from the tokens, keeping its own stack of the containers being filled. Members
// and elements gather in lists kept per level and reused, so each finished container is allocated
// once at its final size.
class ValueBuilder final : public ReadSink {
public:
    explicit ValueBuilder(QByteArrayView utf8) : m_utf8(utf8) {}

    // Meaningful only after a scan without errors. After an error m_root may be empty or hold only
    // part of the value.
    JsonValue take() { return std::move(m_root); }

    void beginObject(qsizetype) override { open(true); }
    void beginArray(qsizetype) override { open(false); }
    void endObject(qsizetype) override
    {
        // The finished container's members are moved out of the level and emptied, ready for the
        // next container at the same depth. The result is then added to the parent level, or
        // becomes the root.
        Level& level = m_levels[--m_depth];
        JsonValue done(JsonObject(std::make_move_iterator(level.members.begin()), std::make_move_iterator(level.members.end())));
        level.members.clear();
        add(std::move(done));
    }
    void endArray(qsizetype) override
    {
        Level& level = m_levels[--m_depth];
        JsonValue done(JsonArray(std::make_move_iterator(level.items.begin()), std::make_move_iterator(level.items.end())));
        level.items.clear();
        add(std::move(done));
    }
    // The key waits in its level until the member's value arrives; add() then moves it into the
    // pair.
    void key(const StringToken& token) override { m_levels[m_depth - 1].key = keyText(token); }
    void string(const StringToken& token) override { add(JsonValue(decodeString(m_utf8, token))); }
    void number(const NumberToken& token) override { add(decodeNumber(m_utf8, token)); }
    void boolean(bool value, qsizetype) override { add(JsonValue(value)); }
    void null(qsizetype) override { add(JsonValue()); }

private:
    struct Level {
        bool object = false;
        QString key;  // of the member whose value comes next
        JsonObject members;
        JsonArray items;
    };

    // Documents repeat the same few keys in every record: plain ones are made into text once and
    // shared after that.
    QString keyText(const StringToken& token)
    {
        // Only unescaped, pure-ASCII keys of up to 64 bytes are cached; any other key is decoded
        // afresh each time. The cache stops growing at 4096 entries, so a document full of
        // distinct keys cannot grow it without bound.
        const qsizetype length = token.end - token.begin;
        if (token.escaped || !token.ascii || length > 64)
            return decodeString(m_utf8, token);
        // The cache keys are views into the input bytes. They stay valid because the builder only
        // lives during one read() of that input.
        const QByteArrayView raw = m_utf8.sliced(token.begin, length);
        const auto it = m_keys.constFind(raw);
        if (it != m_keys.cend())
            return it.value();
        // Pure ASCII, so decoding as Latin-1 gives the same text as UTF-8, only faster.
        QString text = QString::fromLatin1(raw);
        if (m_keys.size() < 4096)
            m_keys.insert(raw, text);
        return text;
    }
    void open(bool object)
    {
        // m_levels only grows when the nesting goes deeper than it has ever gone in this document.
        if (m_depth == m_levels.size())
            m_levels.emplace_back();
        m_levels[m_depth++].object = object;
    }
    void add(JsonValue value)
    {
        // At depth 0 the value is the top-level one: a closed outer container, or a lone scalar
        // when fragments are allowed.
        if (m_depth == 0) {
            m_root = std::move(value);
            return;
        }
        Level& level = m_levels[m_depth - 1];
        if (level.object)
            level.members.push_back({std::move(level.key), std::move(value)});
        else
            level.items.push_back(std::move(value));
    }

    QByteArrayView m_utf8;
    QHash<QByteArrayView, QString> m_keys;
    std::vector<Level> m_levels;
    std::size_t m_depth = 0;
    JsonValue m_root;
};

}  // namespace

std::optional<ReadError> scan(QByteArrayView utf8, const ReadOptions& options, ReadSink& sink)
{
    return Scanner(utf8, options, sink).run();
}

// Validates without building anything: each event goes to a sink that ignores it.
std::optional<ReadError> check(QByteArrayView utf8, const ReadOptions& options)
{
    struct Nothing final : ReadSink {
        void beginObject(qsizetype) override {}
        void endObject(qsizetype) override {}
        void beginArray(qsizetype) override {}
        void endArray(qsizetype) override {}
        void key(const StringToken&) override {}
        void string(const StringToken&) override {}
        void number(const NumberToken&) override {}
        void boolean(bool, qsizetype) override {}
        void null(qsizetype) override {}
    } nothing;
    return scan(utf8, options, nothing);
}

// On error, result.value is left at its default and only the error is set.
ReadResult read(QByteArrayView utf8, const ReadOptions& options)
{
    ValueBuilder builder(utf8);
    ReadResult result;
    result.error = scan(utf8, options, builder);
    if (!result.error)
        result.value = builder.take();
    return result;
}

// Returns nothing for text holding a surrogate without its partner, which has no UTF-8 form. Valid
// pairs are stepped over two units at a time.
std::optional<QByteArray> toUtf8(QStringView text)
{
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (QChar::isHighSurrogate(s[i])) {
            if (i + 1 >= n || !QChar::isLowSurrogate(s[i + 1]))
                return std::nullopt;
            ++i;
        } else if (QChar::isLowSurrogate(s[i])) {
            return std::nullopt;
        }
    }
    return text.toUtf8();
}

// Without escapes the raw bytes decode in one piece. With escapes, the first callback receives
// runs of raw bytes and the second single code points. A code point above U+FFFF is appended as a
// surrogate pair; for example, U+1F600 becomes D83D followed by DE00.
QString decodeString(QByteArrayView utf8, const StringToken& token)
{
    if (!token.escaped)
        return stringPiece(utf8.sliced(token.begin, token.end - token.begin));
    QString out;
    out.reserve(token.end - token.begin);
    forEachStringPiece(
        utf8, token, [&](QByteArrayView raw) { out.append(stringPiece(raw)); },
        [&](char32_t c) {
            if (c > 0xFFFF) {
                out.append(QChar(QChar::highSurrogate(c)));
                out.append(QChar(QChar::lowSurrogate(c)));
            } else {
                out.append(QChar(char16_t(c)));
            }
        });
    return out;
}

// Integers that fit in 64 bits become integer values. Other numbers become doubles. An integer too
// large for 64 bits, or any number beyond a double's range, also keeps its original text. For
// example, "10" becomes an integer, "1.5" a double, and "18446744073709551616" becomes a double
// that keeps its digits.
JsonValue decodeNumber(QByteArrayView utf8, const NumberToken& token)
{
    const char* first = utf8.data() + token.begin;
    const char* last = utf8.data() + token.end;
    if (token.integer) {
        std::int64_t value = 0;
        // from_chars reports result_out_of_range when the value does not fit in int64, and parsing
        // then falls through to the double path.
        const auto [end, status] = std::from_chars(first, last, value);
        if (status == std::errc() && end == last)
            return JsonValue(value);
    }
    double value = 0;
    const auto [end, status] = std::from_chars(first, last, value);
    const QString literal = QString::fromLatin1(first, last - first);
    // A fraction or exponent that parsed in range is a plain double; no literal is needed.
    if (status == std::errc() && end == last && !token.integer)
        return JsonValue(value);
    if (status == std::errc() && end == last) {
        // An integer beyond 64 bits keeps its digits, which a double would round.
        return JsonValue::numberWithLiteral(value, literal);
    }
    // Beyond the range of a double: the C library gives the infinity or zero it rounds to.
    const double rounded = numbers::readDecimal(literal).value_or(0);
    return JsonValue::numberWithLiteral(rounded, literal);
}

}  // namespace json
