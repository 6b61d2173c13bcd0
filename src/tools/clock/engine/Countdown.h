#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

class Clock;
class Scheduler;

// "HH:MM:SS" of the time rounded up to whole seconds; below one second (and NaN) is 00:00:00.
QString formatCountdownTime(double seconds);

// The milliseconds from now to `end`, as seconds.
double secondsUntil(const QDateTime& end, const Clock& clock);

// `now` moved on by `seconds` (rounded to the millisecond), or nothing when the clock cannot hold it.
std::optional<QDateTime> momentAfter(const QDateTime& now, double seconds);
