#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include <array>
#include <optional>

class SecureRandom;

// The kinds of die; the value is the number of sides.
enum class DiceType { d4 = 4, d6 = 6, d8 = 8, d10 = 10, d12 = 12, d20 = 20, d100 = 100 };

inline constexpr std::array<DiceType, 7> allDiceTypes{DiceType::d4,  DiceType::d6,  DiceType::d8,  DiceType::d10,
                                                      DiceType::d12, DiceType::d20, DiceType::d100};
inline int sides(DiceType type) { return static_cast<int>(type); }
// Exactly one of the seven side counts.
std::optional<DiceType> diceTypeFromRawValue(int sides);
// "d6", "d100": the picker's segment titles and the label under each face.
QString displayText(DiceType type);

struct DiceHistoryEntry {
    QUuid id;
    QString dice;         // "3d20": the dice asked for
    QList<int> results;   // the values, in the order drawn
    int total = 0;
    friend bool operator==(const DiceHistoryEntry&, const DiceHistoryEntry&) = default;

    // "3 + 5 + 1"
    QString valuesText() const;
    // "= 9" when the roll has two or more values
    std::optional<QString> totalText() const;
};

// The state of the Dice Roller. A roll draws four secure random bytes per die and takes the plain
// remainder by the number of sides. It is all or nothing: when any draw fails, the faces, the total and
// the history stay as they were and `rollFailed` raises the "Roll Failed" alert, because a roll with a
// die left out would show a wrong total as if it had worked.
class DiceRollerModel : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype historyLimit = 10;
    static constexpr int minimumDice = 1;
    static constexpr int maximumDice = 6;

    // Draws from `random`, or from SecureRandom::current() at each roll when none is given.
    explicit DiceRollerModel(SecureRandom* random = nullptr, QObject* parent = nullptr);

    int diceCount() const { return m_diceCount; }
    DiceType diceType() const { return m_diceType; }
    // The latest roll; empty before the first.
    const QList<int>& results() const { return m_results; }
    int total() const;
    // True during the short emphasis after a roll.
    bool isRolling() const { return m_isRolling; }
    const QList<DiceHistoryEntry>& history() const { return m_history; }
    bool rollFailed() const { return m_rollFailed; }

    // A count outside 1 to 6 is ignored. Neither setter rolls.
    void setDiceCount(int count);
    void setDiceType(DiceType type);

    // Rolls every die; false when the secure source failed (nothing else changed then).
    bool roll();
    // Ends the emphasis that a roll started.
    void endEmphasis();
    // The alert was closed.
    void dismissRollFailure();
    void clearHistory();

    static QString failureTitle() { return QStringLiteral("Roll Failed"); }

signals:
    void diceCountChanged();
    void diceTypeChanged();
    void resultsChanged();
    void isRollingChanged();
    void historyChanged();
    void rollFailedChanged();

private:
    void setIsRolling(bool value);
    void setRollFailed(bool value);

    SecureRandom* m_random = nullptr;
    int m_diceCount = 2;
    DiceType m_diceType = DiceType::d6;
    QList<int> m_results;
    bool m_isRolling = false;
    QList<DiceHistoryEntry> m_history;
    bool m_rollFailed = false;
};
