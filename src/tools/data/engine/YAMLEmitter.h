#pragma once

#include "common/JsonValue.h"

#include <QString>
#include <QStringView>

// The writer of the YAML ↔ JSON tool: block-style YAML from a JSON value. Mappings are lines of a
// key, ": " and the value, keys sorted (NFC, then code-point order); sequences are "- " lines;
// nested collections start on the next line, two spaces deeper; an empty collection is "{}" or
// "[]". Lines are joined by line feeds, with none at the end.
//
// A text value or key is double-quoted whenever a YAML 1.1 or 1.2 reader would take it for
// something else or it would break the lines: empty; true, false, yes, no, on, off, y, n, null or ~
// in any case; << and =; anything read as a number in either version (1_000, 0b101, 0o17, 0x1F, 1.,
// .5, 1e5, .inf, .NaN) or as a date (2001-12-14); leading or trailing white space; a YAML indicator
// first (- ? : , [ ] { } # & * ! | > ' " % @ `) or "..."; any ":" or "#"; any line break, tab or
// other control character, or a byte order mark. Inside the quotes \\, \", \n, \t, \r and \uXXXX
// (other controls, U+0085, U+2028, U+2029, U+FEFF, lone surrogates) are escaped, so the reader gives
// back the same text.
// Numbers are written so both versions read them back: -0.0 keeps its sign, and an exponent
// follows a decimal point and carries its sign (1.0e-07, 1.0e+400).
namespace YAMLEmitter {

// Values deeper than this are written as the line below instead, so at most 50 levels are written.
inline constexpr int maxDepth = 49;
QString depthExceeded();  // "# Max nesting depth exceeded"

// The value at the given indentation level and depth (0 and 0 for a whole document).
QString emitYAML(const JsonValue& value, int indentLevel = 0, int depth = 0);

bool needsQuotes(QStringView text);
// The text between double quotes, escaped as above.
QString quoted(QStringView text);

}  // namespace YAMLEmitter
