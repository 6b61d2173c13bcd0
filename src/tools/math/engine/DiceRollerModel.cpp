/*
 * Keeps a dice roller's state. roll draws one 32-bit value per die from the injected or current
 * SecureRandom and maps each value to a face. Only after every draw has succeeded does it store
 * the faces, raise the emphasis flag and prepend a history entry capped at historyLimit. The
 * screen ends the emphasis by calling endEmphasis. Setters go through math::assignField, so their
 * signals fire only on a real change.
 */
#include "tools/math/engine/DiceRollerModel.h"

#include "platform/core/SecureRandom.h"
#include "tools/math/engine/MathFormatting.h"
#include "tools/math/engine/ModelField.h"

#include <numeric>

std::optional<DiceType> diceTypeFromRawValue(int sides)
{
    // Scans the seven kinds in turn, so a side count such as 7 or 0 finds nothing.
    for (DiceType type : allDiceTypes) {
        if (static_cast<int>(type) == sides)
            return type;
    }
    return std::nullopt;
}

QString displayText(DiceType type) { return u'd' + QString::number(sides(type)); }

QString DiceHistoryEntry::valuesText() const
{
    QStringList parts;
    for (int value : results)
        parts.append(QString::number(value));
    return parts.join(QStringLiteral(" + "));
}

std::optional<QString> DiceHistoryEntry::totalText() const
{
    if (results.size() < 2)
        return std::nullopt;
    return QStringLiteral("= ") + QString::number(total);
}

DiceRollerModel::DiceRollerModel(SecureRandom* random, QObject* parent) : QObject(parent), m_random(random) {}

// Summed from the stored faces on each call, so it reads 0 before the first roll.
int DiceRollerModel::total() const { return std::accumulate(m_results.begin(), m_results.end(), 0); }

void DiceRollerModel::setDiceCount(int count)
{
    // A count out of range is dropped without a signal, and the previous count stays.
    if (count >= minimumDice && count <= maximumDice)
        math::assignField(this, m_diceCount, count, &DiceRollerModel::diceCountChanged);
}

void DiceRollerModel::setDiceType(DiceType type) { math::assignField(this, m_diceType, type, &DiceRollerModel::diceTypeChanged); }

bool DiceRollerModel::roll()
{
    SecureRandom& random = m_random ? *m_random : SecureRandom::current();
    const int faceCount = sides(m_diceType);
    QList<int> values;
    values.reserve(m_diceCount);
    // Values collect in a local list first, so a draw that fails partway leaves every member
    // untouched.
    for (int i = 0; i < m_diceCount; ++i) {
        const std::optional<std::uint32_t> draw = random.nextUInt32();
        if (!draw) {
            setRollFailed(true);
            return false;
        }
        // The remainder plus one puts each face in 1..sides: a draw of 13 on a d6 gives 13 % 6 + 1
        // = 2.
        values.append(int(*draw % std::uint32_t(faceCount)) + 1);
    }

    setIsRolling(true);
    math::assignField(this, m_results, values, &DiceRollerModel::resultsChanged);
    const int sum = std::accumulate(values.begin(), values.end(), 0);
    // Built from the current count and kind, for example "3d20".
    const QString dice = QString::number(m_diceCount) + displayText(m_diceType);
    math::pushRecent(m_history, DiceHistoryEntry{QUuid::createUuid(), dice, values, sum}, historyLimit);
    emit historyChanged();
    return true;
}

void DiceRollerModel::endEmphasis() { setIsRolling(false); }

void DiceRollerModel::dismissRollFailure() { setRollFailed(false); }

void DiceRollerModel::clearHistory() { math::assignField(this, m_history, decltype(m_history)(), &DiceRollerModel::historyChanged); }

void DiceRollerModel::setIsRolling(bool value) { math::assignField(this, m_isRolling, value, &DiceRollerModel::isRollingChanged); }

void DiceRollerModel::setRollFailed(bool value) { math::assignField(this, m_rollFailed, value, &DiceRollerModel::rollFailedChanged); }
