/*
 * Picks a zone and a start moment from the first byte and reads the rest as UTF-16 cron text. Any
 * rejection must empty both the fields and the sentence, and each run is checked against ICU's
 * calendar for that zone.
 */
#include "tools/developer-encoders/engine/CronExpression.h"
#include "tools/developer-encoders/engine/CronSchedule.h"

#include <unicode/gregocal.h>

#include <cstddef>
#include <cstdint>
#include <memory>

// The splitter, the sentence and the run search over any text. Every run found must match the
// schedule at its local time, lie after the current minute and come in increasing order.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    static const char* const zones[] = {"Europe/Berlin", "America/New_York", "Australia/Lord_Howe", "UTC"};
    static const qint64 starts[] = {1774735200, 1792882800, 1767225600, 1709164800};  // around clock changes
    const char* zone = zones[data[0] & 3];
    // Bits 0–1 pick the zone, bits 2–3 the start, and bits 4–7 add 0 to 15 steps of 397 seconds;
    // byte 0x25 gives zone 1 and start 1, plus 2 × 397 = 794 seconds.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(starts[(data[0] >> 2) & 3] + ((data[0] >> 4) * 397), Qt::UTC);
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(data + 1), qsizetype((size - 1) / 2));

    const QStringList fields = cron::fields(text);
    cron::showsFieldWarning(text);
    const QString sentence = cron::explanation(text);
    if (fields.size() != 5) {
        if (!fields.isEmpty() || !sentence.isEmpty())
            __builtin_trap();
        return 0;
    }
    const QList<QDateTime> runs = cron::nextRuns(fields, 5, now, zone);
    cron::formatRunDates(runs, zone, "en_US");

    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(icu::TimeZone::createTimeZone(zone), status);
    // Rounding down to the minute means a run in the current minute fails the later-than check.
    qint64 previous = now.toSecsSinceEpoch() / 60 * 60;
    for (const QDateTime& run : runs) {
        const qint64 at = run.toSecsSinceEpoch();
        if (at <= previous || at % 60 != 0)
            __builtin_trap();
        previous = at;
        calendar.setTime(double(at) * 1000.0, status);
        // ICU counts months from 0 and weekdays from 1 for Sunday, so the shifts give months 1–12
        // and weekdays 0–6 from Sunday.
        const bool matches = cron::timeMatches(
            fields, calendar.get(UCAL_MINUTE, status), calendar.get(UCAL_HOUR_OF_DAY, status),
            calendar.get(UCAL_DATE, status), calendar.get(UCAL_MONTH, status) + 1,
            calendar.get(UCAL_DAY_OF_WEEK, status) - 1);
        if (U_SUCCESS(status) && !matches)
            __builtin_trap();
    }
    return 0;
}
