/*
 * Keeps the converter's category, its two unit positions and the typed text, and works out every
 * shown text from them when asked instead of storing results. Every change goes through
 * assignField or setIndices, and each signal fires only when its value really changed.
 * selectCategory resets the units and the text, and the unit setters refuse positions outside the
 * current category, so category(), fromUnit() and toUnit() index the catalogue without further
 * checks.
 */
#include "tools/math/engine/UnitConverterModel.h"

#include "common/Numbers.h"
#include "tools/math/engine/ModelField.h"

#include <algorithm>
#include <utility>

UnitConverterModel::UnitConverterModel(QObject* parent) : QObject(parent) {}

void UnitConverterModel::selectCategory(int index)
{
    if (index < 0 || std::size_t(index) >= unitCategories().size())
        return;
    math::assignField(this, m_categoryIndex, index, &UnitConverterModel::categoryIndexChanged);
    const int unitCount = int(category().units.size());
    // Picks the first two units, or index 0 for both if the category had a single unit: min(1, 2)
    // - 1 = 0.
    setIndices(0, std::min(unitCount, 2) - 1);
    setInputText(QString());
}

// The typed text stays as it is, so the same number is now converted in the other direction.
void UnitConverterModel::swapUnits() { setIndices(m_toIndex, m_fromIndex); }

void UnitConverterModel::clearInput() { setInputText(QString()); }

void UnitConverterModel::setInputText(const QString& text)
{
    math::assignField(this, m_inputText, text, &UnitConverterModel::inputTextChanged);
}

void UnitConverterModel::setFromIndex(int index)
{
    if (index >= 0 && std::size_t(index) < category().units.size())
        setIndices(index, m_toIndex);
}

void UnitConverterModel::setToIndex(int index)
{
    if (index >= 0 && std::size_t(index) < category().units.size())
        setIndices(m_fromIndex, index);
}

const UnitCategory& UnitConverterModel::category() const { return unitCategories()[std::size_t(m_categoryIndex)]; }

const UnitEntry& UnitConverterModel::fromUnit() const { return category().units[std::size_t(m_fromIndex)]; }

const UnitEntry& UnitConverterModel::toUnit() const { return category().units[std::size_t(m_toIndex)]; }

std::optional<double> UnitConverterModel::convertedValue() const
{
    return convertUnits(m_inputText, m_categoryIndex, m_fromIndex, m_toIndex);
}

bool UnitConverterModel::copyButtonVisible() const
{
    const std::optional<double> value = convertedValue();
    return value && *value != 0;
}

QString UnitConverterModel::copyText() const { return resultText() + u' ' + toUnit().symbol; }

std::optional<QString> UnitConverterModel::formulaLine() const
{
    // The left side of the formula repeats the typed value rather than the converted one, so the
    // text is read again here as well as being converted.
    const std::optional<double> typed = numbers::readDecimal(m_inputText);
    const std::optional<double> value = convertedValue();
    if (!typed || !value)
        return std::nullopt;
    return formatInput(*typed) + u' ' + fromUnit().symbol + QStringLiteral(" = ") + formatResult(value) + u' '
        + toUnit().symbol;
}

void UnitConverterModel::setIndices(int from, int to)
{
    // Both are stored before either signal, so a listener never sees a half-swapped pair.
    const int oldFrom = std::exchange(m_fromIndex, from);
    const int oldTo = std::exchange(m_toIndex, to);
    // Each index signals only if it really changed, so swapping two equal positions (from 3, to 3)
    // emits nothing.
    if (oldFrom != from)
        emit fromIndexChanged();
    if (oldTo != to)
        emit toIndexChanged();
}
