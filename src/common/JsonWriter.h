#pragma once

#include "common/JsonValue.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// Writes JsonValues as JSON text in UTF-8, without recursion.
//
// Compact text has no white space outside strings. Pretty text puts every member and element on a
// line of its own, indented two spaces per level, with ": " after keys; an empty object or array
// stays "{}" or "[]". Strings escape the quote, the backslash and U+0000–U+001F (as \b \f \n \r \t
// or \u00xx), and a lone surrogate as \udxxx; everything else, non-ASCII included, is written as
// it is. An object is written with each key once, in the place of its first occurrence and with
// the value of its last (as a reader that lets the last one win sees it).
namespace json {

struct WriteOptions {
    bool pretty = false;
    // Members in the order of compareText (stable) instead of their own.
    bool sortKeys = false;
    // A forward slash as "\/".
    bool escapeSlashes = false;
};

struct WriteResult {
    QByteArray text;
    // Set, and the text empty, when the value holds a NaN or an infinity, which JSON cannot spell.
    std::optional<QString> error;
    bool ok() const { return !error; }
};

WriteResult write(const JsonValue& value, const WriteOptions& options = {});
// The same as UTF-16 text, for values that hold only finite numbers (else the empty text).
QString writeText(const JsonValue& value, const WriteOptions& options = {});

// Pieces for writers that produce JSON without building values first. They write exactly what
// `write` writes for the same value.
void appendString(QByteArray& out, QStringView text, bool escapeSlashes);
// One code point of a string, escaped where needed.
void appendEscapedCodePoint(QByteArray& out, char32_t c, bool escapeSlashes);
void appendInteger(QByteArray& out, std::int64_t value);
// False, and nothing written, for a NaN or an infinity.
bool appendDouble(QByteArray& out, double value);
// A line feed and two spaces per level.
void appendNewLine(QByteArray& out, int depth);

// The indexes of the members to write, each key once (see above), in their own order or sorted.
std::vector<qsizetype> memberOrder(const JsonObject& object, bool sortKeys);

}  // namespace json
