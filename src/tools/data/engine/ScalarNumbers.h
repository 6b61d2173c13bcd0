#pragma once

#include <QStringView>

#include <optional>

// Numbers in the plain scalars of YAML and in CSV cells, read the way the C library reads them in the
// C locale (decimal and hexadecimal forms, exponents, the names of infinity and NaN), whole texts only.
namespace ScalarNumbers {

// The text as one double: not empty, no leading white space, nothing left over. A value too large
// for a double, or too small to be anything but zero, is no number (its text stays text); a tiny
// value that a double can still hold, however imprecisely, is one.
std::optional<double> readDouble(QStringView text);

}  // namespace ScalarNumbers
