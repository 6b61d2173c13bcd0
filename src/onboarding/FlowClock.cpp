/*
 * Implements two flow clocks. The real one runs on a monotonic elapsed timer and Qt single-shot
 * timers. The manual one queues delayed calls and runs them as a test advances it.
 */
#include "onboarding/FlowClock.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

FlowClock& FlowClock::system()
{
    static SystemFlowClock clock;
    return clock;
}

SystemFlowClock::SystemFlowClock() { m_timer.start(); }

double SystemFlowClock::now() const { return double(m_timer.nsecsElapsed()) / 1e9; }

void SystemFlowClock::after(double seconds, QObject* context, std::function<void()> call)
{
    // Delays are clamped to 0..3600 s and rounded to milliseconds, so 0.0016 s waits 2 ms.
    const int ms = int(std::lround(std::clamp(seconds, 0.0, 3600.0) * 1000.0));
    QTimer::singleShot(ms, Qt::PreciseTimer, context, std::move(call));
}

void ManualFlowClock::after(double seconds, QObject* context, std::function<void()> call)
{
    // The order counter breaks ties between calls due at the same moment.
    m_pending.push_back({m_now + std::max(0.0, seconds), m_order++, context, std::move(call)});
}

void ManualFlowClock::advance(double seconds)
{
    const double target = m_now + seconds;
    // A call may post further calls that fall due within the same step: take them one at a time.
    for (;;) {
        auto next = std::min_element(m_pending.begin(), m_pending.end(), [](const Pending& a, const Pending& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        // The small tolerance lets calls due right at the target run despite rounding in the sums.
        if (next == m_pending.end() || next->due > target + 1e-9)
            break;
        Pending due = std::move(*next);
        m_pending.erase(next);
        // During a call, now() reads that call's own due time. A call whose context is gone is
        // dropped without running.
        m_now = std::max(m_now, due.due);
        if (due.context)
            due.call();
    }
    m_now = target;
}

int ManualFlowClock::pendingCalls() const
{
    return int(std::count_if(m_pending.begin(), m_pending.end(), [](const Pending& p) { return !p.context.isNull(); }));
}
