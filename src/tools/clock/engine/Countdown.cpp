/*
 * Countdown helpers: format remaining seconds, measure seconds to an end moment, and compute an
 * end moment without overflowing.
 */
#include "tools/clock/engine/Countdown.h"

#include "common/Numbers.h"
#include "platform/core/Clock.h"

#include <cmath>

QString formatCountdownTime(double seconds)
{
    // Rounds up so 0.2 s still shows 00:00:01; NaN fails the comparison below and stays 0.
    // Example: 3661.2 → 3662 → 01:01:02.
    const double up = std::ceil(seconds);
    long long s = 0;
    if (up >= 1)
        s = numbers::toInt64(up).value_or(std::numeric_limits<long long>::max());
    return numbers::format("%02lld:%02lld:%02lld", s / 3600, (s % 3600) / 60, s % 60);
}

double secondsUntil(const QDateTime& end, const Clock& clock)
{
    return static_cast<double>(clock.now().msecsTo(end)) / 1000.0;
}

std::optional<QDateTime> momentAfter(const QDateTime& now, double seconds)
{
    // 1.5 s becomes 1,500 ms; a value that does not fit 64 bits, or an end past the epoch range,
    // gives nothing.
    const std::optional<std::int64_t> ms = numbers::toInt64(std::round(seconds * 1000.0));
    std::int64_t endMs = 0;
    if (!ms || __builtin_add_overflow(now.toMSecsSinceEpoch(), *ms, &endMs))
        return std::nullopt;
    QDateTime end = QDateTime::fromMSecsSinceEpoch(endMs, Qt::UTC);
    if (!end.isValid())
        return std::nullopt;
    return end;
}
