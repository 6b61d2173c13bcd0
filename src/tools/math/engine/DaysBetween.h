#pragma once

#include "tools/math/engine/CalendarMath.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

// The Days Between computations, in the user's time zone.
namespace days_between {

struct DateSpan {
    QDateTime start;
    QDateTime end;
};

// One calendar month before now (the last day of a shorter month), and now.
DateSpan defaultDates(const QDateTime& now, QByteArrayView zoneId);
// Whole days from start to end, negative when the end comes first; 0 when the calendar gives none.
std::int64_t signedDayCount(const QDateTime& start, const QDateTime& end, QByteArrayView zoneId);
// Whole years, months and days from the earlier date to the later one.
calendar_math::CalendarComponents breakdownComponents(const QDateTime& start, const QDateTime& end, QByteArrayView zoneId);
// "1 year, 2 months, 14 days", leaving out zero parts.
QString breakdownText(const calendar_math::CalendarComponents& components);
// Below 1 "%.3f" as it stands ("0.230"); from 1 on "%.4f" without trailing zeros or a bare point.
QString decimalText(double value);

struct DaysStatRow {
    QString label;
    QString value;
    bool isText = false;  // words rather than a number: set in the proportional font
};

// Everything the screen shows for two dates.
struct DaysBetweenSummary {
    std::int64_t dayCount = 0;          // without sign
    QString dayCountText;               // "%lld" of it
    std::optional<QString> direction;   // "End is after Start" / "End is before Start"; none for 0
    // "Exact", "Weeks", "Months", "Years"; empty when the dates are less than a day apart.
    QList<DaysStatRow> details;
};

DaysBetweenSummary summary(const QDateTime& start, const QDateTime& end, QByteArrayView zoneId);

}  // namespace days_between
