/*
 * Builds the unit converter's catalogue once and converts values through it. Each category holds
 * units that each carry a pair of functions to and from the category's base unit, which is the
 * entry made by base() with identity both ways. convertUnits checks the indices, reads the text as
 * a decimal and always goes from the source unit to the base unit and then to the target unit.
 * formatResult and formatInput shape numbers for display. Callers address categories and units by
 * position, so the order of the push_back calls and of the unit lists fixes what each index means.
 */
#include "tools/math/engine/UnitCatalogue.h"

#include "common/Numbers.h"
#include "tools/math/engine/MathFormatting.h"

#include <cmath>

namespace {

// The base unit uses identity both ways, so its own leg of a conversion leaves the number
// unchanged.
double identity(double x) { return x; }

// Each conversion below is written once, exactly as it computes: a multiplication or a division by
// the constant as listed, in double precision.
#define MUL(c) [](double x) { return x * (c); }
// Both macros expand to captureless lambdas, which convert to the plain function pointers that
// unit() takes. The parentheses around c keep a constant expression intact, and both macros are
// undefined after makeCatalogue.
#define DIV(c) [](double x) { return x / (c); }

// The fields follow UnitEntry's member order: id, name, symbol, toBase, fromBase. The strings are
// UTF-8 literals such as "°C", "m³" and "µs", decoded by fromUtf8.
UnitEntry unit(const char* id, const char* name, const char* symbol, double (*toBase)(double), double (*fromBase)(double))
{
    return {QString::fromUtf8(id), QString::fromUtf8(name), QString::fromUtf8(symbol), toBase, fromBase};
}

UnitEntry base(const char* id, const char* name, const char* symbol) { return unit(id, name, symbol, identity, identity); }

// Each category is given as an id, a title, a third string and its unit list. The base units are
// the meter, kilogram, kelvin, liter, m/s, m², second, byte, joule and pascal.
std::vector<UnitCategory> makeCatalogue()
{
    std::vector<UnitCategory> c;
    // Units smaller than the base divide on the way in and multiply on the way out. For example,
    // 250 mm becomes 250 / 1000 = 0.25 m.
    c.push_back({"length", "Length", "ruler", {
        unit("length.mm", "Millimeter", "mm", DIV(1000), MUL(1000)),
        unit("length.cm", "Centimeter", "cm", DIV(100), MUL(100)),
        base("length.m", "Meter", "m"),
        unit("length.km", "Kilometer", "km", MUL(1000), DIV(1000)),
        unit("length.in", "Inch", "in", MUL(0.0254), DIV(0.0254)),
        unit("length.ft", "Foot", "ft", MUL(0.3048), DIV(0.3048)),
        unit("length.yd", "Yard", "yd", MUL(0.9144), DIV(0.9144)),
        unit("length.mi", "Mile", "mi", MUL(1609.344), DIV(1609.344)),
        unit("length.nmi", "Nautical mi", "nmi", MUL(1852), DIV(1852)),
        unit("length.ly", "Light-year", "ly", MUL(9461000000000000.0), DIV(9461000000000000.0)),
    }});
    c.push_back({"weight", "Weight", "scalemass", {
        unit("weight.mg", "Milligram", "mg", DIV(1000000), MUL(1000000)),
        unit("weight.g", "Gram", "g", DIV(1000), MUL(1000)),
        base("weight.kg", "Kilogram", "kg"),
        unit("weight.t", "Tonne", "t", MUL(1000), DIV(1000)),
        unit("weight.oz", "Ounce", "oz", MUL(0.0283495), DIV(0.0283495)),
        unit("weight.lb", "Pound", "lb", MUL(0.453592), DIV(0.453592)),
        unit("weight.st", "Stone", "st", MUL(6.35029), DIV(6.35029)),
        unit("weight.ton", "US Ton", "ton", MUL(907.185), DIV(907.185)),
    }});
    // Temperature needs offsets as well as factors, so its functions are written out in full. 212
    // °F becomes (212 + 459.67) × 5 / 9 = 373.15 K, then 373.15 − 273.15 = 100 °C, up to double
    // rounding.
    c.push_back({"temperature", "Temperature", "thermometer.medium", {
        unit("temperature.degC", "Celsius", "°C",
             [](double x) { return x + 273.15; }, [](double x) { return x - 273.15; }),
        unit("temperature.degF", "Fahrenheit", "°F",
             [](double x) { return ((x + 459.67) * 5) / 9; }, [](double x) { return ((x * 9) / 5) - 459.67; }),
        base("temperature.K", "Kelvin", "K"),
        unit("temperature.degR", "Rankine", "°R",
             [](double x) { return (x * 5) / 9; }, [](double x) { return (x * 9) / 5; }),
    }});
    c.push_back({"volume", "Volume", "drop", {
        unit("volume.mL", "Milliliter", "mL", DIV(1000), MUL(1000)),
        base("volume.L", "Liter", "L"),
        unit("volume.m3", "Cubic meter", "m³", MUL(1000), DIV(1000)),
        unit("volume.floz", "US Fl. oz", "fl oz", MUL(0.0295735), DIV(0.0295735)),
        unit("volume.cup", "US Cup", "cup", MUL(0.236588), DIV(0.236588)),
        unit("volume.pt", "US Pint", "pt", MUL(0.473176), DIV(0.473176)),
        unit("volume.qt", "US Quart", "qt", MUL(0.946353), DIV(0.946353)),
        unit("volume.gal", "US Gallon", "gal", MUL(3.78541), DIV(3.78541)),
        unit("volume.Igal", "Imp. Gallon", "Igal", MUL(4.54609), DIV(4.54609)),
        unit("volume.tbsp", "Tablespoon", "tbsp", MUL(0.0147868), DIV(0.0147868)),
        unit("volume.tsp", "Teaspoon", "tsp", MUL(0.00492892), DIV(0.00492892)),
    }});
    c.push_back({"speed", "Speed", "speedometer", {
        base("speed.m_s", "m/s", "m/s"),
        unit("speed.km_h", "km/h", "km/h", DIV(3.6), MUL(3.6)),
        unit("speed.mph", "mph", "mph", MUL(0.44704), DIV(0.44704)),
        unit("speed.kn", "knot", "kn", MUL(0.514444), DIV(0.514444)),
        unit("speed.Ma", "Mach", "Ma", MUL(340.29), DIV(340.29)),
        unit("speed.ft_s", "ft/s", "ft/s", MUL(0.3048), DIV(0.3048)),
    }});
    c.push_back({"area", "Area", "square", {
        unit("area.mm2", "mm²", "mm²", DIV(1000000), MUL(1000000)),
        unit("area.cm2", "cm²", "cm²", DIV(10000), MUL(10000)),
        base("area.m2", "m²", "m²"),
        unit("area.km2", "km²", "km²", MUL(1000000), DIV(1000000)),
        unit("area.ha", "Hectare", "ha", MUL(10000), DIV(10000)),
        unit("area.ac", "Acre", "ac", MUL(4046.86), DIV(4046.86)),
        unit("area.in2", "sq inch", "in²", MUL(0.00064516), DIV(0.00064516)),
        unit("area.ft2", "sq foot", "ft²", MUL(0.092903), DIV(0.092903)),
        unit("area.mi2", "sq mile", "mi²", MUL(2589990), DIV(2589990)),
    }});
    c.push_back({"time", "Time", "clock", {
        unit("time.ns", "Nanosecond", "ns", DIV(1000000000), MUL(1000000000)),
        unit("time.µs", "Microsecond", "µs", DIV(1000000), MUL(1000000)),
        unit("time.ms", "Millisecond", "ms", DIV(1000), MUL(1000)),
        base("time.s", "Second", "s"),
        unit("time.min", "Minute", "min", MUL(60), DIV(60)),
        unit("time.h", "Hour", "h", MUL(3600), DIV(3600)),
        unit("time.d", "Day", "d", MUL(86400), DIV(86400)),
        unit("time.wk", "Week", "wk", MUL(604800), DIV(604800)),
        unit("time.mo", "Month (avg)", "mo", MUL(2629746), DIV(2629746)),
        unit("time.yr", "Year (avg)", "yr", MUL(31556952), DIV(31556952)),
    }});
    // The bit's two factors, 0.125 and 8, are powers of two. The binary units convert back by
    // multiplying by 2^-10, 2^-20 and so on (hex float literals), which is exact for the same
    // reason.
    c.push_back({"data", "Data", "externaldrive", {
        unit("data.bit", "Bit", "bit", MUL(0.125), MUL(8)),
        base("data.B", "Byte", "B"),
        unit("data.KB", "Kilobyte", "KB", MUL(1000), DIV(1000)),
        unit("data.MB", "Megabyte", "MB", MUL(1000000), DIV(1000000)),
        unit("data.GB", "Gigabyte", "GB", MUL(1000000000), DIV(1000000000)),
        unit("data.TB", "Terabyte", "TB", MUL(1000000000000.0), DIV(1000000000000.0)),
        unit("data.KiB", "Kibibyte", "KiB", MUL(1024), MUL(0x1p-10)),
        unit("data.MiB", "Mebibyte", "MiB", MUL(1048576), MUL(0x1p-20)),
        unit("data.GiB", "Gibibyte", "GiB", MUL(1073741824), MUL(0x1p-30)),
        unit("data.TiB", "Tebibyte", "TiB", MUL(1099511627776.0), MUL(0x1p-40)),
    }});
    c.push_back({"energy", "Energy", "bolt", {
        base("energy.J", "Joule", "J"),
        unit("energy.kJ", "Kilojoule", "kJ", MUL(1000), DIV(1000)),
        unit("energy.cal", "Calorie", "cal", MUL(4.184), DIV(4.184)),
        unit("energy.kcal", "Kilocalorie", "kcal", MUL(4184), DIV(4184)),
        unit("energy.Wh", "Wh", "Wh", MUL(3600), DIV(3600)),
        unit("energy.kWh", "kWh", "kWh", MUL(3600000), DIV(3600000)),
        unit("energy.BTU", "BTU", "BTU", MUL(1055.06), DIV(1055.06)),
        unit("energy.eV", "eV", "eV", MUL(1.60218e-19), DIV(1.60218e-19)),
    }});
    c.push_back({"pressure", "Pressure", "gauge.with.needle", {
        base("pressure.Pa", "Pascal", "Pa"),
        unit("pressure.kPa", "Kilopascal", "kPa", MUL(1000), DIV(1000)),
        unit("pressure.MPa", "Megapascal", "MPa", MUL(1000000), DIV(1000000)),
        unit("pressure.bar", "Bar", "bar", MUL(100000), DIV(100000)),
        unit("pressure.mbar", "Millibar", "mbar", MUL(100), DIV(100)),
        unit("pressure.atm", "ATM", "atm", MUL(101325), DIV(101325)),
        unit("pressure.psi", "PSI", "psi", MUL(6894.76), DIV(6894.76)),
        unit("pressure.Torr", "mmHg / Torr", "Torr", MUL(133.322), DIV(133.322)),
    }});
    return c;
}

#undef MUL
#undef DIV

}  // namespace

const std::vector<UnitCategory>& unitCategories()
{
    // The function-local static is built on the first call only. C++ makes that first
    // initialisation thread-safe, and every caller gets the same vector.
    static const std::vector<UnitCategory> catalogue = makeCatalogue();
    return catalogue;
}

std::optional<double> convertUnits(QStringView inputText, int categoryIndex, int fromIndex, int toIndex)
{
    const auto& categories = unitCategories();
    // An out-of-range category or unit index gives no result instead of an out-of-bounds access.
    if (categoryIndex < 0 || std::size_t(categoryIndex) >= categories.size())
        return std::nullopt;
    const auto& units = categories[std::size_t(categoryIndex)].units;
    if (fromIndex < 0 || toIndex < 0 || std::size_t(fromIndex) >= units.size() || std::size_t(toIndex) >= units.size())
        return std::nullopt;
    // Text that readDecimal does not accept gives no result. With valid text, 1 km to mi goes 1 ×
    // 1000 = 1000 m, then 1000 / 1609.344 ≈ 0.621371.
    const std::optional<double> number = numbers::readDecimal(inputText);
    if (!number)
        return std::nullopt;
    // Always through the base unit, also from a unit to itself.
    return units[std::size_t(toIndex)].fromBase(units[std::size_t(fromIndex)].toBase(*number));
}

QString formatResult(std::optional<double> value)
{
    // Infinities and NaN, for example from a huge light-year value, show as "-" rather than as a
    // number.
    if (!value || !std::isfinite(*value))
        return QStringLiteral("-");
    const double v = *value;
    // −0 also compares equal to 0 here, so it reads "0" without a sign.
    if (v == 0)
        return QStringLiteral("0");
    const double magnitude = std::fabs(v);
    // Very large or very small magnitudes switch to six-decimal exponent form: 1e15 reads
    // "1.000000e+15" and 2e-7 reads "2.000000e-07".
    if (magnitude >= 1e14 || magnitude < 1e-6)
        return numbers::format("%.6e", v);
    // Whole values below 1e13 print as plain integers, and this bound keeps the cast within long
    // long. Whole values from 1e13 up to 1e14 go on to the fixed form below.
    if (v == std::trunc(v) && magnitude < 1e13)
        return numbers::format("%lld", static_cast<long long>(v));
    // Everything else is written with up to 10 decimals through math::fixedTrimmed, for example
    // 0.621371192237 for 1 km in miles.
    return math::fixedTrimmed(v, 10);
}

// The input echo uses math::wholeNumberOr with "%.6g" for anything it does not print as a whole
// number.
QString formatInput(double value) { return math::wholeNumberOr(value, "%.6g"); }

// For example, "Meter (m)" or "Celsius (°C)".
QString pickerItemText(const UnitEntry& unit) { return unit.name + QStringLiteral(" (") + unit.symbol + u')'; }
