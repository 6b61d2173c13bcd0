#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class Clock;

// "HH:MM:SS.hh" with hundredths truncated; hours are not wrapped at 24. Negative or NaN counts as 0.
QString formatStopwatchTime(double seconds);

struct StopwatchLap {
    qint64 number = 0;
    double split = 0;
    double cumulative = 0;
};

// The stopwatch's state: the time is always derived from the stored start moment and the clock, so a
// late or skipped tick loses nothing.
class StopwatchModel {
public:
    explicit StopwatchModel(const Clock& clock) : m_clock(&clock) {}

    double elapsed() const { return m_elapsed; }
    bool isRunning() const { return m_running; }
    const QList<StopwatchLap>& laps() const { return m_laps; }  // newest first

    // Start, Resume or Stop. Stopping keeps the value the last tick showed.
    void toggleRunning();
    void tick();
    void lap();
    void reset();
    // "Lap n: split" lines, newest first, joined with line breaks.
    QString lapsText() const;

private:
    const Clock* m_clock;
    double m_elapsed = 0;
    bool m_running = false;
    std::optional<QDateTime> m_start;
    double m_accumulated = 0;
    QList<StopwatchLap> m_laps;
};
