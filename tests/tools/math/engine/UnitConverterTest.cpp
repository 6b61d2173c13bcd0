/*
 * Checks the unit catalogue and the converter model built on it: the shape and order of the
 * categories, text-to-result conversions as the result box shows them, how a typed number is
 * echoed back, and how the model's state and signals follow typing, swapping and picking
 * categories. A local helper turns unit ids into category and unit positions, so each case names
 * its units instead of indexing them. No state is shared between tests; each one builds its own
 * model.
 */
#include "tools/math/engine/UnitConverterModel.h"

#include "MathTestSupport.h"

#include <QSet>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Positions by id, so the cases read as units rather than numbers.
std::tuple<int, int, int> locate(QStringView fromId, QStringView toId)
{
    // Every category is scanned, and the first one that holds both ids wins. For example,
    // "length.in" and "length.cm" both sit in Length, so the result is Length's index with the two
    // unit positions.
    const auto& categories = unitCategories();
    for (std::size_t c = 0; c < categories.size(); ++c) {
        int from = -1, to = -1;
        for (std::size_t u = 0; u < categories[c].units.size(); ++u) {
            if (categories[c].units[u].id == fromId)
                from = int(u);
            if (categories[c].units[u].id == toId)
                to = int(u);
        }
        // Both ids must be found in the same category; a pair split across two categories falls
        // through to the failure below.
        if (from >= 0 && to >= 0)
            return {int(c), from, to};
    }
    // The failure is non-fatal, so the test goes on with category 0 and unit 0 for both ends, and
    // the case that follows still runs.
    ADD_FAILURE() << "no such units";
    return {0, 0, 0};
}

std::optional<double> convert(QStringView text, QStringView fromId, QStringView toId)
{
    const auto [category, from, to] = locate(fromId, toId);
    // The text is passed on unchanged, so parsing edge cases such as spaces, commas or hex reach
    // convertUnits itself.
    return convertUnits(text, category, from, to);
}

TEST(UnitCatalogue, TenCategoriesOfEightyFourUnitsInOrder)
{
    const auto& categories = unitCategories();
    QStringList names;
    QSet<QString> ids;
    std::size_t unitCount = 0;
    for (const UnitCategory& category : categories) {
        names.append(category.name);
        EXPECT_GE(category.units.size(), 4u);
        int bases = 0;
        for (const UnitEntry& unit : category.units) {
            EXPECT_TRUE(unit.id.startsWith(category.id + u'.')) << unit.id.toStdString();
            ids.insert(unit.id);
            // A bool adds as 0 or 1, so this counts the units that leave 7.25 untouched both ways;
            // the check below expects exactly one such base unit per category.
            bases += unit.toBase(7.25) == 7.25 && unit.fromBase(7.25) == 7.25;
            // Every unit goes to its base and back.
            EXPECT_NEAR(unit.fromBase(unit.toBase(3.0)), 3.0, 1e-9) << unit.id.toStdString();
        }
        EXPECT_EQ(bases, 1) << category.id.toStdString();
        unitCount += category.units.size();
    }
    EXPECT_EQ(names, (QStringList{"Length", "Weight", "Temperature", "Volume", "Speed", "Area", "Time", "Data",
                                  "Energy", "Pressure"}));
    // Both the number of entries and the number of distinct ids are 84, so no id repeats, even
    // across categories.
    EXPECT_EQ(unitCount, 84u);
    EXPECT_EQ(ids.size(), 84);
    // Index 6 is Time (see the names above); its second id uses the micro sign U+00B5, not the
    // Greek mu.
    EXPECT_EQ(categories[6].units[1].id, u"time.\u00B5s"_qs);
    EXPECT_EQ(categories[9].icon, u"gauge.with.needle"_qs);
    // The picker text is the name followed by the symbol in parentheses.
    EXPECT_EQ(pickerItemText(categories[3].units[3]), u"US Fl. oz (fl oz)"_qs);
}

TEST(UnitCatalogue, ConversionsShowAsTheResultBox)
{
    struct Case {
        QString text, from, to, result;
    };
    // A result of "-" means there is no shown value: the text did not parse as a whole number, or
    // the result is infinite or NaN. Spaces, a comma decimal and unit suffixes are refused, while
    // hex "0x10" reads as 16. Plain notation holds up to 5e13, and 1e14 switches to six-decimal
    // exponent form; below 1e-6 it switches the same way. Fractions show up to ten decimals, which
    // is why 123456789.123 exposes its double as ...1229999959. "-0" shows as "0".
    const Case cases[] = {
        {"32", "temperature.degF", "temperature.degC", "0"},
        {"0", "temperature.degC", "temperature.degF", "32"},
        {"100", "temperature.degC", "temperature.degF", "212"},
        {"-40", "temperature.degC", "temperature.degF", "-40"},
        {"37", "temperature.degC", "temperature.degF", "98.6"},
        {"32", "temperature.degF", "temperature.degF", "32"},
        {"1", "length.in", "length.cm", "2.54"},
        {"1", "length.ft", "length.in", "12"},
        {"1", "length.mi", "length.km", "1.609344"},
        {"1", "length.m", "length.mi", "0.0006213712"},
        {"1", "length.ly", "length.km", "9461000000000"},
        {"1", "length.mm", "length.km", "0.000001"},
        {"100", "speed.km_h", "speed.m_s", "27.7777777778"},
        {"60", "speed.mph", "speed.km_h", "96.56064"},
        {"1", "time.yr", "time.s", "31556952"},
        {"1", "time.yr", "time.mo", "12"},
        {"1", "time.ns", "time.s", "1.000000e-09"},
        {"1", "data.B", "data.bit", "8"},
        {"1", "data.KiB", "data.KB", "1.024"},
        {"1", "energy.J", "energy.eV", "6.241496e+18"},
        {"123456789.123", "length.m", "length.m", "123456789.1229999959"},
        {"10000000000000", "length.m", "length.m", "10000000000000"},
        {"50000000000000", "length.m", "length.m", "50000000000000"},
        {"100000000000000", "length.m", "length.m", "1.000000e+14"},
        {"0.000001", "length.m", "length.m", "0.000001"},
        {"0.0000009", "length.m", "length.m", "9.000000e-07"},
        {"-2.5", "length.m", "length.cm", "-250"},
        {"-0", "length.m", "length.cm", "0"},
        {"0x10", "length.m", "length.cm", "1600"},
        {"1e308", "length.ly", "length.mm", "-"},  // overflows to infinity
        {"inf", "length.mm", "length.cm", "-"},
        {"nan", "length.mm", "length.cm", "-"},
        {"", "length.mm", "length.cm", "-"},
        {" 5", "length.mm", "length.cm", "-"},
        {"5 ", "length.mm", "length.cm", "-"},
        {"1,5", "length.mm", "length.cm", "-"},
        {"abc", "length.mm", "length.cm", "-"},
        {"5 mm", "length.mm", "length.cm", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " " + c.from.toStdString() + " → " + c.to.toStdString());
        // SCOPED_TRACE tags a failure with its case, because every case runs inside this one loop.
        EXPECT_EQ(formatResult(convert(c.text, c.from, c.to)), c.result);
    }
    // The doubles behind some of those texts, where multiplying or dividing as listed decides the last bits.
    EXPECT_GT(*convert(u"1", u"length.ft", u"length.in"), 12.0);
    EXPECT_LT(*convert(u"0", u"temperature.degC", u"temperature.degF"), 32.0);
    EXPECT_EQ(*convert(u"32", u"temperature.degF", u"temperature.degF"), 31.999999999999943);
    EXPECT_EQ(*convert(u"1", u"length.mm", u"length.km"), 1e-6);
    // Unit 10 of Length and category 10 are both out of range (there are ten categories), and each
    // gives nullopt rather than a value.
    EXPECT_EQ(convertUnits(u"1", 0, 0, 10), std::nullopt);
    EXPECT_EQ(convertUnits(u"1", 10, 0, 1), std::nullopt);
}

TEST(UnitCatalogue, InputRepeatsWholeNumbersAndFallsBackBeyondSixtyFourBits)
{
    // Whole numbers that fit in a signed 64-bit integer print in full. Others fall back to six
    // significant digits, so -2^63 prints in full while +2^63, one past the maximum, prints as
    // 9.22337e+18. Negative zero prints as "0".
    const std::pair<double, QString> cases[] = {
        {-40, "-40"}, {-0.0, "0"}, {25.4, "25.4"}, {123456789.123, "1.23457e+08"}, {0.0000001, "1e-07"},
        {1e19, "1e+19"}, {-9223372036854775808.0, "-9223372036854775808"}, {9223372036854775808.0, "9.22337e+18"},
        {INFINITY, "inf"}, {NAN, "nan"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(formatInput(value), text) << value;
}

TEST(UnitConverterModel, TypingSwappingAndCategories)
{
    // The default state is Length from millimetres to centimetres with empty input, so there is no
    // result, no formula line and nothing to clear.
    UnitConverterModel model;
    EXPECT_EQ(pickerItemText(model.fromUnit()), u"Millimeter (mm)"_qs);
    EXPECT_EQ(pickerItemText(model.toUnit()), u"Centimeter (cm)"_qs);
    EXPECT_EQ(model.resultText(), u"-"_qs);
    EXPECT_FALSE(model.formulaLine());
    EXPECT_FALSE(model.clearEnabled());

    model.setInputText(u"25.4"_qs);
    EXPECT_EQ(model.resultText(), u"2.54"_qs);
    EXPECT_TRUE(model.hasValue());
    EXPECT_TRUE(model.copyButtonVisible());
    // The copy text is the result followed by the target unit's symbol.
    EXPECT_EQ(model.copyText(), u"2.54 cm"_qs);
    EXPECT_EQ(model.formulaLine(), u"25.4 mm = 2.54 cm"_qs);

    // A swap keeps the typed text and exchanges the units, so the result is worked out again: 25.4
    // cm = 254 mm.
    model.swapUnits();
    EXPECT_EQ(model.inputText(), u"25.4"_qs);
    EXPECT_EQ(model.formulaLine(), u"25.4 cm = 254 mm"_qs);

    model.setInputText(u"0"_qs);
    EXPECT_EQ(model.resultText(), u"0"_qs);
    EXPECT_TRUE(model.hasValue());
    // Zero counts as a value, yet the copy button stays hidden for it.
    EXPECT_FALSE(model.copyButtonVisible());
    EXPECT_EQ(model.formulaLine(), u"0 cm = 0 mm"_qs);

    // "inf" parses, so the model has a value, but the result reads "-" and the formula echoes the
    // typed text.
    model.setInputText(u"inf"_qs);
    EXPECT_TRUE(model.hasValue());
    EXPECT_EQ(model.copyText(), u"- mm"_qs);
    EXPECT_EQ(model.formulaLine(), u"inf cm = - mm"_qs);

    model.setInputText(u"abc"_qs);
    EXPECT_FALSE(model.hasValue());
    EXPECT_FALSE(model.formulaLine());

    // Category 2 is Temperature; picking it selects its first two units and empties the field.
    model.selectCategory(2);
    EXPECT_EQ(pickerItemText(model.fromUnit()), u"Celsius (°C)"_qs);
    EXPECT_EQ(pickerItemText(model.toUnit()), u"Fahrenheit (°F)"_qs);
    EXPECT_TRUE(model.inputText().isEmpty());

    // The current pill again resets the units and the field.
    model.setFromIndex(3);
    model.setToIndex(2);
    model.setInputText(u"5"_qs);
    model.selectCategory(2);
    EXPECT_EQ(model.fromIndex(), 0);
    EXPECT_EQ(model.toIndex(), 1);
    EXPECT_TRUE(model.inputText().isEmpty());

    // Positions outside the category are refused, so the units stay valid.
    model.setFromIndex(4);
    model.setToIndex(-1);
    // Category 10 does not exist, so the call is ignored and the category stays at 2.
    model.selectCategory(10);
    EXPECT_EQ(model.categoryIndex(), 2);
    EXPECT_EQ(model.fromIndex(), 0);
    EXPECT_EQ(model.toIndex(), 1);
}

TEST(UnitConverterModel, SignalsOnlyOnRealChanges)
{
    // Each spy counts the emissions of one change signal from here on.
    UnitConverterModel model;
    QSignalSpy category(&model, &UnitConverterModel::categoryIndexChanged);
    QSignalSpy from(&model, &UnitConverterModel::fromIndexChanged);
    QSignalSpy to(&model, &UnitConverterModel::toIndexChanged);
    QSignalSpy text(&model, &UnitConverterModel::inputTextChanged);
    // Re-picking the current category with default units and an empty field, then clearing an
    // empty field, changes nothing, so no signal fires.
    model.selectCategory(0);
    model.clearInput();
    EXPECT_EQ(category.count() + from.count() + to.count() + text.count(), 0);
    model.setInputText(u"1"_qs);
    model.swapUnits();
    // After the swap, from is 1 and to is 0, so picking Length's neighbour moves both back and
    // empties the text. That gives two emissions each, counting the swap and the first typing.
    model.selectCategory(1);
    EXPECT_EQ(category.count(), 1);
    EXPECT_EQ(from.count(), 2);
    EXPECT_EQ(to.count(), 2);
    EXPECT_EQ(text.count(), 2);
}

}  // namespace
