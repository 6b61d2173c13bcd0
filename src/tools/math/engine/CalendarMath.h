#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// Calendar arithmetic for the date tools, on ICU's Gregorian calendar in a given time zone (an IANA
// id). The calendar is proleptic, so its dates agree with the date pickers' for any year, and lenient:
// a day past the end of its month carries into the next month. Every call takes the zone afresh.
namespace calendar_math {

// Whole calendar units from one moment to another, each missing when the calendar gave none.
struct CalendarComponents {
    std::optional<int> years;
    std::optional<int> months;
    std::optional<int> days;
};

// Whole years, then whole months, then whole days from `from` to `to` (negative when `to` is earlier;
// an incomplete unit, time of day included, does not count).
CalendarComponents yearMonthDayDifference(const QDateTime& from, const QDateTime& to, QByteArrayView zoneId);
// Whole days alone.
std::optional<int> dayDifference(const QDateTime& from, const QDateTime& to, QByteArrayView zoneId);
// `months` calendar months later (earlier when negative), keeping the day and the time of day, or the
// last day of a shorter month.
std::optional<QDateTime> addingMonths(const QDateTime& moment, int months, QByteArrayView zoneId);
// The start of the day formed from year, month (1–12) and day, leniently.
std::optional<QDateTime> formDate(int year, int month, int day, QByteArrayView zoneId);
// The start of the moment's calendar day.
std::optional<QDateTime> startOfDay(const QDateTime& moment, QByteArrayView zoneId);
// The calendar date of the moment in the zone.
std::optional<QDate> calendarDate(const QDateTime& moment, QByteArrayView zoneId);
// The moment moved to another calendar date, at the same time of day in the zone (as a date picker
// that edits only the date does).
std::optional<QDateTime> withCalendarDate(const QDateTime& moment, QDate date, QByteArrayView zoneId);
// The date alone in ICU's long style for the locale ("June 15, 2025" in en_US).
QString longDateText(const QDateTime& moment, QByteArrayView zoneId, QByteArrayView localeId);

// An ICU date format for one locale and zone, on the same proleptic calendar as the arithmetic. Making
// one is costly, so screens make it once and format many times, on one thread.
class DateFormatter {
public:
    enum class Style { none, longStyle, fullStyle };

    DateFormatter(Style date, Style time, QByteArrayView zoneId, QByteArrayView localeId);
    ~DateFormatter();
    DateFormatter(const DateFormatter&) = delete;
    DateFormatter& operator=(const DateFormatter&) = delete;

    // The text of a moment given in milliseconds since 1970; empty if ICU fails.
    QString format(double millisSinceEpoch) const;

private:
    void* m_format = nullptr;  // a UDateFormat
};

// Whole units from `from` to `to` in the zone, tried from years down to seconds; the first that is not
// zero, with its count (negative when `to` is earlier). Zero seconds when the moments are less than a
// second apart.
enum class RelativeUnit { year, month, week, day, hour, minute, second };
struct RelativeOffset {
    RelativeUnit unit = RelativeUnit::second;
    int count = 0;
};
std::optional<RelativeOffset> largestWholeUnit(double fromMillis, double toMillis, QByteArrayView zoneId);

}  // namespace calendar_math
