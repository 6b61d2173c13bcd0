/*
 * A stopwatch derived from the clock: elapsed = accumulated time plus time since the current
 * start, with laps kept newest first.
 */
#include "tools/clock/engine/Stopwatch.h"

#include "common/Numbers.h"
#include "platform/core/Clock.h"

#include <cmath>

QString formatStopwatchTime(double seconds)
{
    // NaN fails the comparison below and becomes 4.0e18.
    double x = seconds >= 0 ? seconds : 0.0;
    // Beyond 2^62 s the clock cannot have produced the value; show the largest we can hold exactly.
    if (!(x < 4.0e18))
        x = 4.0e18;
    const double truncated = std::trunc(x);
    const auto whole = static_cast<long long>(truncated);
    // Hundredths are truncated, so 1.999 s shows .99, not 2.00.
    const auto hundredths = static_cast<int>(std::trunc((x - truncated) * 100.0));
    return numbers::format("%02lld:%02lld:%02lld.%02d", whole / 3600, (whole % 3600) / 60, whole % 60, hundredths);
}

void StopwatchModel::toggleRunning()
{
    if (m_running) {
        // Banks the value the last tick computed, so a resume continues from what was shown.
        m_accumulated = m_elapsed;
        m_start.reset();
        m_running = false;
        return;
    }
    m_start = m_clock->now();
    m_running = true;
}

void StopwatchModel::tick()
{
    if (!m_start)
        return;
    // Only runs while a start moment is stored, which is only between toggles to running and back.
    m_elapsed = m_accumulated + static_cast<double>(m_start->msecsTo(m_clock->now())) / 1000.0;
}

void StopwatchModel::lap()
{
    const double previous = m_laps.isEmpty() ? 0.0 : m_laps.first().cumulative;
    // The split is measured from the previous lap's total: laps at 10 s and 25 s give splits of 10
    // and 15.
    m_laps.prepend(StopwatchLap{m_laps.size() + 1, m_elapsed - previous, m_elapsed});
}

void StopwatchModel::reset()
{
    m_elapsed = 0;
    m_accumulated = 0;
    m_start.reset();
    m_running = false;
    m_laps.clear();
}

QString StopwatchModel::lapsText() const
{
    QStringList lines;
    for (const StopwatchLap& lap : m_laps)
        lines << QStringLiteral("Lap ") + QString::number(lap.number) + QStringLiteral(": ") + formatStopwatchTime(lap.split);
    return lines.join(QLatin1Char('\n'));
}
