#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// The Unit Converter's catalogue: 10 quantities and their 84 units, in a fixed order that the screen
// addresses by position. Each unit converts to and from its category's base unit with one
// multiplication or division exactly as listed (which of the two matters in the tenth decimal).
struct UnitEntry {
    QString id;      // "length.mm"
    QString name;    // "Millimeter"
    QString symbol;  // "mm"
    double (*toBase)(double);
    double (*fromBase)(double);
};

struct UnitCategory {
    QString id;    // "length"
    QString name;  // "Length", on the pill
    QString icon;  // the pill's symbol name
    std::vector<UnitEntry> units;
};

// Built once on first use (safely from any thread), never changed.
const std::vector<UnitCategory>& unitCategories();

// The typed number converted from one unit to another through the base unit; nothing when the text
// is not a number (strict whole-text reading) or an index lies outside the category.
std::optional<double> convertUnits(QStringView inputText, int categoryIndex, int fromIndex, int toIndex);
// The result text: "-" for no value or a non-finite one, "0" for zero, "%.6e" from 1e14 and below 1e-6,
// whole numbers below 1e13 in plain digits, anything else "%.10f" without trailing zeros.
QString formatResult(std::optional<double> value);
// The typed number as the formula line repeats it: a whole number in plain digits while it fits 64
// bits, anything else (1e19 included) with "%.6g".
QString formatInput(double value);
// "Millimeter (mm)", as the unit pickers list it.
QString pickerItemText(const UnitEntry& unit);
