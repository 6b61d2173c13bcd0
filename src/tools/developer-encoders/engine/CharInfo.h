#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

// The character inspector: nine facts about one Unicode scalar value, the reading of a typed code,
// and the printable ASCII table.

// The facts, each as the text shown and copied.
struct CharInfo {
    QString character;     // the character itself
    QString decimal;       // "65"
    QString hex;           // "0x0041" (upper case, at least four digits)
    QString binary;        // "1000001"
    QString htmlEntity;    // "&#65;"
    QString htmlHex;       // "&#x0041;"
    QString unicodePoint;  // "U+0041"
    QString name;          // "LATIN CAPITAL LETTER A", or "-" for a character without a name
    QString category;      // "uppercaseLetter", one of the thirty general category texts
};

// The facts of a scalar value; anything that is no scalar value (a surrogate, above 10FFFF) is
// taken as U+FFFD.
CharInfo charInfoOf(char32_t scalar);

// The general category of a code point as its long name without underscores, first letter in lower
// case: "uppercaseLetter", "decimalNumber", "spaceSeparator", "control", "unassigned", …
QString generalCategoryText(char32_t codePoint);

// Character mode: the first scalar of the input exactly as typed (nothing trimmed; what follows it,
// combining marks included, is ignored). A lone surrogate is taken as U+FFFD. Nothing for no input.
std::optional<CharInfo> charInfo(QStringView input);

// An unsigned 32-bit number in base 10 or 16: an optional "+" (or "-" when the value is zero), then
// at least one digit of the base and nothing else; leading zeros are fine, more than 4294967295 is not.
std::optional<std::uint32_t> readUnsigned32(QStringView text, int base);

// Code mode: the scalar a typed code stands for, or nothing. White space at either end is ignored;
// "U+" (any case) and "0x" (any case) prefix a hexadecimal code; a bare code is decimal when it can
// be and hexadecimal otherwise ("41" is 41, "4A" is 0x4A). Surrogates and codes from 0x110000 on
// stand for nothing.
std::optional<char32_t> codeFromText(QStringView input);
std::optional<CharInfo> characterFromCode(QStringView input);

enum class CharInspectorMode { charToInfo, codeToChar };
// What the inspector shows for its input in a mode.
std::optional<CharInfo> currentInfo(CharInspectorMode mode, QStringView input);

// The nine rows of the information card, top to bottom.
struct InfoRowData {
    QString label;  // "Character", "Decimal", "Hex", "Binary", "HTML Entity", "HTML Hex", "Unicode", "Name", "Category"
    QString value;
};
std::array<InfoRowData, 9> infoRows(const CharInfo& info);

// One cell of the printable ASCII table (codes 32 to 126).
struct AsciiCell {
    char32_t code;
    QString character;       // what a click puts into the input: a single space for code 32
    QString display;         // "SP" for code 32, else the character
    QString decimal;         // "65"
    QString hex;             // "0x41"
    QString accessibleName;  // "A, code 65, 0x41"; "Space, code 32, 0x20"
};
const std::array<AsciiCell, 95>& asciiTable();
