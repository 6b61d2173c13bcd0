#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>

class SecureRandom;

struct RandomHistoryEntry {
    QUuid id;
    std::int64_t value;
    friend bool operator==(const RandomHistoryEntry&, const RandomHistoryEntry&) = default;
};

// The Random Number tool's state: a whole number drawn from the inclusive range that the two fields
// give. The draw is uniform over the range: a secure 64-bit draw that falls in the uneven top of the
// 64-bit space is drawn again instead of being folded onto the lowest numbers.
class RandomNumberModel : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype historyLimit = 10;

    // Draws from `random`, or from SecureRandom::current() at each draw when none is given.
    explicit RandomNumberModel(SecureRandom* random = nullptr, QObject* parent = nullptr);

    const QString& minText() const { return m_minText; }
    const QString& maxText() const { return m_maxText; }
    const std::optional<std::int64_t>& result() const { return m_result; }
    // Newest first, at most ten.
    const QList<RandomHistoryEntry>& history() const { return m_history; }
    // The red line under the fields.
    const std::optional<QString>& error() const { return m_error; }

    void setMinText(const QString& text);
    void setMaxText(const QString& text);

    // Checks the fields and draws. A failure only sets the message; the last number and the history stay.
    void generate();
    // Empties the history and nothing else.
    void clearHistory();

    // The result box ("%lld", or "-" before the first draw) and the text the Copy button copies.
    QString resultText() const;

    static QString invalidRangeMessage() { return QStringLiteral("Enter valid integers for min and max."); }
    static QString reversedRangeMessage() { return QStringLiteral("Min must be less than or equal to max."); }
    static QString failedDrawMessage() { return QStringLiteral("Failed to generate secure random number."); }

signals:
    void minTextChanged();
    void maxTextChanged();
    void resultChanged();
    void historyChanged();
    void errorChanged();

private:
    void setError(const std::optional<QString>& error);

    SecureRandom* m_random = nullptr;
    QString m_minText = QStringLiteral("1");
    QString m_maxText = QStringLiteral("100");
    std::optional<std::int64_t> m_result;
    QList<RandomHistoryEntry> m_history;
    std::optional<QString> m_error;
};
