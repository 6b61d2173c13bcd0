/*
 * Date arithmetic done through an ICU calendar in the user's locale and a chosen zone. calendarAt
 * creates a calendar positioned at a moment, and momentOf reads a moment back out of it.
 * movedDate, the day difference and the breakdown all work on such calendars. The text functions
 * turn those results into display strings, and the withDate and dayOf helpers use Qt's zones.
 */
#include "tools/clock/engine/DateCalculator.h"

#include "common/IcuLocale.h"
#include "common/Numbers.h"
#include "tools/clock/engine/ZoneSupport.h"

#include <QTimeZone>

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/timezone.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// Returns null on any ICU failure so callers can answer with nothing.
std::unique_ptr<icu::Calendar> calendarAt(const QDateTime& moment, const QByteArray& zoneId)
{
    UErrorCode status = U_ZERO_ERROR;
    // The zone is released to the calendar, which takes ownership of it.
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(icuZone(zoneId).release(), icu_locale::locale(), status));
    if (U_FAILURE(status) || !calendar)
        return nullptr;
    calendar->setTime(static_cast<UDate>(moment.toMSecsSinceEpoch()), status);
    if (U_FAILURE(status))
        return nullptr;
    return calendar;
}

// Rejects a calendar time that fails to convert to whole milliseconds or to a valid QDateTime.
std::optional<QDateTime> momentOf(const icu::Calendar& calendar)
{
    UErrorCode status = U_ZERO_ERROR;
    const UDate millis = calendar.getTime(status);
    const std::optional<std::int64_t> ms = numbers::toInt64(millis);
    if (U_FAILURE(status) || !ms)
        return std::nullopt;
    QDateTime moment = QDateTime::fromMSecsSinceEpoch(*ms, Qt::UTC);
    if (!moment.isValid())
        return std::nullopt;
    return moment;
}

// The fields from `from` to `to`, each taken whole before the next.
std::optional<std::array<int32_t, 3>> difference(const QDateTime& from, const QDateTime& to, const QByteArray& zoneId,
                                                 std::initializer_list<UCalendarDateFields> fields)
{
    std::unique_ptr<icu::Calendar> calendar = calendarAt(from, zoneId);
    if (!calendar)
        return std::nullopt;
    // fieldDifference also moves the calendar forward by the amount it returns, so each later
    // field counts only the remainder. Example: 2020-01-15 to 2021-03-20 gives 1 year, then 2
    // months, then 5 days.
    std::array<int32_t, 3> values{};
    std::size_t i = 0;
    UErrorCode status = U_ZERO_ERROR;
    for (const UCalendarDateFields field : fields)
        values[i++] = calendar->fieldDifference(static_cast<UDate>(to.toMSecsSinceEpoch()), field, status);
    if (U_FAILURE(status))
        return std::nullopt;
    return values;
}

QString countPart(int32_t count, const char* word)
{
    // "1 day" but "2 days"; zero counts are filtered out by the caller.
    return QString::number(count) + QLatin1Char(' ') + QLatin1String(word) + (count == 1 ? QString() : QStringLiteral("s"));
}

}  // namespace

QString dateUnitText(DateUnit unit)
{
    switch (unit) {
    case DateUnit::weeks: return QStringLiteral("Weeks");
    case DateUnit::months: return QStringLiteral("Months");
    case DateUnit::years: return QStringLiteral("Years");
    case DateUnit::days: break;
    }
    // Days is also the fallback for any value the switch does not name.
    return QStringLiteral("Days");
}

std::optional<DateUnit> dateUnitFromText(const QString& text)
{
    // Inverse of dateUnitText; unknown text gives nothing.
    for (const DateUnit unit : {DateUnit::days, DateUnit::weeks, DateUnit::months, DateUnit::years})
        if (dateUnitText(unit) == text)
            return unit;
    return std::nullopt;
}

std::optional<QDateTime> movedDate(const QDateTime& start, bool subtract, const QString& amount, DateUnit unit,
                                   const QByteArray& zoneId)
{
    // The amount is never negative here; the direction comes only from subtract.
    const std::optional<std::int64_t> n = numbers::readWholeNumber(amount);
    if (!n || *n < 0)
        return std::nullopt;
    std::int64_t value = *n;
    // Weeks are moved as days, so 3 weeks become 21.
    if (unit == DateUnit::weeks && __builtin_mul_overflow(value, 7, &value))
        return std::nullopt;
    if (subtract)
        value = -value;  // cannot overflow: value is not negative
    // The calendar moves by 32-bit amounts; anything larger is beyond every date it can reach anyway.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    std::unique_ptr<icu::Calendar> calendar = calendarAt(start, zoneId);
    if (!calendar)
        return std::nullopt;
    // Weeks and days both move the day-of-month field.
    const UCalendarDateFields field = unit == DateUnit::months  ? UCAL_MONTH
                                      : unit == DateUnit::years ? UCAL_YEAR
                                                                : UCAL_DATE;
    // Far out the calendar clamps silently instead of failing; a move that did not land where it was
    // asked to has no result.
    const auto position = [&](UErrorCode& status) -> std::int64_t {
        switch (unit) {
        case DateUnit::years: return calendar->get(UCAL_EXTENDED_YEAR, status);
        case DateUnit::months:
            return std::int64_t{calendar->get(UCAL_EXTENDED_YEAR, status)} * 12 + calendar->get(UCAL_MONTH, status);
        case DateUnit::days:
        case DateUnit::weeks: break;
        }
        return calendar->get(UCAL_JULIAN_DAY, status);
    };
    UErrorCode status = U_ZERO_ERROR;
    // Compares positions before and after the move. Example: Jan 31 plus 1 month lands on the last
    // day of February, and year·12+month still rises by exactly 1, so the move is accepted even
    // though the day is clamped.
    const std::int64_t before = position(status);
    calendar->add(field, static_cast<int32_t>(value), status);
    const std::int64_t after = position(status);
    if (U_FAILURE(status) || after - before != value)
        return std::nullopt;
    return momentOf(*calendar);
}

QString movedDateText(const std::optional<QDateTime>& moved, const QByteArray& zoneId)
{
    if (!moved)
        return QStringLiteral("-");
    // On failure the text is "-", as for a missing date.
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateInstance(icu::DateFormat::kFull, icu_locale::locale()));
    if (!format)
        return QStringLiteral("-");
    format->adoptTimeZone(icuZone(zoneId).release());
    icu::UnicodeString text;
    format->format(static_cast<UDate>(moved->toMSecsSinceEpoch()), text);
    return fromIcu(text);
}

qint64 wholeDaysBetween(const QDateTime& start, const QDateTime& end, const QByteArray& zoneId)
{
    const auto days = difference(start, end, zoneId, {UCAL_DATE});
    // A failed difference counts as 0; the sign is dropped so the order of the arguments does not
    // matter.
    return days ? std::abs(static_cast<qint64>((*days)[0])) : 0;
}

QString breakdownText(const QDateTime& start, const QDateTime& end, const QByteArray& zoneId)
{
    // Orders the moments so every field difference is positive.
    const bool swapped = end < start;
    const auto parts = difference(swapped ? end : start, swapped ? start : end, zoneId, {UCAL_YEAR, UCAL_MONTH, UCAL_DATE});
    QStringList texts;
    if (parts) {
        const char* words[] = {"year", "month", "day"};
        for (std::size_t i = 0; i < 3; ++i)
            if ((*parts)[i] >= 1)
                texts << countPart((*parts)[i], words[i]);
    }
    // Both all-zero parts and a failed difference give "Same day".
    return texts.isEmpty() ? QStringLiteral("Same day") : texts.join(QStringLiteral(", "));
}

QString decimalText(double value)
{
    // Examples: 0.142857 → "0.143"; 2.5 → "2.5000" → "2.5"; 3.0 → "3.0000" → "3".
    if (value < 1)
        return numbers::format("%.3f", value);
    QString text = numbers::format("%.4f", value);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString differenceCopyText(const QDateTime& start, const QDateTime& end, const QByteArray& zoneId)
{
    const double days = static_cast<double>(wholeDaysBetween(start, end, zoneId));
    // Months use 30.4375 days, which is 365.25 / 12.
    return QStringLiteral("Difference: ") + breakdownText(start, end, zoneId) + QStringLiteral("\nTotal days: ")
           + QString::number(wholeDaysBetween(start, end, zoneId)) + QStringLiteral("\nWeeks: ") + decimalText(days / 7)
           + QStringLiteral("\nMonths: ") + decimalText(days / 30.4375) + QStringLiteral("\nYears: ") + decimalText(days / 365.25);
}

QDateTime withDate(const QDateTime& moment, const QDate& date, const QByteArray& zoneId)
{
    // An unknown zone id falls back to the system zone, as in dayOf.
    const QTimeZone zone(isKnownZone(zoneId) ? zoneId : QTimeZone::systemTimeZoneId());
    const QDateTime local = moment.toTimeZone(zone);
    const QDateTime moved(date, local.time(), zone);
    // When the new date and time do not form a valid moment in the zone, the original moment is
    // returned unchanged.
    return moved.isValid() ? moved.toUTC() : moment;
}

QDate dayOf(const QDateTime& moment, const QByteArray& zoneId)
{
    const QTimeZone zone(isKnownZone(zoneId) ? zoneId : QTimeZone::systemTimeZoneId());
    return moment.toTimeZone(zone).date();
}

QDateTime oneMonthAfter(const QDateTime& now, const QByteArray& zoneId)
{
    // Reuses the checked move, so a clamped or unreachable month gives back now.
    return movedDate(now, false, QStringLiteral("1"), DateUnit::months, zoneId).value_or(now);
}
