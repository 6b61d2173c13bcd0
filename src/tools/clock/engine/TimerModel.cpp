/*
 * A countdown timer plus parsing and formatting for its hour, minute and second fields and its
 * presets. start, pause, resume and reset change the state, and tick moves the remaining time
 * toward the stored end moment and beeps at the end. mode() derives the shown state from the
 * running flag, the remaining time and the finished flag.
 */
#include "tools/clock/engine/TimerModel.h"

#include "common/Numbers.h"
#include "platform/core/Clock.h"
#include "tools/clock/engine/Countdown.h"
#include "tools/clock/engine/Scheduler.h"

std::optional<qint64> readTimerInteger(const QString& text)
{
    return numbers::readWholeNumber(text);
}

qint64 enteredTimerSeconds(const QString& hours, const QString& minutes, const QString& seconds)
{
    // Unreadable fields count as 0.
    const qint64 h = readTimerInteger(hours).value_or(0);
    const qint64 m = readTimerInteger(minutes).value_or(0);
    const qint64 s = readTimerInteger(seconds).value_or(0);
    qint64 hs = 0, ms = 0, total = 0, millis = 0;
    // The last check makes sure the total also fits as milliseconds; any overflow makes the whole
    // entry 0.
    if (__builtin_mul_overflow(h, 3600, &hs) || __builtin_mul_overflow(m, 60, &ms) || __builtin_add_overflow(hs, ms, &total)
        || __builtin_add_overflow(total, s, &total) || __builtin_mul_overflow(total, 1000, &millis))
        return 0;
    return total;
}

QString checkedTimerField(const QString& text)
{
    const std::optional<qint64> value = readTimerInteger(text);
    // A negative number is shown as "0"; any other text stays as typed.
    return value && *value < 0 ? QStringLiteral("0") : text;
}

QList<TimerPreset> defaultTimerPresets()
{
    QList<TimerPreset> presets;
    // Each preset gets a new id, so the same default list built twice never shares ids.
    for (const qint64 minutes : {1, 5, 10, 15, 25})
        presets.append({QUuid::createUuid(), QString::number(minutes) + QStringLiteral(" min"), minutes * 60});
    return presets;
}

QString presetDurationText(qint64 seconds)
{
    // Examples: 300 → "5m"; 5400 → "1h 30m"; leftover seconds are dropped.
    if (seconds < 3600)
        return QString::number(seconds / 60) + QLatin1Char('m');
    return QString::number(seconds / 3600) + QStringLiteral("h ") + QString::number((seconds % 3600) / 60) + QLatin1Char('m');
}

std::optional<qint64> presetSecondsFor(const QString& minutes)
{
    const std::optional<qint64> value = readTimerInteger(minutes);
    qint64 seconds = 0;
    if (!value || __builtin_mul_overflow(*value, 60, &seconds))
        return std::nullopt;
    return seconds;
}

TimerFields fieldsForPreset(qint64 seconds)
{
    // Example: 3725 → "1", "2", "5".
    return {QString::number(seconds / 3600), QString::number((seconds % 3600) / 60), QString::number(seconds % 60)};
}

TimerModel::Mode TimerModel::mode() const
{
    // Checked in order: a stopped timer with time left is paused; with none, finished only after
    // it ran out.
    if (m_running)
        return Mode::running;
    if (m_remaining > 0)
        return Mode::paused;
    return m_finished ? Mode::finished : Mode::idle;
}

bool TimerModel::canStart(qint64 total) const
{
    // Also requires that the end moment fits the clock.
    return total > 0 && momentAfter(m_clock->now(), static_cast<double>(total)).has_value();
}

void TimerModel::start(qint64 total)
{
    if (!canStart(total))
        return;
    m_finished = false;
    m_remaining = static_cast<double>(total);
    m_end = momentAfter(m_clock->now(), m_remaining);
    m_running = true;
}

void TimerModel::pause()
{
    m_running = false;
}

void TimerModel::resume()
{
    // A failed end moment leaves the timer paused as it was.
    const std::optional<QDateTime> end = momentAfter(m_clock->now(), m_remaining);
    if (!end)
        return;
    m_finished = false;
    m_end = end;
    m_running = true;
}

void TimerModel::reset()
{
    m_running = false;
    m_remaining = 0;
    m_finished = false;
    // Clearing the end moment stops tick from counting.
    m_end.reset();
}

void TimerModel::tick()
{
    // A paused countdown keeps its end moment but must not count on.
    if (!m_end || !m_running)
        return;
    const double left = secondsUntil(*m_end, *m_clock);
    if (left > 0) {
        m_remaining = left;
        return;
    }
    m_remaining = 0;
    m_running = false;
    m_finished = true;
    m_beep();
    // Three beeps in all: now, after 0.5 s and after 1 s.
    for (const qint64 delay : {500, 1000})
        m_scheduler->schedule(delay, [this] { m_beep(); });
}
