/*
 * Runs a job once after a delay, clamped to the timer's int range, on the context object's thread.
 */
#include "tools/clock/engine/Scheduler.h"

#include <QTimer>

#include <algorithm>
#include <limits>

void ContextScheduler::schedule(qint64 delayMs, std::function<void()> job)
{
    const int delay = static_cast<int>(std::clamp<qint64>(delayMs, 0, std::numeric_limits<int>::max()));
    QTimer::singleShot(delay, Qt::PreciseTimer, m_context, std::move(job));
}
