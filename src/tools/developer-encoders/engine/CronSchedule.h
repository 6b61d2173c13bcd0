#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <optional>

// When a cron schedule runs next, in a time zone.
namespace cron {

// The five fields turned into sets of the values each accepts, with the cron rule for the two day
// fields. Built by asking the field matcher about every value, so it can never disagree with it.
struct CompiledSchedule {
    std::uint64_t minutes = 0;  // bit m for minute m, 0–59
    std::uint32_t hours = 0;    // bit h, 0–23
    std::uint32_t days = 0;     // bit d, 1–31
    std::uint16_t months = 0;   // bit m, 1–12
    std::uint8_t weekdays = 0;  // bit w, 0 (Sunday) – 6
    bool eitherDay = false;     // both day fields restrict the day: either may match

    bool dateMatches(int day, int month, int weekday) const;
};
// Nothing unless there are five fields.
std::optional<CompiledSchedule> compile(const QStringList& fields);

// How long the search looks ahead of `now`: 366 days.
inline constexpr std::int64_t searchWindowSeconds = 31'622'400;

// Up to `count` moments (UTC, whole minutes, ascending) at which the schedule runs in the zone
// `zoneId` (an IANA id; an unknown id is taken as UTC), strictly after the minute that holds `now`
// and before `now` plus 366 days (no runs when `now` lies before 1582-10-15 or after 9999). A local time that the clock passes twice (when it is put back)
// runs twice; one it skips (when it is put forward) does not run that day.
//
// Walks the window one stretch of constant UTC offset at a time, stepping over the days whose date
// cannot match, so a schedule that never runs costs 366 date checks, not half a million minutes.
// Checks `stop` (when given) once per day and returns what it found so far once it is set.
QList<QDateTime> nextRuns(const QStringList& fields, int count, const QDateTime& now, QByteArrayView zoneId,
                          const std::atomic<bool>* stop = nullptr);

// A run as the explainer lists it: "Fri Dec 11, 2026 at 12:00 AM" in English, in the zone the search
// used and the given locale (an ICU or Qt locale name such as "en_US"; empty: the process default).
QStringList formatRunDates(const QList<QDateTime>& runs, QByteArrayView zoneId, QByteArrayView locale = {});

}  // namespace cron
