#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

class Clock;
class Scheduler;

// A decimal integer as the timer's fields take it: an optional sign and ASCII digits, within 64 bits.
std::optional<qint64> readTimerInteger(const QString& text);

// hours × 3600 + minutes × 60 + seconds; a field that is not an integer counts as 0, and a total that
// overflows (or whose milliseconds do) counts as 0 too, so it can never be started.
qint64 enteredTimerSeconds(const QString& hours, const QString& minutes, const QString& seconds);

// A field that reads as a negative integer becomes "0"; anything else stays as typed.
QString checkedTimerField(const QString& text);

struct TimerPreset {
    QUuid id;
    QString label;
    qint64 seconds = 0;
};
QList<TimerPreset> defaultTimerPresets();
// "25m" below an hour, else "1h 30m".
QString presetDurationText(qint64 seconds);
// The seconds a preset of `minutes` lasts: nothing for a text that is not an integer, and for minutes
// whose seconds do not fit 64 bits. Zero and negative minutes read, but add nothing.
std::optional<qint64> presetSecondsFor(const QString& minutes);
// The three field texts a preset fills in.
struct TimerFields {
    QString hours, minutes, seconds;
};
TimerFields fieldsForPreset(qint64 seconds);

// The countdown: a stored end moment, the time left recomputed from the clock on every tick. Reaching
// zero beeps at once and twice more, 0.5 s and 1 s later.
class TimerModel {
public:
    enum class Mode { idle, running, paused, finished };

    TimerModel(const Clock& clock, Scheduler& scheduler, std::function<void()> beep)
        : m_clock(&clock), m_scheduler(&scheduler), m_beep(std::move(beep))
    {
    }
    void setScheduler(Scheduler& scheduler) { m_scheduler = &scheduler; }
    void setBeep(std::function<void()> beep) { m_beep = std::move(beep); }

    Mode mode() const;
    double remaining() const { return m_remaining; }
    bool isRunning() const { return m_running; }
    bool isFinished() const { return m_finished; }

    // Whether a countdown of `total` seconds can start now: above 0, with an end the clock can hold.
    bool canStart(qint64 total) const;
    void start(qint64 total);
    void pause();
    void resume();
    void reset();
    void tick();

private:
    const Clock* m_clock;
    Scheduler* m_scheduler;
    std::function<void()> m_beep;
    double m_remaining = 0;
    bool m_running = false;
    bool m_finished = false;
    std::optional<QDateTime> m_end;
};
