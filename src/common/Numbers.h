#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

// Numbers as the tools read and write them: never in the user's locale (the decimal point is always
// ".", there is no grouping), and never with undefined behaviour on overflow, NaN or infinity.
namespace numbers {

// The whole text as one C-locale `strtod` number: not empty, no leading white space, every character
// consumed. Accepts what strtod accepts ("+1", "1e3", "0x1p3", "inf", "nan").
std::optional<double> readDecimal(QStringView text);

// One optional "+" or "-" followed by ASCII digits only, within the signed 64-bit range.
std::optional<std::int64_t> readWholeNumber(QStringView text);

// printf-style formatting in the C locale; a NaN is written "nan" whatever its sign bit.
QString format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

// The shortest text that reads back as the same double ("0.1", "1e+300").
QString shortest(double value);

// The double as a 64-bit integer when it is finite and within range after truncation toward zero.
std::optional<std::int64_t> toInt64(double value);

}  // namespace numbers
