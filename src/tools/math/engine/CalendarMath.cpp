/*
 * Wraps ICU's C calendar and date-format APIs for the math tools. Each function opens its own
 * calendar in the named zone through openCalendar: proleptic Gregorian and lenient. It then sets
 * the calendar to a moment and reads fields or differences back, and the unique_ptr deleter closes
 * the calendar on every return path. An ICU failure becomes nullopt or an empty string.
 * Differences rely on ucal_getFieldDifference moving the calendar forward by what it counted, so
 * asking for larger units first leaves the remainder for the smaller ones. DateFormatter owns a
 * UDateFormat kept behind an opaque pointer and closes it when destroyed.
 */
#include "tools/math/engine/CalendarMath.h"

#include <unicode/ucal.h>
#include <unicode/udat.h>

#include <limits>
#include <memory>

namespace calendar_math {

namespace {

struct CalendarCloser {
    void operator()(UCalendar* calendar) const { ucal_close(calendar); }
};
using Calendar = std::unique_ptr<UCalendar, CalendarCloser>;

// The zone id bytes are read as Latin-1 and handed to ICU as UTF-16.
QString zoneName(QByteArrayView zoneId) { return QString::fromLatin1(zoneId.data(), zoneId.size()); }

// A proleptic Gregorian calendar in the zone, or nothing when ICU cannot make one.
Calendar openCalendar(QByteArrayView zoneId)
{
    const QString zone = zoneName(zoneId);
    UErrorCode status = U_ZERO_ERROR;
    // A fixed locale, so results such as week boundaries do not follow the user's locale.
    Calendar calendar(ucal_open(reinterpret_cast<const UChar*>(zone.utf16()), int32_t(zone.size()), "en_US_POSIX",
                                UCAL_GREGORIAN, &status));
    if (U_FAILURE(status))
        return nullptr;
    // The earliest change date there is: Gregorian rules for every year, as the date pickers use.
    ucal_setGregorianChange(calendar.get(), -std::numeric_limits<double>::max(), &status);
    // Lenient fields roll over instead of failing, e.g. 29 February 2023 becomes 1 March 2023.
    // This call takes no status, so the check below covers only the ones before it.
    ucal_setAttribute(calendar.get(), UCAL_LENIENT, 1);
    if (U_FAILURE(status))
        return nullptr;
    return calendar;
}

UDate toUDate(const QDateTime& moment) { return UDate(moment.toMSecsSinceEpoch()); }

// The calendar's moment as a QDateTime; nothing when ICU failed or the value lies outside whole
// milliseconds that a QDateTime holds.
std::optional<QDateTime> currentMoment(UCalendar* calendar)
{
    UErrorCode status = U_ZERO_ERROR;
    const UDate millis = ucal_getMillis(calendar, &status);
    // Keeps the value inside qint64's range of about ±9.22e18; written as a negated comparison so
    // that NaN is rejected too.
    if (U_FAILURE(status) || !(millis >= -9.2e18 && millis <= 9.2e18))
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(qint64(millis), Qt::UTC);
}

std::optional<int> difference(UCalendar* calendar, UDate target, UCalendarDateFields field)
{
    UErrorCode status = U_ZERO_ERROR;
    // ICU moves the calendar forward by the counted amount, and the result is negative when target
    // lies before the calendar's moment.
    const int32_t value = ucal_getFieldDifference(calendar, target, field, &status);
    if (U_FAILURE(status))
        return std::nullopt;
    return value;
}

}  // namespace

CalendarComponents yearMonthDayDifference(const QDateTime& from, const QDateTime& to, QByteArrayView zoneId)
{
    CalendarComponents components;
    const Calendar calendar = openCalendar(zoneId);
    if (!calendar)
        return components;
    UErrorCode status = U_ZERO_ERROR;
    ucal_setMillis(calendar.get(), toUDate(from), &status);
    if (U_FAILURE(status))
        return components;
    // Each difference moves the calendar on by the units it counted, so the next one counts the rest.
    const UDate target = toUDate(to);
    // Example: from 15 March 2000 to 10 May 2024 gives 24 years (calendar now at 15 March 2024),
    // then 1 month (15 April), then 25 days. A field stays empty if its difference fails.
    components.years = difference(calendar.get(), target, UCAL_YEAR);
    components.months = difference(calendar.get(), target, UCAL_MONTH);
    components.days = difference(calendar.get(), target, UCAL_DATE);
    return components;
}

std::optional<int> dayDifference(const QDateTime& from, const QDateTime& to, QByteArrayView zoneId)
{
    const Calendar calendar = openCalendar(zoneId);
    if (!calendar)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    ucal_setMillis(calendar.get(), toUDate(from), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    // Whole days from from to to; negative when to comes first.
    return difference(calendar.get(), toUDate(to), UCAL_DATE);
}

std::optional<QDateTime> addingMonths(const QDateTime& moment, int months, QByteArrayView zoneId)
{
    const Calendar calendar = openCalendar(zoneId);
    if (!calendar)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    ucal_setMillis(calendar.get(), toUDate(moment), &status);
    ucal_add(calendar.get(), UCAL_MONTH, months, &status);  // pins the day to the month's last
    if (U_FAILURE(status))
        return std::nullopt;
    return currentMoment(calendar.get());
}

std::optional<QDateTime> formDate(int year, int month, int day, QByteArrayView zoneId)
{
    const Calendar calendar = openCalendar(zoneId);
    if (!calendar)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    // Clearing first zeroes the milliseconds and every other field, which ucal_setDateTime leaves
    // alone, so the moment is exactly 00:00:00.000. ICU months start at 0, hence month - 1.
    ucal_clear(calendar.get());
    ucal_setDateTime(calendar.get(), year, month - 1, day, 0, 0, 0, &status);
    if (U_FAILURE(status))
        return std::nullopt;
    return currentMoment(calendar.get());
}

std::optional<QDateTime> startOfDay(const QDateTime& moment, QByteArrayView zoneId)
{
    const std::optional<QDate> date = calendarDate(moment, zoneId);
    if (!date)
        return std::nullopt;
    // Reduces the moment to its date in the zone, then rebuilds midnight of that date in the same
    // zone.
    return formDate(date->year(), date->month(), date->day(), zoneId);
}

std::optional<QDate> calendarDate(const QDateTime& moment, QByteArrayView zoneId)
{
    const Calendar calendar = openCalendar(zoneId);
    if (!calendar)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    ucal_setMillis(calendar.get(), toUDate(moment), &status);
    // One status is shared by all four reads, so a single check below catches a failure in any of
    // them.
    const int32_t era = ucal_get(calendar.get(), UCAL_ERA, &status);
    const int32_t yearOfEra = ucal_get(calendar.get(), UCAL_YEAR, &status);
    const int32_t month = ucal_get(calendar.get(), UCAL_MONTH, &status);
    const int32_t day = ucal_get(calendar.get(), UCAL_DATE, &status);
    if (U_FAILURE(status))
        return std::nullopt;
    // Before the common era ICU counts years of era (1 BC, 2 BC, …); QDate has no year 0 either.
    const int year = era == 0 ? -yearOfEra : yearOfEra;
    const QDate date(year, month + 1, day);
    // A date outside QDate's range comes back invalid and gives nothing.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QDateTime> withCalendarDate(const QDateTime& moment, QDate date, QByteArrayView zoneId)
{
    if (!date.isValid())
        return std::nullopt;
    const Calendar calendar = openCalendar(zoneId);
    if (!calendar)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    ucal_setMillis(calendar.get(), toUDate(moment), &status);
    // QDate counts 1 BC as year -1; ICU's extended year counts it as 0.
    const int extendedYear = date.year() < 0 ? date.year() + 1 : date.year();
    // Only the date fields are set, so the time of day is kept from moment. ucal_set takes no
    // status, so the check below covers ucal_setMillis.
    ucal_set(calendar.get(), UCAL_EXTENDED_YEAR, extendedYear);
    ucal_set(calendar.get(), UCAL_MONTH, date.month() - 1);
    ucal_set(calendar.get(), UCAL_DATE, date.day());
    if (U_FAILURE(status))
        return std::nullopt;
    return currentMoment(calendar.get());
}

QString longDateText(const QDateTime& moment, QByteArrayView zoneId, QByteArrayView localeId)
{
    // The long date style with no time part.
    const DateFormatter formatter(DateFormatter::Style::longStyle, DateFormatter::Style::none, zoneId, localeId);
    return formatter.format(toUDate(moment));
}

namespace {

UDateFormatStyle icuStyle(DateFormatter::Style style)
{
    switch (style) {
    case DateFormatter::Style::none:
        return UDAT_NONE;
    case DateFormatter::Style::longStyle:
        return UDAT_LONG;
    case DateFormatter::Style::fullStyle:
        return UDAT_FULL;
    }
    // Reached only for a value outside the enum's three named members.
    return UDAT_NONE;
}

}  // namespace

DateFormatter::DateFormatter(Style date, Style time, QByteArrayView zoneId, QByteArrayView localeId)
{
    const QString zone = zoneName(zoneId);
    const QByteArray locale(localeId.data(), localeId.size());
    UErrorCode status = U_ZERO_ERROR;
    // udat_open takes the time style first and the date style second, the reverse of this
    // constructor's parameter order.
    UDateFormat* format = udat_open(icuStyle(time), icuStyle(date), locale.constData(),
                                    reinterpret_cast<const UChar*>(zone.utf16()), int32_t(zone.size()), nullptr, 0, &status);
    if (U_FAILURE(status)) {
        // m_format stays unset, so format returns an empty string.
        udat_close(format);
        return;
    }
    // The format keeps its own copy of the calendar.
    if (const Calendar calendar = openCalendar(zoneId))
        udat_setCalendar(format, calendar.get());
    m_format = format;
}

DateFormatter::~DateFormatter()
{
    if (m_format)
        udat_close(static_cast<UDateFormat*>(m_format));
}

QString DateFormatter::format(double millisSinceEpoch) const
{
    if (!m_format)
        return QString();
    UErrorCode status = U_ZERO_ERROR;
    UChar buffer[256];
    const int32_t length =
        udat_format(static_cast<UDateFormat*>(m_format), millisSinceEpoch, buffer, 256, nullptr, &status);
    // Output longer than the 256-unit buffer gives an empty string rather than a truncated one.
    if (U_FAILURE(status) || length > 256)
        return QString();
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer), length);
}

std::optional<RelativeOffset> largestWholeUnit(double fromMillis, double toMillis, QByteArrayView zoneId)
{
    const Calendar calendar = openCalendar(zoneId);
    if (!calendar)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    ucal_setMillis(calendar.get(), fromMillis, &status);
    if (U_FAILURE(status))
        return std::nullopt;
    // Ordered from largest to smallest, so the first unit with a nonzero count wins.
    static constexpr std::pair<UCalendarDateFields, RelativeUnit> kUnits[] = {
        {UCAL_YEAR, RelativeUnit::year},   {UCAL_MONTH, RelativeUnit::month},   {UCAL_WEEK_OF_YEAR, RelativeUnit::week},
        {UCAL_DATE, RelativeUnit::day},    {UCAL_HOUR_OF_DAY, RelativeUnit::hour}, {UCAL_MINUTE, RelativeUnit::minute},
        {UCAL_SECOND, RelativeUnit::second},
    };
    for (const auto& [field, unit] : kUnits) {
        // Each difference moves the calendar on, so a zero leaves it where it was.
        const std::optional<int> count = difference(calendar.get(), toMillis, field);
        if (!count)
            return std::nullopt;
        // Seconds are returned even when zero. Example: 10:00:00 to 10:00:40 on the same day gives
        // {second, 40}, and 1 January to 20 January gives {week, 2}. Counts are negative when
        // toMillis lies before fromMillis.
        if (*count != 0 || unit == RelativeUnit::second)
            return RelativeOffset{unit, *count};
    }
    return std::nullopt;
}

}  // namespace calendar_math
