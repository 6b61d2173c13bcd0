/*
 * Holds and updates the Random Number tool's state. The setters store the field texts and emit
 * their change signals through math::assignField, and generate() reads both texts as whole
 * numbers, checks the range, draws an offset from a SecureRandom and records min + offset as the
 * result and as the newest history entry. Any earlier error is cleared before the draw. On each
 * failure path only the error changes, so the last result and the history stay as they were.
 */
#include "tools/math/engine/RandomNumberModel.h"

#include "common/Numbers.h"
#include "platform/core/SecureRandom.h"
#include "tools/math/engine/MathFormatting.h"
#include "tools/math/engine/ModelField.h"

RandomNumberModel::RandomNumberModel(SecureRandom* random, QObject* parent) : QObject(parent), m_random(random) {}

void RandomNumberModel::setMinText(const QString& text) { math::assignField(this, m_minText, text, &RandomNumberModel::minTextChanged); }

void RandomNumberModel::setMaxText(const QString& text) { math::assignField(this, m_maxText, text, &RandomNumberModel::maxTextChanged); }

void RandomNumberModel::generate()
{
    const std::optional<std::int64_t> min = numbers::readWholeNumber(m_minText);
    const std::optional<std::int64_t> max = numbers::readWholeNumber(m_maxText);
    if (!min || !max) {
        setError(invalidRangeMessage());
        return;
    }
    // Equal bounds pass this check: the span is then 1 and the drawn offset can only be 0.
    if (*max < *min) {
        setError(reversedRangeMessage());
        return;
    }
    setError(std::nullopt);

    // The count of numbers in the range, modulo 2^64: 0 stands for the whole 64-bit range.
    const std::uint64_t span = static_cast<std::uint64_t>(*max) - static_cast<std::uint64_t>(*min) + 1;
    // A SecureRandom given to the constructor is used for every draw; without one, the current
    // instance is looked up again at each call.
    SecureRandom& random = m_random ? *m_random : SecureRandom::current();
    // The span is 0 only for min = INT64_MIN and max = INT64_MAX, where 2^64 wraps to 0, so a raw
    // 64-bit draw covers the range. Otherwise uniform(span) gives an offset below the span, e.g.
    // 11 for min −5 and max 5.
    const std::optional<std::uint64_t> offset = span == 0 ? random.nextUInt64() : random.uniform(span);
    if (!offset) {
        setError(failedDrawMessage());
        return;
    }
    // min + offset never leaves the range; the sum wraps in unsigned arithmetic and reads back signed.
    const auto value = static_cast<std::int64_t>(static_cast<std::uint64_t>(*min) + *offset);
    math::assignField(this, m_result, std::optional<std::int64_t>(value), &RandomNumberModel::resultChanged);
    // Each entry gets a fresh QUuid, so two draws of the same number still compare unequal under
    // the defaulted operator==.
    math::pushRecent(m_history, RandomHistoryEntry{QUuid::createUuid(), value}, historyLimit);
    // This is emitted on every successful draw, because the list always gains an entry.
    emit historyChanged();
}

void RandomNumberModel::clearHistory() { math::assignField(this, m_history, decltype(m_history)(), &RandomNumberModel::historyChanged); }

QString RandomNumberModel::resultText() const
{
    return m_result ? numbers::format("%lld", static_cast<long long>(*m_result)) : QStringLiteral("-");
}

void RandomNumberModel::setError(const std::optional<QString>& error)
{
    math::assignField(this, m_error, error, &RandomNumberModel::errorChanged);
}
