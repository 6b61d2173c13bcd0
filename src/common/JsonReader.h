#pragma once

#include "common/JsonValue.h"

#include <QByteArray>
#include <QList>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// A strict reader of JSON text (RFC 8259) in UTF-8: one pass over the bytes, no recursion (its own
// stack of open objects and arrays, with a depth limit), and an error with its place in the text when
// the text is not JSON. Nothing beyond the standard is accepted: no comments, no trailing commas, no
// single quotes, no NaN or infinity, no leading zeros, no byte order mark.
//
// Two ways to use it: `read` builds a JsonValue; `scan` reports each token to a ReadSink with its
// place in the bytes, for callers that rebuild the text themselves (the JSON Formatter).
namespace json {

struct ReadOptions {
    // Accept a string, number, true, false or null standing alone as the whole text; without it the
    // top level must be an object or an array.
    bool allowFragments = false;
    // Objects and arrays may nest this deep; one level more is an error.
    int maxDepth = 512;
};

enum class ReadErrorKind {
    unexpectedEnd,        // the text ends inside a value, or holds none
    unexpectedCharacter,  // a character that starts no token here
    invalidUtf8,
    invalidNumber,
    invalidLiteral,       // a word that is not true, false or null
    invalidEscape,        // a backslash not followed by a JSON escape
    controlCharacter,     // U+0000–U+001F inside a string
    unterminatedString,
    expectedKey,
    expectedColon,
    expectedCommaOrObjectEnd,
    expectedCommaOrArrayEnd,
    expectedValue,
    notContainer,         // a bare scalar without `allowFragments`
    trailingText,         // something after the complete value
    tooDeep,
};

struct ReadError {
    ReadErrorKind kind = ReadErrorKind::unexpectedEnd;
    qsizetype offset = 0;  // in bytes
    qsizetype line = 1;    // from 1; LF, CR and CR LF end a line
    qsizetype column = 1;  // in code points, from 1
    // "Unexpected character 'x' at line 2, column 7", "Nesting deeper than 512 levels at line 1,
    // column 513", …
    QString message;
};

// A string in the bytes: the characters between its quotes, still escaped.
struct StringToken {
    qsizetype begin = 0;  // just after the opening quote
    qsizetype end = 0;    // at the closing quote
    bool escaped = false;  // holds a backslash
    bool ascii = true;     // holds no byte above 0x7F (escapes not considered)
};

struct NumberToken {
    qsizetype begin = 0;
    qsizetype end = 0;
    bool integer = true;  // no fraction and no exponent
};

// Receives the tokens of a text in order; offsets are byte offsets into the text. Commas and colons
// are implied by the order. A scan that fails may have reported tokens before its error.
class ReadSink {
public:
    virtual ~ReadSink() = default;
    virtual void beginObject(qsizetype offset) = 0;
    virtual void endObject(qsizetype offset) = 0;
    virtual void beginArray(qsizetype offset) = 0;
    virtual void endArray(qsizetype offset) = 0;
    virtual void key(const StringToken& token) = 0;
    virtual void string(const StringToken& token) = 0;
    virtual void number(const NumberToken& token) = 0;
    virtual void boolean(bool value, qsizetype offset) = 0;
    virtual void null(qsizetype offset) = 0;
};

// Checks the text and reports its tokens; nothing when it is JSON, else the first error.
std::optional<ReadError> scan(QByteArrayView utf8, const ReadOptions& options, ReadSink& sink);

// Only checks the text: nothing when it is JSON, else the first error.
std::optional<ReadError> check(QByteArrayView utf8, const ReadOptions& options = {});

struct ReadResult {
    JsonValue value;                 // null when there is an error
    std::optional<ReadError> error;
    bool ok() const { return !error; }
};
ReadResult read(QByteArrayView utf8, const ReadOptions& options = {});

// The text in UTF-8, or nothing when it holds a lone surrogate, which UTF-8 cannot carry.
std::optional<QByteArray> toUtf8(QStringView text);

// The escapes of a string token resolved, as UTF-16. An escaped surrogate that is not half of an
// escaped pair stays the one UTF-16 unit it names.
QString decodeString(QByteArrayView utf8, const StringToken& token);
// The number a token stands for: an integer when it is written as one and fits 64 bits, else a
// double, keeping its text when a double cannot hold it (more digits than 64 bits, beyond the range).
JsonValue decodeNumber(QByteArrayView utf8, const NumberToken& token);

// Walks a string token: `raw(QByteArrayView)` for each run of bytes without a backslash (valid
// UTF-8, as the scan has checked), `codePoint(char32_t)` for each escape. Two escaped surrogates
// that form a pair give one code point; an escaped surrogate that does not gives its own value
// (U+D800–U+DFFF) and the caller decides.
template <typename Raw, typename CodePoint>
void forEachStringPiece(QByteArrayView utf8, const StringToken& token, Raw&& raw, CodePoint&& codePoint)
{
    const char* s = utf8.data();
    qsizetype i = token.begin;
    qsizetype runStart = i;
    auto hex4 = [s](qsizetype at) {
        char32_t value = 0;
        for (qsizetype k = 0; k < 4; ++k) {
            const char c = s[at + k];
            const char32_t digit = c <= '9' ? char32_t(c - '0') : char32_t((c | 0x20) - 'a' + 10);
            value = value * 16 + digit;
        }
        return value;
    };
    while (i < token.end) {
        if (s[i] != '\\') {
            ++i;
            continue;
        }
        if (i > runStart)
            raw(QByteArrayView(s + runStart, i - runStart));
        const char e = s[i + 1];
        i += 2;
        switch (e) {
        case 'b': codePoint(U'\b'); break;
        case 'f': codePoint(U'\f'); break;
        case 'n': codePoint(U'\n'); break;
        case 'r': codePoint(U'\r'); break;
        case 't': codePoint(U'\t'); break;
        case 'u': {
            char32_t value = hex4(i);
            i += 4;
            if (value >= 0xD800 && value <= 0xDBFF && i + 6 <= token.end && s[i] == '\\' && s[i + 1] == 'u') {
                const char32_t low = hex4(i + 2);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    value = 0x10000 + ((value - 0xD800) << 10) + (low - 0xDC00);
                    i += 6;
                }
            }
            codePoint(value);
            break;
        }
        default: codePoint(char32_t(static_cast<unsigned char>(e))); break;  // " \ /
        }
        runStart = i;
    }
    if (i > runStart)
        raw(QByteArrayView(s + runStart, i - runStart));
}

}  // namespace json
