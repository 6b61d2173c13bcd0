#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

class Clock;
class Scheduler;

enum class SessionType { focus, shortBreak, longBreak };
QString sessionTypeText(SessionType type);
std::optional<SessionType> sessionTypeFromText(const QString& text);

struct PomodoroSettings {
    qint64 focusDuration = 25;  // minutes
    qint64 shortBreakDuration = 5;
    qint64 longBreakDuration = 15;
    qint64 sessionsBeforeLongBreak = 4;
    bool operator==(const PomodoroSettings&) const = default;
};

// "MM:SS" of the time rounded up to whole seconds; minutes are not wrapped.
QString formatPomodoroTime(double seconds);
// "1 focus session completed today", "3 focus sessions completed today".
QString completedSessionsText(qint64 count);

// Focus periods and breaks, each a countdown against a stored end moment. A period that runs out beeps
// twice (at once and 0.5 s later) and, 2 s later, moves on to the next period, ready but not started.
class PomodoroModel {
public:
    PomodoroModel(const Clock& clock, Scheduler& scheduler, std::function<void()> beep);
    void setScheduler(Scheduler& scheduler) { m_scheduler = &scheduler; }
    void setBeep(std::function<void()> beep) { m_beep = std::move(beep); }
    // Told when the state changes on its own (the automatic move), so a screen can redraw.
    void setChanged(std::function<void()> changed) { m_changed = std::move(changed); }

    const PomodoroSettings& settings() const { return m_settings; }
    SessionType session() const { return m_session; }
    double remaining() const { return m_remaining; }
    bool isRunning() const { return m_running; }
    bool sessionJustEnded() const { return m_justEnded; }
    bool autoAdvancePending() const { return m_autoAdvancePending; }
    qint64 completedFocusSessions() const { return m_completed; }
    qint64 currentCycleCount() const { return m_cycle; }
    // The full length of the current period in seconds (0 when the minutes do not fit).
    double sessionSeconds() const;
    // How far the period has run, 0 to 1.
    double progress() const;

    void start();
    void pause();
    void tick();
    void skip();
    void reset();
    // Takes new settings; a period that is not running starts over at its new length.
    void applySettings(const PomodoroSettings& settings);

private:
    void advanceSession();
    void autoAdvance();
    void nextSession();

    const Clock* m_clock;
    Scheduler* m_scheduler;
    std::function<void()> m_beep;
    std::function<void()> m_changed;
    PomodoroSettings m_settings;
    SessionType m_session = SessionType::focus;
    double m_remaining = 0;
    bool m_running = false;
    std::optional<QDateTime> m_end;
    qint64 m_completed = 0;
    qint64 m_cycle = 0;
    bool m_justEnded = false;
    bool m_autoAdvancePending = false;
};
