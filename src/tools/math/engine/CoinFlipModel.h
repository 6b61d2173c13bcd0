#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include <optional>

class SecureRandom;

enum class CoinResult { heads, tails };

// "Heads" or "Tails": the result text, and in lower case the word of the streak note.
QString rawValue(CoinResult result);
std::optional<CoinResult> coinResultFromRawValue(QStringView raw);
// "H" or "T", on the coin and on the history chips.
QString letter(CoinResult result);

struct CoinHistoryEntry {
    QUuid id;
    CoinResult result;
    friend bool operator==(const CoinHistoryEntry&, const CoinHistoryEntry&) = default;
};

// The state of the Coin Flip tool. A toss has two halves: `startFlip` when "Flip" is pressed (the screen
// then turns the coin for 0.4 s) and `flipCoin`, which takes one secure random byte and reads its lowest
// bit. A failed draw raises `flipError` and leaves the result and history alone.
class CoinFlipModel : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype historyLimit = 10;

    // Draws from `random`, or from SecureRandom::current() at each toss when none is given.
    explicit CoinFlipModel(SecureRandom* random = nullptr, QObject* parent = nullptr);

    const std::optional<CoinResult>& result() const { return m_result; }
    bool isFlipping() const { return m_isFlipping; }
    // The latest tosses, newest first, at most ten.
    const QList<CoinHistoryEntry>& history() const { return m_history; }
    bool flipError() const { return m_flipError; }

    // Starts a toss; false (and nothing changes) while one is already under way.
    bool startFlip();
    // Decides the toss.
    void flipCoin();
    // The alert was closed.
    void dismissError();
    void clearHistory();

    // "3 heads in a row" while the newest two or more tosses agree.
    std::optional<QString> streakText() const;
    int headsCount() const;
    int tailsCount() const { return int(m_history.size()) - headsCount(); }
    // "H:3 T:2", shown while the history is not empty.
    QString countsText() const;
    // The result's raw value, or "Tap Flip to start" before the first toss.
    QString resultText() const;

    static QString errorTitle() { return QStringLiteral("Flip Failed"); }

signals:
    void resultChanged();
    void isFlippingChanged();
    void historyChanged();
    void flipErrorChanged();

private:
    void setIsFlipping(bool value);
    void setFlipError(bool value);

    SecureRandom* m_random = nullptr;
    std::optional<CoinResult> m_result;
    bool m_isFlipping = false;
    QList<CoinHistoryEntry> m_history;
    bool m_flipError = false;
};

// The message of the alerts that report a failed secure draw.
inline const QString kSecureRandomFailureMessage =
    QStringLiteral("Could not generate a secure random result. Please try again.");
