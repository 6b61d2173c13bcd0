#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

// The bases the Number Bases tool reads and writes. Negative numbers are a sign and a magnitude in
// every base, never a two's-complement pattern.
enum class InputBase { decimal, binary, hexadecimal, octal };

inline constexpr std::array<InputBase, 4> allInputBases{InputBase::decimal, InputBase::binary,
                                                        InputBase::hexadecimal, InputBase::octal};

// "Dec", "Bin", "Hex", "Oct": the picker's segment titles and the word in the error line.
QString rawValue(InputBase base);
// Exactly one of the four raw values, case-sensitive.
std::optional<InputBase> inputBaseFromRawValue(QStringView raw);
int radix(InputBase base);
// "e.g. 255", "e.g. 11111111", "e.g. FF", "e.g. 377".
QString placeholder(InputBase base);

// The typed text as a signed 64-bit number in `base`: tabs and space separators (not line breaks) at
// either end are ignored; then one optional "+" or "-" and at least one digit of the base, nothing
// else (no prefix, separator or exponent), within the 64-bit range.
std::optional<std::int64_t> parseInBase(QStringView text, InputBase base);
// The text is not empty (before trimming) and does not convert.
bool isInvalidInput(QStringView text, InputBase base);
// "Not a valid Hex number" and the like.
QString invalidInputMessage(InputBase base);

// The digits of the magnitude in radix 2, 8, 10 or 16 (upper-case letters), after "-" when negative.
QString renderInRadix(std::int64_t value, int radix);
// Radix 2 in groups of four digits joined by single spaces, zero-padded on the left, after U+2212 when
// negative ("0101" for 5); "-" without a value.
QString binaryGrouped(std::optional<std::int64_t> value);

// The note under the card while the text converts.
QString numberBasesRangeNote();

// One row of the result card.
struct BaseResultRow {
    enum class BadgeColor { blue, orange, purple, green };

    InputBase base;
    QString badge;     // "DEC", "BIN", "HEX", "OCT"
    BadgeColor badgeColor;
    QString label;     // "Decimal", "Binary", …
    QString value;     // the converted digits, "-" without a value; this is what Copy puts on the pasteboard
    std::optional<QString> detail;  // shown only when present and different from `value`
    bool isActive;     // the row of the base being typed in

    bool showsDetail() const { return detail && *detail != value; }
    bool hasValue() const { return value != u"-"; }
    // The copy button's tooltip, "Copy Hexadecimal value" and the like.
    QString copyTooltip() const;
};

// The four rows, decimal, binary, hexadecimal, octal, for the value typed in `inputBase`.
std::array<BaseResultRow, 4> baseResultRows(std::optional<std::int64_t> value, InputBase inputBase);
