#include "tools/developer-encoders/engine/CronExpression.h"
#include "tools/developer-encoders/engine/CronSchedule.h"

#include "EncodersTestSupport.h"

#include <gtest/gtest.h>

#include <unicode/gregocal.h>

#include <memory>

using encoders_test::u;

namespace {

// The plain search: every whole minute of the window, its local fields read from a calendar in the
// zone, tested against the fields' text. What the fast search must always agree with.
QList<QDateTime> nextRunsByMinute(const QStringList& fields, int count, const QDateTime& now, const char* zone)
{
    QList<QDateTime> runs;
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(icu::TimeZone::createTimeZone(zone), status);
    calendar.setGregorianChange(U_DATE_MIN, status);
    const qint64 nowMs = now.toMSecsSinceEpoch();
    const qint64 endMs = nowMs + cron::searchWindowSeconds * 1000;
    for (qint64 at = (nowMs / 60000) * 60000 + 60000; at < endMs && runs.size() < count; at += 60000) {
        calendar.setTime(double(at), status);
        if (cron::timeMatches(fields, calendar.get(UCAL_MINUTE, status), calendar.get(UCAL_HOUR_OF_DAY, status),
                              calendar.get(UCAL_DATE, status), calendar.get(UCAL_MONTH, status) + 1,
                              calendar.get(UCAL_DAY_OF_WEEK, status) - 1))
            runs.append(QDateTime::fromMSecsSinceEpoch(at, Qt::UTC));
    }
    EXPECT_TRUE(U_SUCCESS(status));
    return runs;
}

QDateTime utc(const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toUTC(); }

QStringList runTexts(const char16_t* expression, const char* now, const char* zone, int count = 5)
{
    const QList<QDateTime> runs = cron::nextRuns(cron::fields(u(expression)), count, utc(now), zone);
    return cron::formatRunDates(runs, zone, "en_US");
}

}  // namespace

TEST(CronSchedule, AgreesWithTheMinuteWalk)
{
    const char16_t* expressions[] = {
        u"* * * * *",     u"0 */6 * * *",   u"30 2 * * *",    u"30 1 * * *",   u"0 0 * * *",
        u"*/7 2,3 * * *", u"59 23 * * *",   u"0 0 1 * 1",     u"15 1-3 * * 7", u"0 12 13 * 5",
        u"0 9 * * 1-5",   u"45 0 ? * ?",    u"0,30 1-3 * * 0", u"0 0 1-9 * *",
    };
    struct Start {
        const char* now;
        const char* zone;
    } starts[] = {
        {"2026-03-27T12:00:30Z", "Europe/Berlin"},       // clocks go forward on 29 March
        {"2026-10-23T10:17:59Z", "Europe/Berlin"},       // and back on 25 October
        {"2026-10-30T00:00:00Z", "America/New_York"},    // back on 1 November at 2:00
        {"2026-03-06T08:00:00Z", "America/New_York"},    // forward on 8 March
        {"2026-04-03T11:00:00Z", "Australia/Lord_Howe"}, // half an hour back on 5 April
        {"2026-09-04T22:00:00Z", "America/Santiago"},    // local midnight skipped on 6 September
        {"2026-06-15T00:00:00Z", "Asia/Kathmandu"},      // +05:45 all year
        {"2027-12-31T23:59:59.999Z", "UTC"},
    };
    for (const Start& start : starts) {
        for (const char16_t* expression : expressions) {
            const QStringList fields = cron::fields(u(expression));
            const QList<QDateTime> fast = cron::nextRuns(fields, 12, utc(start.now), start.zone);
            EXPECT_EQ(fast, nextRunsByMinute(fields, 12, utc(start.now), start.zone))
                << u(expression).toStdString() << " from " << start.now << " in " << start.zone;
        }
    }
    // Every quarter of an hour through a day whose 2:00 to 3:00 comes twice.
    const QStringList quarters = cron::fields(u"*/15 * 25 10 *");
    EXPECT_EQ(cron::nextRuns(quarters, 20, utc(starts[1].now), "Europe/Berlin"),
              nextRunsByMinute(quarters, 20, utc(starts[1].now), "Europe/Berlin"));
    // Schedules that never run walk the whole year in both.
    const QStringList never = cron::fields(u"0 0 30 2 *");
    EXPECT_TRUE(nextRunsByMinute(never, 5, utc("2026-01-01T00:00:00Z"), "Europe/Berlin").isEmpty());
    EXPECT_TRUE(cron::nextRuns(never, 5, utc("2026-01-01T00:00:00Z"), "Europe/Berlin").isEmpty());
}

TEST(CronSchedule, RepeatedHourRunsTwiceAndSkippedHourNotAtAll)
{
    // Berlin puts its clocks back from 3:00 to 2:00 on 25 October 2026.
    EXPECT_EQ(runTexts(u"30 2 * * *", "2026-10-23T12:00:00Z", "Europe/Berlin", 4),
              QStringList({"Sat Oct 24, 2026 at 2:30 AM", "Sun Oct 25, 2026 at 2:30 AM", "Sun Oct 25, 2026 at 2:30 AM",
                           "Mon Oct 26, 2026 at 2:30 AM"}));
    const QList<QDateTime> twice =
        cron::nextRuns(cron::fields(u"30 2 25 10 *"), 5, utc("2026-10-23T12:00:00Z"), "Europe/Berlin");
    ASSERT_EQ(twice.size(), 2);
    EXPECT_EQ(twice[1].toSecsSinceEpoch() - twice[0].toSecsSinceEpoch(), 3600);
    // And forward from 2:00 to 3:00 on 29 March 2026.
    EXPECT_EQ(runTexts(u"30 2 * * *", "2026-03-27T12:00:00Z", "Europe/Berlin", 3),
              QStringList({"Sat Mar 28, 2026 at 2:30 AM", "Mon Mar 30, 2026 at 2:30 AM", "Tue Mar 31, 2026 at 2:30 AM"}));
    // New York repeats 1:00 to 2:00 on 1 November 2026.
    EXPECT_EQ(runTexts(u"30 1 1 11 *", "2026-10-30T00:00:00Z", "America/New_York"),
              QStringList({"Sun Nov 1, 2026 at 1:30 AM", "Sun Nov 1, 2026 at 1:30 AM"}));
}

TEST(CronSchedule, StartsAfterTheCurrentMinute)
{
    EXPECT_EQ(runTexts(u"* * * * *", "2026-12-10T23:58:30Z", "Europe/Berlin"),
              QStringList({"Fri Dec 11, 2026 at 12:59 AM", "Fri Dec 11, 2026 at 1:00 AM", "Fri Dec 11, 2026 at 1:01 AM",
                           "Fri Dec 11, 2026 at 1:02 AM", "Fri Dec 11, 2026 at 1:03 AM"}));
    // On a whole minute the current minute is still not a run.
    EXPECT_EQ(runTexts(u"0 0 * * *", "2026-12-10T23:00:00Z", "Europe/Berlin", 1),
              QStringList({"Sat Dec 12, 2026 at 12:00 AM"}));
    EXPECT_EQ(runTexts(u"0 */6 * * *", "2026-12-10T23:00:00Z", "Europe/Berlin", 3),
              QStringList({"Fri Dec 11, 2026 at 6:00 AM", "Fri Dec 11, 2026 at 12:00 PM", "Fri Dec 11, 2026 at 6:00 PM"}));
}

TEST(CronSchedule, DayRulesAndWindow)
{
    // Both day fields restricted: the first of the month or a Monday.
    EXPECT_EQ(runTexts(u"0 0 1 * 1", "2026-05-27T12:00:00Z", "UTC", 3),
              QStringList({"Mon Jun 1, 2026 at 12:00 AM", "Mon Jun 8, 2026 at 12:00 AM", "Mon Jun 15, 2026 at 12:00 AM"}));
    EXPECT_EQ(runTexts(u"0 0 1 * 1", "2026-06-16T12:00:00Z", "UTC", 3),
              QStringList({"Mon Jun 22, 2026 at 12:00 AM", "Mon Jun 29, 2026 at 12:00 AM", "Wed Jul 1, 2026 at 12:00 AM"}));
    // 7 is Sunday.
    EXPECT_EQ(runTexts(u"0 0 * * 7", "2026-06-16T12:00:00Z", "UTC", 1), QStringList({"Sun Jun 21, 2026 at 12:00 AM"}));
    // 29 February only when one falls within the next 366 days.
    EXPECT_TRUE(runTexts(u"0 0 29 2 *", "2026-03-01T00:00:00Z", "UTC").isEmpty());
    EXPECT_EQ(runTexts(u"0 0 29 2 *", "2027-03-01T00:00:00Z", "UTC"), QStringList({"Tue Feb 29, 2028 at 12:00 AM"}));
    // The window ends 366 days after now, to the millisecond.
    EXPECT_EQ(runTexts(u"0 0 2 1 *", "2026-01-01T00:00:00Z", "UTC"), QStringList({"Fri Jan 2, 2026 at 12:00 AM"}));
    EXPECT_EQ(runTexts(u"0 0 2 1 *", "2026-01-01T00:00:00.001Z", "UTC"),
              QStringList({"Fri Jan 2, 2026 at 12:00 AM", "Sat Jan 2, 2027 at 12:00 AM"}));
    // Fewer than five fields, a count of zero, an unknown zone (taken as UTC).
    EXPECT_TRUE(cron::nextRuns(cron::fields(u"0 0"), 5, utc("2026-01-01T00:00:00Z"), "UTC").isEmpty());
    EXPECT_TRUE(cron::nextRuns(cron::fields(u"* * * * *"), 0, utc("2026-01-01T00:00:00Z"), "UTC").isEmpty());
    EXPECT_EQ(runTexts(u"0 12 * * *", "2026-01-01T00:00:00Z", "Not/AZone", 1), QStringList({"Thu Jan 1, 2026 at 12:00 PM"}));
}

TEST(CronSchedule, StopsWhenAsked)
{
    std::atomic<bool> stop = true;
    EXPECT_TRUE(cron::nextRuns(cron::fields(u"* * * * *"), 5, utc("2026-01-01T00:00:00Z"), "UTC", &stop).isEmpty());
    stop = false;
    EXPECT_EQ(cron::nextRuns(cron::fields(u"* * * * *"), 5, utc("2026-01-01T00:00:00Z"), "UTC", &stop).size(), 5);
}
