/*
 * Turns two moments into what the Days Between screen shows, using calendar_math in the given
 * zone. summary takes the signed day count and moves its sign into a direction text. From one day
 * apart on, it also adds the exact year-month-day breakdown and the span as weeks, months and
 * years in decimals.
 */
#include "tools/math/engine/DaysBetween.h"

#include "common/Numbers.h"
#include "tools/math/engine/MathFormatting.h"

#include <QStringList>

namespace days_between {

using namespace calendar_math;

DateSpan defaultDates(const QDateTime& now, QByteArrayView zoneId)
{
    // If the calendar cannot step back a month, both ends are now, which is a zero-day span.
    return {addingMonths(now, -1, zoneId).value_or(now), now};
}

std::int64_t signedDayCount(const QDateTime& start, const QDateTime& end, QByteArrayView zoneId)
{
    return dayDifference(start, end, zoneId).value_or(0);
}

CalendarComponents breakdownComponents(const QDateTime& start, const QDateTime& end, QByteArrayView zoneId)
{
    // Putting the earlier moment first keeps every component non-negative.
    if (signedDayCount(start, end, zoneId) >= 0)
        return yearMonthDayDifference(start, end, zoneId);
    return yearMonthDayDifference(end, start, zoneId);
}

QString breakdownText(const CalendarComponents& components)
{
    QStringList parts;
    const auto add = [&](std::optional<int> n, const char* unit) {
        const int count = n.value_or(0);
        // Zero and missing parts are left out, so {1, 0, 14} gives "1 year, 14 days" and all zeros
        // give an empty text.
        if (count >= 1)
            parts.append(numbers::format("%d %s%s", count, unit, count == 1 ? "" : "s"));
    };
    add(components.years, "year");
    add(components.months, "month");
    add(components.days, "day");
    return parts.join(QStringLiteral(", "));
}

QString decimalText(double value)
{
    if (value < 1)
        return numbers::format("%.3f", value);
    return math::fixedTrimmed(value, 4);
}

DaysBetweenSummary summary(const QDateTime& start, const QDateTime& end, QByteArrayView zoneId)
{
    DaysBetweenSummary out;
    const std::int64_t count = signedDayCount(start, end, zoneId);  // an int32 from the calendar
    out.dayCount = count < 0 ? -count : count;
    out.dayCountText = numbers::format("%lld", static_cast<long long>(out.dayCount));
    if (count > 0)
        out.direction = QStringLiteral("End is after Start");
    else if (count < 0)
        out.direction = QStringLiteral("End is before Start");
    if (out.dayCount >= 1) {
        const double n = double(out.dayCount);
        out.details = {
            {QStringLiteral("Exact"), breakdownText(breakdownComponents(start, end, zoneId)), true},
            {QStringLiteral("Weeks"), decimalText(n / 7), false},
            {QStringLiteral("Months"), decimalText(n / 30.4375), false},
            {QStringLiteral("Years"), decimalText(n / 365.25), false},
        };
    }
    return out;
}

}  // namespace days_between
