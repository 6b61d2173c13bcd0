/*
 * Computes the Age Calculator's figures by handing every calendar question to calendar_math, which
 * opens a fresh ICU calendar in the given zone for each call. ageSummary is the entry point. It
 * first rejects a future birth date, then fills the age row from ageComponents and the totals from
 * totalDays. Last, it fills the birthday card from nextBirthday and daysUntilNextBirthday. A
 * calendar that cannot answer produces zeros or missing values rather than an error.
 */
#include "tools/math/engine/AgeCalculator.h"

#include "common/Numbers.h"
#include "tools/math/engine/MathFormatting.h"

namespace age {

using namespace calendar_math;

QDateTime defaultBirthDate(const QDateTime& now, QByteArrayView zoneId)
{
    return formDate(1990, 1, 1, zoneId).value_or(now);
}

CalendarComponents ageComponents(const QDateTime& birthDate, const QDateTime& now, QByteArrayView zoneId)
{
    return yearMonthDayDifference(birthDate, now, zoneId);
}

std::int64_t totalDays(const QDateTime& birthDate, const QDateTime& now, QByteArrayView zoneId)
{
    const std::optional<int> days = dayDifference(birthDate, now, zoneId);
    // A missing difference or a negative one, where now lies before the birth date, clamps to 0.
    return days && *days > 0 ? *days : 0;
}

std::optional<QDateTime> nextBirthday(const QDateTime& birthDate, const QDateTime& now, QByteArrayView zoneId)
{
    const std::optional<QDate> birth = calendarDate(birthDate, zoneId);
    const std::optional<QDate> today = calendarDate(now, zoneId);
    const std::optional<QDateTime> todayStart = startOfDay(now, zoneId);
    if (!birth || !today || !todayStart)
        return std::nullopt;
    // The zone's calendar is lenient, so formDate rolls 29 February of a common year over to 1
    // March; the 28 February fallback applies only when formDate returns nothing.
    const auto birthdayIn = [&](int year) -> std::optional<QDateTime> {
        if (auto date = formDate(year, birth->month(), birth->day(), zoneId))
            return date;
        if (birth->month() == 2 && birth->day() == 29)
            return formDate(year, 2, 28, zoneId);
        return std::nullopt;
    };
    const std::optional<QDateTime> thisYear = birthdayIn(today->year());
    // Comparing against the start of today rather than now keeps today's birthday. Example: now 15
    // May 10:00, birthday 15 May 00:00, which is not before today's start 15 May 00:00, so today's
    // is returned.
    if (thisYear && *thisYear >= *todayStart)
        return thisYear;
    return birthdayIn(today->year() + 1);
}

std::int64_t daysUntilNextBirthday(const QDateTime& birthDate, const QDateTime& now, QByteArrayView zoneId)
{
    const std::optional<QDateTime> next = nextBirthday(birthDate, now, zoneId);
    const std::optional<QDateTime> todayStart = startOfDay(now, zoneId);
    if (!next || !todayStart)
        return 0;
    // Both ends fall at the start of a day, so the difference counts whole calendar days, and it
    // is 0 exactly when the next birthday is today.
    return dayDifference(*todayStart, *next, zoneId).value_or(0);
}

QString twoDecimalText(double value) { return math::fixedTrimmed(value, 2); }

AgeSummary ageSummary(const QDateTime& birthDate, const QDateTime& now, QByteArrayView zoneId, QByteArrayView localeId)
{
    AgeSummary summary;
    // Checked before any calendar work, so a future date leaves the age row at 0 and the totals
    // empty.
    if (birthDate > now) {
        summary.birthDateInFuture = true;
        return summary;
    }
    const CalendarComponents age = ageComponents(birthDate, now, zoneId);
    const auto shown = [](std::optional<int> component) -> std::int64_t {
        return component && *component > 0 ? *component : 0;
    };
    summary.years = shown(age.years);
    summary.months = shown(age.months);
    summary.days = shown(age.days);

    const std::int64_t days = totalDays(birthDate, now, zoneId);  // at most 2^31, so hours fit easily
    // 30.4375 is 365.25 / 12. Example: 3652 days gives weeks "521.71", months "119.98" and hours
    // "87648".
    summary.totals = {
        {QStringLiteral("Total days"), QString::number(days)},
        {QStringLiteral("Total weeks"), twoDecimalText(double(days) / 7)},
        {QStringLiteral("Total months"), twoDecimalText(double(days) / 30.4375)},
        {QStringLiteral("Total hours"), QString::number(days * 24)},
    };

    const std::optional<QDateTime> next = nextBirthday(birthDate, now, zoneId);
    if (!next)
        return summary;
    const std::int64_t until = daysUntilNextBirthday(birthDate, now, zoneId);
    // A negative count matches neither branch, so neither the greeting nor the card is filled.
    if (until == 0) {
        summary.isBirthday = true;
    } else if (until > 0) {
        summary.nextBirthdayDate = longDateText(*next, zoneId, localeId);
        summary.daysAwayText = numbers::format("%lld day%s away", static_cast<long long>(until), until == 1 ? "" : "s");
    }
    return summary;
}

}  // namespace age
