/*
 * A Pomodoro cycle of focus periods and breaks, each counted down against a stored end moment.
 * start, pause and tick drive the countdown. When a period ends, advanceSession counts it and
 * queues a delayed autoAdvance on the Scheduler, and that queued move is dropped if skip, reset or
 * a new start comes first. nextSession picks the next period from the cycle count and loads its
 * full length.
 */
#include "tools/clock/engine/PomodoroModel.h"

#include "common/Numbers.h"
#include "platform/core/Clock.h"
#include "tools/clock/engine/Countdown.h"
#include "tools/clock/engine/Scheduler.h"

#include <cmath>
#include <limits>

QString sessionTypeText(SessionType type)
{
    switch (type) {
    case SessionType::shortBreak: return QStringLiteral("Short Break");
    case SessionType::longBreak: return QStringLiteral("Long Break");
    case SessionType::focus: break;
    }
    return QStringLiteral("Focus");
}

std::optional<SessionType> sessionTypeFromText(const QString& text)
{
    for (const SessionType type : {SessionType::focus, SessionType::shortBreak, SessionType::longBreak})
        if (sessionTypeText(type) == text)
            return type;
    return std::nullopt;
}

QString formatPomodoroTime(double seconds)
{
    // Same rounding as the countdown, but minutes grow past 59: 3725.3 → 3726 → "62:06".
    const double up = std::ceil(seconds);
    long long s = 0;
    if (up >= 1)
        s = numbers::toInt64(up).value_or(std::numeric_limits<long long>::max());
    return numbers::format("%02lld:%02lld", s / 60, s % 60);
}

QString completedSessionsText(qint64 count)
{
    return QString::number(count) + QStringLiteral(" focus session") + (count == 1 ? QString() : QStringLiteral("s"))
           + QStringLiteral(" completed today");
}

PomodoroModel::PomodoroModel(const Clock& clock, Scheduler& scheduler, std::function<void()> beep)
    : m_clock(&clock), m_scheduler(&scheduler), m_beep(std::move(beep))
{
    // Starts at the full length of a focus period under the default settings.
    m_remaining = sessionSeconds();
}

double PomodoroModel::sessionSeconds() const
{
    const qint64 minutes = m_session == SessionType::focus        ? m_settings.focusDuration
                           : m_session == SessionType::shortBreak ? m_settings.shortBreakDuration
                                                                  : m_settings.longBreakDuration;
    qint64 seconds = 0;
    // Minutes too large to become seconds count as a zero-length period.
    if (__builtin_mul_overflow(minutes, 60, &seconds))
        return 0;
    return static_cast<double>(seconds);
}

double PomodoroModel::progress() const
{
    const double total = sessionSeconds();
    // Example: 1,500 s total with 375 s left gives 0.75; a zero-length period reports 0.
    return total > 0 ? std::clamp(1.0 - m_remaining / total, 0.0, 1.0) : 0.0;
}

void PomodoroModel::start()
{
    // An ended period has nothing left to count; starting it again would end (and count) it twice.
    const std::optional<QDateTime> end = momentAfter(m_clock->now(), m_remaining);
    // The negated comparison also rejects NaN.
    if (!(m_remaining > 0) || !end)
        return;
    m_justEnded = false;
    m_end = end;
    m_running = true;
}

void PomodoroModel::pause()
{
    m_running = false;
}

void PomodoroModel::tick()
{
    if (!m_end || !m_running)
        return;
    // Remaining time comes from the end moment, not from counting ticks, so a late tick still
    // shows the right value.
    const double left = secondsUntil(*m_end, *m_clock);
    if (left > 0) {
        m_remaining = left;
        return;
    }
    m_remaining = 0;
    m_running = false;
    m_justEnded = true;
    m_beep();
    // The second beep of the pair.
    m_scheduler->schedule(500, [this] { m_beep(); });
    advanceSession();
}

void PomodoroModel::advanceSession()
{
    if (m_session == SessionType::focus) {
        ++m_completed;
        ++m_cycle;
    }
    // The flag lets skip, reset or a restart cancel the move that is already queued.
    m_autoAdvancePending = true;
    m_scheduler->schedule(2000, [this] { autoAdvance(); });
}

void PomodoroModel::autoAdvance()
{
    // Runs nothing when the move was cancelled or a period is already running again.
    if (!m_autoAdvancePending || m_running)
        return;
    m_autoAdvancePending = false;
    nextSession();
    if (m_changed)
        m_changed();
}

void PomodoroModel::nextSession()
{
    // Every break leads back to focus. With sessionsBeforeLongBreak 4, the 4th completed focus
    // makes the cycle 4, which is not below 4, so a long break follows and the cycle restarts at
    // 0.
    if (m_session != SessionType::focus) {
        m_session = SessionType::focus;
    } else if (m_cycle < m_settings.sessionsBeforeLongBreak) {
        m_session = SessionType::shortBreak;
    } else {
        m_session = SessionType::longBreak;
        m_cycle = 0;
    }
    // The new period is ready but not running.
    m_remaining = sessionSeconds();
    m_justEnded = false;
}

void PomodoroModel::skip()
{
    m_running = false;
    m_justEnded = false;
    m_autoAdvancePending = false;
    // Unlike an ending period, a skipped one is not counted as completed.
    nextSession();
    if (m_changed)
        m_changed();
}

void PomodoroModel::reset()
{
    m_running = false;
    m_justEnded = false;
    // A pending automatic move would otherwise carry the fresh focus period straight on to a break.
    m_autoAdvancePending = false;
    m_session = SessionType::focus;
    m_cycle = 0;
    m_remaining = sessionSeconds();
}

void PomodoroModel::applySettings(const PomodoroSettings& settings)
{
    m_settings = settings;
    // A running period keeps its end moment; only an idle period takes the new length.
    if (!m_running)
        m_remaining = sessionSeconds();
}
