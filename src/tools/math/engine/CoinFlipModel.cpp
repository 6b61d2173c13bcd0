/*
 * Holds a coin-flip screen's state: startFlip claims a toss by raising isFlipping, and flipCoin
 * later settles it from one byte of the injected or current SecureRandom. Each result goes to the
 * front of a newest-first history capped at historyLimit by math::pushRecent. The streak and count
 * texts are worked out from that history on each call. Every setter goes through
 * math::assignField, so a change signal fires only when the stored value differs.
 */
#include "tools/math/engine/CoinFlipModel.h"

#include "platform/core/SecureRandom.h"
#include "tools/math/engine/MathFormatting.h"
#include "tools/math/engine/ModelField.h"

QString rawValue(CoinResult result)
{
    return result == CoinResult::heads ? QStringLiteral("Heads") : QStringLiteral("Tails");
}

std::optional<CoinResult> coinResultFromRawValue(QStringView raw)
{
    if (raw == u"Heads")
        return CoinResult::heads;
    if (raw == u"Tails")
        return CoinResult::tails;
    return std::nullopt;
}

QString letter(CoinResult result) { return result == CoinResult::heads ? QStringLiteral("H") : QStringLiteral("T"); }

CoinFlipModel::CoinFlipModel(SecureRandom* random, QObject* parent) : QObject(parent), m_random(random) {}

bool CoinFlipModel::startFlip()
{
    if (m_isFlipping)
        return false;
    setIsFlipping(true);
    return true;
}

void CoinFlipModel::flipCoin()
{
    SecureRandom& random = m_random ? *m_random : SecureRandom::current();
    unsigned char byte = 0;
    // On a failed draw the flipping flag is still cleared, so startFlip can accept the next press
    // once the alert is shown.
    if (!random.fill(&byte, 1)) {
        setFlipError(true);
        setIsFlipping(false);
        return;
    }
    // An odd byte gives tails and an even one gives heads: 0x2A is even, so it gives heads.
    const CoinResult result = (byte & 1) ? CoinResult::tails : CoinResult::heads;
    // A second heads in a row stores an equal value, so resultChanged stays silent. historyChanged
    // below is emitted every time because each toss adds an entry.
    math::assignField(this, m_result, std::optional<CoinResult>(result), &CoinFlipModel::resultChanged);
    math::pushRecent(m_history, CoinHistoryEntry{QUuid::createUuid(), result}, historyLimit);
    emit historyChanged();
    setIsFlipping(false);
}

void CoinFlipModel::dismissError() { setFlipError(false); }

void CoinFlipModel::clearHistory() { math::assignField(this, m_history, decltype(m_history)(), &CoinFlipModel::historyChanged); }

std::optional<QString> CoinFlipModel::streakText() const
{
    if (m_history.size() < 2)
        return std::nullopt;
    const CoinResult newest = m_history.first().result;
    int run = 0;
    // Counts entries from the newest back while they match it. With H, H, T, H the run is 2, which
    // gives "2 heads in a row".
    while (run < m_history.size() && m_history[run].result == newest)
        ++run;
    if (run < 2)
        return std::nullopt;
    return QString::number(run) + u' ' + rawValue(newest).toLower() + QStringLiteral(" in a row");
}

int CoinFlipModel::headsCount() const
{
    int heads = 0;
    for (const CoinHistoryEntry& entry : m_history)
        heads += entry.result == CoinResult::heads;
    return heads;
}

QString CoinFlipModel::countsText() const
{
    return QStringLiteral("H:") + QString::number(headsCount()) + QStringLiteral(" T:") + QString::number(tailsCount());
}

QString CoinFlipModel::resultText() const
{
    return m_result ? rawValue(*m_result) : QStringLiteral("Tap Flip to start");
}

void CoinFlipModel::setIsFlipping(bool value) { math::assignField(this, m_isFlipping, value, &CoinFlipModel::isFlippingChanged); }

void CoinFlipModel::setFlipError(bool value) { math::assignField(this, m_flipError, value, &CoinFlipModel::flipErrorChanged); }
