#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

// Roman numerals from 1 to 3999, in the one canonical form the tool itself writes.
enum class RomanMode { toRoman, fromRoman };

inline constexpr std::array<RomanMode, 2> allRomanModes{RomanMode::toRoman, RomanMode::fromRoman};
// "Number → Roman", "Roman → Number": the segment titles.
QString rawValue(RomanMode mode);
QString inputCaption(RomanMode mode);
QString inputPlaceholder(RomanMode mode);
QString outputCaption(RomanMode mode);

// "MCMXCIV" for 1994; empty below 1 and above 3999.
QString romanFromInt(std::int64_t n);
// The value of a numeral in any letter case, only when it is the canonical numeral of that value
// ("IIII", "VX" and "MMMM" give nothing).
std::optional<std::int64_t> intFromRoman(QStringView text);

// The conversion of the input, trimmed of tabs and space separators (not line breaks), in the mode.
std::optional<QString> romanResult(RomanMode mode, QStringView inputText);
// The trimmed input is not empty and does not convert.
bool romanHasError(RomanMode mode, QStringView inputText);
// "Not a valid Roman numeral", "Must be ≥ 1", "Must be ≤ 3999" or "Enter a whole number (1–3999)".
QString romanErrorText(RomanMode mode, QStringView inputText);

struct RomanReferenceRow {
    const char16_t* symbol;
    const char16_t* value;
};
// The quick reference: the thirteen symbols, then 2999 and 3999.
const std::array<RomanReferenceRow, 15>& romanQuickReference();
inline const QString kRomanValidRange = QStringLiteral("Valid range: 1 \u2013 3999");
