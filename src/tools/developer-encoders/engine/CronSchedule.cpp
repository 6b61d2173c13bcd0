/*
 * Finds the next run times of a cron schedule in a time zone and formats them for display. compile
 * turns the five fields into bit masks once, so the search tests a value with a shift instead of
 * re-reading text. nextRuns walks forward from the minute after now in stretches where the zone's
 * UTC offset is fixed. In each stretch it lists matching local dates, hours and minutes and maps
 * each back to a UTC second. An atomic flag can stop the walk between days. formatRunDates renders
 * the UTC results in the zone and a locale through ICU.
 */
#include "tools/developer-encoders/engine/CronSchedule.h"

#include "tools/developer-encoders/engine/CronExpression.h"

#include <unicode/basictz.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/tztrans.h>

#include <memory>

namespace cron {

namespace {

constexpr std::int64_t secondsPerDay = 86'400;
// Searches start within the years the Gregorian calendar and four-digit years cover (1582-10-15 to
// 9999-12-31), where the calendar arithmetic below and the date formatter agree.
constexpr std::int64_t gregorianStartMs = -12'219'292'800'000;
constexpr std::int64_t lastSearchStartMs = 253'402'300'799'999;

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    // Plain division rounds toward zero, and the correction makes negative results round down:
    // floorDiv(-1, 60) is -1, while -1 / 60 is 0. ceilDiv mirrors this: ceilDiv(61, 60) is 2 and
    // ceilDiv(-1, 60) is 0.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
std::int64_t ceilDiv(std::int64_t a, std::int64_t b) { return -floorDiv(-a, b); }

struct CivilDate {
    int year;
    int month;  // 1–12
    int day;    // 1–31
};

// The proleptic Gregorian date of a day counted from 1970-01-01 (H. Hinnant's civil_from_days).
CivilDate civilFromDays(std::int64_t z)
{
    // Adding 719468 counts days from the start of a March-based year, so February ends the year
    // and its leap day needs no special case. Trace for z = 0: z becomes 719468, era 4, doe
    // 135080, yoe 369, doy 306, mp 10. That gives day 1, month 1 and year 369 + 1600 + 1 = 1970.
    z += 719468;
    const std::int64_t era = floorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = int(doy - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    return {int(yoe + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

std::unique_ptr<icu::TimeZone> makeZone(QByteArrayView zoneId)
{
    return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(
        icu::UnicodeString::fromUTF8(icu::StringPiece(zoneId.data(), int32_t(zoneId.size())))));
}

// The UTC offset in force at `seconds`, in seconds.
std::int64_t offsetAt(const icu::TimeZone& zone, std::int64_t seconds)
{
    int32_t raw = 0, dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    zone.getOffset(double(seconds) * 1000.0, false, raw, dst, status);
    if (U_FAILURE(status))
        return 0;
    // raw and dst are in milliseconds; their sum converted to seconds is the offset. A failed
    // lookup counts as offset 0.
    return (std::int64_t(raw) + dst) / 1000;
}

// The first whole second at which the offset changes after `seconds`, or `limit` when none comes
// before it.
std::int64_t nextChangeAfter(const icu::TimeZone& zone, std::int64_t seconds, std::int64_t limit)
{
    // Only BasicTimeZone reports transitions. Any other zone is treated as having one fixed offset
    // up to the limit.
    const auto* basic = dynamic_cast<const icu::BasicTimeZone*>(&zone);
    icu::TimeZoneTransition transition;
    if (!basic || !basic->getNextTransition(double(seconds) * 1000.0, false, transition))
        return limit;
    const double at = transition.getTime() / 1000.0;
    if (at >= double(limit))
        return limit;
    // Rounding the millisecond transition up to whole seconds, and taking at least seconds + 1,
    // keeps every stretch non-empty, so the caller's loop always moves forward.
    return std::max(seconds + 1, ceilDiv(std::int64_t(transition.getTime()), 1000));
}

}  // namespace

bool CompiledSchedule::dateMatches(int day, int month, int weekday) const
{
    // Bit n of each mask stands for value n. A month that does not match rules out the date
    // whatever the day fields say.
    if (!(months >> month & 1))
        return false;
    const bool byDay = days >> day & 1;
    const bool byWeekday = weekdays >> weekday & 1;
    return eitherDay ? (byDay || byWeekday) : (byDay && byWeekday);
}

std::optional<CompiledSchedule> compile(const QStringList& fields)
{
    if (fields.size() < 5)
        return std::nullopt;
    CompiledSchedule s;
    // Days and months use bits 1–31 and 1–12, so bit 0 of those masks stays clear and field values
    // index the masks directly.
    for (int m = 0; m < 60; ++m)
        s.minutes |= std::uint64_t(fieldMatches(fields[0], m)) << m;
    for (int h = 0; h < 24; ++h)
        s.hours |= std::uint32_t(fieldMatches(fields[1], h)) << h;
    for (int d = 1; d <= 31; ++d)
        s.days |= std::uint32_t(dayOfMonthMatches(fields[2], d)) << d;
    for (int m = 1; m <= 12; ++m)
        s.months |= std::uint16_t(fieldMatches(fields[3], m) << m);
    for (int w = 0; w < 7; ++w)
        s.weekdays |= std::uint8_t(weekdayMatches(fields[4], w) << w);
    // The same rule as dayMatches: the day fields are joined by OR only when both restrict the
    // day.
    s.eitherDay = !isUnrestrictedDayField(fields[2]) && !isUnrestrictedDayField(fields[4]);
    return s;
}

QList<QDateTime> nextRuns(const QStringList& fields, int count, const QDateTime& now, QByteArrayView zoneId,
                          const std::atomic<bool>* stop)
{
    QList<QDateTime> runs;
    const std::optional<CompiledSchedule> schedule = compile(fields);
    // Without a matching minute, hour or month no run can exist. An empty day or weekday mask is
    // not tested here; it simply never matches a date.
    if (!schedule || count <= 0 || !now.isValid() || !schedule->minutes || !schedule->hours || !schedule->months)
        return runs;

    // The current minute by the epoch count: a local calendar could pick the other of two repeated hours.
    const std::int64_t nowMs = now.toMSecsSinceEpoch();
    if (nowMs < gregorianStartMs || nowMs > lastSearchStartMs)
        return runs;
    // first is the start of the next whole minute, in seconds. For nowMs = 90500, floorDiv gives
    // 1, so first is 60 + 60 = 120, and a run due in the current minute is not listed.
    const std::int64_t first = floorDiv(nowMs, 60'000) * 60 + 60;
    // Candidates lie before now + 366 days; whole seconds below that bound, in milliseconds' terms.
    const std::int64_t end = ceilDiv(nowMs + searchWindowSeconds * 1000, 1000);

    // Matching hours and minutes are collected in ascending order, so within one stretch runs are
    // appended in time order.
    int hours[24], hourCount = 0, minutes[60], minuteCount = 0;
    for (int h = 0; h < 24; ++h)
        if (schedule->hours >> h & 1)
            hours[hourCount++] = h;
    for (int m = 0; m < 60; ++m)
        if (schedule->minutes >> m & 1)
            minutes[minuteCount++] = m;

    const std::unique_ptr<icu::TimeZone> zone = makeZone(zoneId);
    for (std::int64_t stretchStart = first; stretchStart < end;) {
        // Within [stretchStart, stretchEnd) local time is UTC plus one fixed offset.
        const std::int64_t offset = offsetAt(*zone, stretchStart);
        const std::int64_t stretchEnd = nextChangeAfter(*zone, stretchStart, end);
        // Local day numbers are UTC seconds plus the offset, floored to days. lastDay uses
        // stretchEnd - 1 because a stretch excludes its end.
        const std::int64_t firstDay = floorDiv(stretchStart + offset, secondsPerDay);
        const std::int64_t lastDay = floorDiv(stretchEnd - 1 + offset, secondsPerDay);
        bool stretchDone = false;
        for (std::int64_t day = firstDay; day <= lastDay && !stretchDone; ++day) {
            // The flag is polled once per day with relaxed ordering. Stopping returns the runs
            // found so far.
            if (stop && stop->load(std::memory_order_relaxed))
                return runs;
            const CivilDate date = civilFromDays(day);
            // Adding 4 makes day 0 a Thursday (4). floorDiv keeps the result within 0–6 before
            // 1970, so day -1 gives 3.
            const int weekday = int(day + 4 - floorDiv(day + 4, 7) * 7);  // 1970-01-01 was a Thursday
            if (!schedule->dateMatches(date.day, date.month, weekday))
                continue;
            for (int hi = 0; hi < hourCount && !stretchDone; ++hi) {
                for (int mi = 0; mi < minuteCount; ++mi) {
                    // Example with a 90 s offset: local 600 gives ceilDiv(510, 60) × 60 = 540,
                    // whose local time, 630, lies in the local minute 600–659.
                    const std::int64_t local = day * secondsPerDay + hours[hi] * 3600 + minutes[mi] * 60;
                    // The whole UTC minute whose local time falls in this local minute (offsets need not
                    // be whole minutes).
                    const std::int64_t at = ceilDiv(local - offset, 60) * 60;
                    // A candidate before the stretch lies before now or belongs to an earlier
                    // offset, so it is skipped. One at or after stretchEnd ends the stretch, and
                    // the rest of that day is redone with the next offset. So an hour repeated
                    // when clocks go back gives one run per offset. A local time skipped when
                    // clocks go forward gives none: under the old offset it lands after the
                    // change, and under the new one before it.
                    if (at < stretchStart)
                        continue;
                    if (at >= stretchEnd) {
                        stretchDone = true;
                        break;
                    }
                    runs.append(QDateTime::fromSecsSinceEpoch(at, Qt::UTC));
                    // count is known to be positive, so the search ends as soon as enough runs
                    // exist. Otherwise it runs to end and may return fewer.
                    if (runs.size() == count)
                        return runs;
                }
            }
        }
        stretchStart = stretchEnd;
    }
    return runs;
}

QStringList formatRunDates(const QList<QDateTime>& runs, QByteArrayView zoneId, QByteArrayView locale)
{
    QStringList texts;
    if (runs.isEmpty())
        return texts;
    UErrorCode status = U_ZERO_ERROR;
    // An empty locale name means ICU's default locale. Otherwise the view is copied into a
    // terminated QByteArray, because icu::Locale takes a C string.
    const icu::Locale where = locale.isEmpty() ? icu::Locale::getDefault()
                                               : icu::Locale(QByteArray(locale.data(), locale.size()).constData());
    // The pattern gives the abbreviated weekday and month, the day, a four-digit year and a
    // 12-hour time with an AM/PM marker. If ICU fails to build the formatter, no texts are
    // returned.
    icu::SimpleDateFormat format(icu::UnicodeString(u"EEE MMM d, yyyy 'at' h:mm a"), where, status);
    if (U_FAILURE(status))
        return texts;
    // adoptTimeZone takes ownership, hence release(). Runs are stored in UTC and are shown in the
    // zone's local time only here.
    format.adoptTimeZone(makeZone(zoneId).release());
    for (const QDateTime& run : runs) {
        icu::UnicodeString text;
        format.format(double(run.toMSecsSinceEpoch()), text);
        // UnicodeString holds UTF-16 code units, the same layout as QChar, so the buffer is copied
        // without conversion.
        texts.append(QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length()));
    }
    return texts;
}

}  // namespace cron
