/*
 * Tests the date tools in the age, days_between and calendar_math namespaces. Each moment is
 * passed as a UTC QDateTime together with an IANA zone ID, and the zone decides which calendar day
 * a moment falls on; a locale name decides how dates are written. The age summary gives years,
 * months and days, totals, the birthday greeting and the next birthday; the days-between summary
 * gives a day count, a direction and a breakdown.
 */
#include "tools/math/engine/AgeCalculator.h"
#include "tools/math/engine/DaysBetween.h"

#include "MathTestSupport.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Berlin is UTC+1 in winter and UTC+2 in summer, which the expected UTC values below depend on.
constexpr QByteArrayView kBerlin = "Europe/Berlin";

// A wall-clock moment in a zone.
QDateTime at(QByteArrayView zone, int y, int m, int d, int hour = 12, int minute = 0)
{
    // Converting to UTC means the functions under test must apply the zone themselves to find the
    // local day.
    return QDateTime(QDate(y, m, d), QTime(hour, minute), QTimeZone(zone.toByteArray())).toUTC();
}

QString shownAge(const age::AgeSummary& s)
{
    return QStringLiteral("%1 yr %2 mo %3 d").arg(s.years).arg(s.months).arg(s.days);
}

TEST(AgeCalculator, DefaultBirthDateIsTheStartOf1990InTheZone)
{
    const QDateTime now = at(kBerlin, 2025, 6, 15, 9, 30);
    // Midnight on 1 January 1990 is 23:00 UTC the day before in Berlin (UTC+1) and 05:00 UTC in
    // New York (UTC−5).
    EXPECT_EQ(age::defaultBirthDate(now, kBerlin), QDateTime(QDate(1989, 12, 31), QTime(23, 0), Qt::UTC));
    EXPECT_EQ(age::defaultBirthDate(now, "America/New_York"), QDateTime(QDate(1990, 1, 1), QTime(5, 0), Qt::UTC));
    // At any hour of 15 June 2025 the age is the same: 1 January 1990 to 1 January 2025 is 35
    // years, to 1 June five months, to 15 June 14 days.
    for (int hour : {0, 9, 23}) {
        const QDateTime moment = at(kBerlin, 2025, 6, 15, hour, 59);
        EXPECT_EQ(shownAge(age::ageSummary(age::defaultBirthDate(moment, kBerlin), moment, kBerlin, "en_US")),
                  u"35 yr 5 mo 14 d"_qs);
    }
}

TEST(AgeCalculator, AgesTotalsAndNextBirthday)
{
    const QDateTime now = at(kBerlin, 2025, 6, 15, 10);
    struct Case {
        QDateTime birth;
        QString age;
        QStringList totals;
        bool greeting;
        std::optional<QString> date, away;
    };
    // Totals are days, weeks, months and hours. For 15 June 2000: 9131 days, 9131 / 7 = 1304.43
    // weeks, 9131 / 30.4375 = 299.99 months, 9131 × 24 = 219144 hours, so hours come from whole
    // days, not the ten hours past midnight. Decimals are cut to two with trailing zeros dropped
    // (70 / 30.4375 gives "2.3"). A birthday today shows the greeting and no next date.
    const Case cases[] = {
        {at(kBerlin, 2025, 6, 1, 0), "0 yr 0 mo 14 d", {"14", "2", "0.46", "336"}, false, "June 1, 2026", "351 days away"},
        {at(kBerlin, 2025, 6, 15, 0), "0 yr 0 mo 0 d", {"0", "0", "0", "0"}, true, std::nullopt, std::nullopt},
        {at(kBerlin, 2000, 6, 15, 0), "25 yr 0 mo 0 d", {"9131", "1304.43", "299.99", "219144"}, true, std::nullopt,
         std::nullopt},
        {at(kBerlin, 2000, 6, 16, 0), "24 yr 11 mo 30 d", {"9130", "1304.29", "299.96", "219120"}, false,
         "June 16, 2025", "1 day away"},
        {at(kBerlin, 2000, 6, 17, 0), "24 yr 11 mo 29 d", {"9129", "1304.14", "299.93", "219096"}, false,
         "June 17, 2025", "2 days away"},
        {at(kBerlin, 2000, 6, 14, 0), "25 yr 0 mo 1 d", {"9132", "1304.57", "300.02", "219168"}, false,
         "June 14, 2026", "364 days away"},
        {at(kBerlin, 2025, 4, 6, 0), "0 yr 2 mo 9 d", {"70", "10", "2.3", "1680"}, false, "April 6, 2026",
         "295 days away"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.birth.toString(Qt::ISODate).toStdString());
        const age::AgeSummary s = age::ageSummary(c.birth, now, kBerlin, "en_US");
        EXPECT_FALSE(s.birthDateInFuture);
        EXPECT_EQ(shownAge(s), c.age);
        QStringList totals;
        for (const age::AgeStatRow& row : s.totals)
            totals.append(row.value);
        EXPECT_EQ(totals, c.totals);
        EXPECT_EQ(s.isBirthday, c.greeting);
        EXPECT_EQ(s.nextBirthdayDate, c.date);
        EXPECT_EQ(s.daysAwayText, c.away);
    }
    // A 29 February between today and next year's birthday makes it 365 days.
    EXPECT_EQ(age::daysUntilNextBirthday(at(kBerlin, 2000, 3, 1, 0), at(kBerlin, 2027, 3, 2), kBerlin), 365);
    // A birth one minute after now is flagged as in the future.
    EXPECT_EQ(age::ageSummary(now.addSecs(60), now, kBerlin, "en_US").birthDateInFuture, true);
    EXPECT_EQ(age::ageSummary(now, now, kBerlin, "en_US").totals[0].label, u"Total days"_qs);
}

TEST(AgeCalculator, TwentyNinthOfFebruaryFallsOnTheFirstOfMarchInCommonYears)
{
    const QDateTime leapling = at(kBerlin, 2004, 2, 29, 0);
    // A common year: the birthday is 1 March, and the greeting shows then.
    const auto inCommonYear = age::ageSummary(leapling, at(kBerlin, 2025, 2, 20), kBerlin, "en_US");
    EXPECT_EQ(inCommonYear.nextBirthdayDate, u"March 1, 2025"_qs);
    EXPECT_EQ(inCommonYear.daysAwayText, u"9 days away"_qs);
    EXPECT_TRUE(age::ageSummary(leapling, at(kBerlin, 2025, 3, 1), kBerlin, "en_US").isBirthday);
    EXPECT_FALSE(age::ageSummary(leapling, at(kBerlin, 2025, 2, 28), kBerlin, "en_US").isBirthday);
    // A leap year: 29 February itself.
    EXPECT_EQ(age::ageSummary(leapling, at(kBerlin, 2028, 2, 20), kBerlin, "en_US").nextBirthdayDate,
              u"February 29, 2028"_qs);
    EXPECT_TRUE(age::ageSummary(leapling, at(kBerlin, 2028, 2, 29), kBerlin, "en_US").isBirthday);
}

TEST(AgeCalculator, TheZoneDecidesWhichDayItIs)
{
    // 22:00 UTC on 14 June is already 15 June on Kiritimati (UTC+14) but still 14 June in Los Angeles.
    const QDateTime now(QDate(2025, 6, 14), QTime(22, 0), Qt::UTC);
    struct Case {
        QByteArrayView zone;
        bool greeting;
        std::optional<QString> date;
    };
    const Case cases[] = {
        {"Pacific/Kiritimati", true, std::nullopt},
        {"America/Los_Angeles", false, "June 15, 2025"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone.data());
        const QDateTime birth = at(c.zone, 1990, 6, 15, 0);
        const age::AgeSummary s = age::ageSummary(birth, now, c.zone, "en_US");
        EXPECT_EQ(s.isBirthday, c.greeting);
        EXPECT_EQ(s.nextBirthdayDate, c.date);
    }
    // The date follows the locale.
    EXPECT_EQ(age::ageSummary(at(kBerlin, 1990, 6, 16, 0), now, kBerlin, "de_DE").nextBirthdayDate, u"16. Juni 2025"_qs);
}

TEST(DaysBetween, DefaultsAndCounts)
{
    // Opened on 15 June: one month back to 15 May, same time of day.
    const QDateTime june15 = at(kBerlin, 2025, 6, 15, 14, 5);
    const auto span = days_between::defaultDates(june15, kBerlin);
    EXPECT_EQ(span.start, at(kBerlin, 2025, 5, 15, 14, 5));
    EXPECT_EQ(span.end, june15);
    // Opened on 31 March: the last day of February.
    const QDateTime march31 = at(kBerlin, 2025, 3, 31, 8);
    // One month back from 31 March lands on 28 February, the last day of February in 2025.
    EXPECT_EQ(days_between::defaultDates(march31, kBerlin).start, at(kBerlin, 2025, 2, 28, 8));

    struct Case {
        QDateTime start, end;
        QString count;
        std::optional<QString> direction;
        QStringList details;
    };
    // The breakdown is a text span, then weeks, months and years from the day count: 31 days gives
    // 31 / 7 = 4.4286, 31 / 30.4375 = 1.0185 and 31 / 365.25 = 0.085. Both 31-day spans share
    // these numbers but differ in the text. A zero count has no direction and no breakdown, and a
    // reversed span gives a positive count with "End is before Start". From 20:00 to 08:00 the
    // next day the dates differ, yet the count is 0.
    const Case cases[] = {
        {span.start, span.end, "31", "End is after Start", {"1 month", "4.4286", "1.0185", "0.085"}},
        {at(kBerlin, 2025, 2, 28, 8), march31, "31", "End is after Start", {"1 month, 3 days", "4.4286", "1.0185", "0.085"}},
        {june15, june15.addSecs(3600), "0", std::nullopt, {}},
        {at(kBerlin, 2025, 6, 14, 20), at(kBerlin, 2025, 6, 15, 8), "0", std::nullopt, {}},  // neighbouring dates, 12 h
        {at(kBerlin, 2025, 6, 20), at(kBerlin, 2025, 6, 10), "10", "End is before Start", {"10 days", "1.4286", "0.329", "0.027"}},
        {at(kBerlin, 2025, 6, 10), at(kBerlin, 2025, 6, 11), "1", "End is after Start", {"1 day", "0.143", "0.033", "0.003"}},
        {at(kBerlin, 2024, 1, 1), at(kBerlin, 2025, 3, 15), "439", "End is after Start",
         {"1 year, 2 months, 14 days", "62.7143", "14.423", "1.2019"}},
        {at(kBerlin, 2025, 1, 1), at(kBerlin, 2026, 1, 1), "365", "End is after Start", {"1 year", "52.1429", "11.9918", "0.999"}},
        {at(kBerlin, 2024, 1, 1), at(kBerlin, 2025, 1, 1), "366", "End is after Start", {"1 year", "52.2857", "12.0246", "1.0021"}},
        // The night the clocks go forward is one calendar day though it lasts 23 hours.
        {at(kBerlin, 2025, 3, 29), at(kBerlin, 2025, 3, 30), "1", "End is after Start", {"1 day", "0.143", "0.033", "0.003"}},
        // Before the Gregorian reform the calendar keeps Gregorian rules, as the date pickers do.
        {at(kBerlin, 1500, 2, 28), at(kBerlin, 1500, 3, 1), "1", "End is after Start", {"1 day", "0.143", "0.033", "0.003"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.toString(Qt::ISODate).toStdString() + " → " + c.end.toString(Qt::ISODate).toStdString());
        const auto s = days_between::summary(c.start, c.end, kBerlin);
        EXPECT_EQ(s.dayCountText, c.count);
        EXPECT_EQ(s.direction, c.direction);
        QStringList details;
        for (const auto& row : s.details)
            details.append(row.value);
        EXPECT_EQ(details, c.details);
        // The first row is shown as text, the numeric rows are not.
        if (!s.details.isEmpty()) {
            EXPECT_TRUE(s.details[0].isText);
            EXPECT_FALSE(s.details[1].isText);
        }
    }
}

TEST(DaysBetween, DayBoundariesFollowTheZone)
{
    // 23:30 UTC to 00:30 UTC the next day: one calendar day in London, none in Berlin or New York.
    const QDateTime start(QDate(2025, 1, 10), QTime(23, 30), Qt::UTC);
    const QDateTime end = start.addSecs(3600 * 24 + 1800);
    EXPECT_EQ(days_between::signedDayCount(start, end, "Europe/London"), 1);
    const QDateTime nearMidnight(QDate(2025, 1, 10), QTime(22, 30), Qt::UTC);
    // In Berlin this runs from 23:30 on 10 January to 01:30 on 11 January: the date changes, yet
    // the count is 0.
    EXPECT_EQ(days_between::signedDayCount(nearMidnight, nearMidnight.addSecs(7200), kBerlin), 0);
    // The night New York's clocks go forward counts one day too.
    EXPECT_EQ(days_between::signedDayCount(at("America/New_York", 2025, 3, 8, 12), at("America/New_York", 2025, 3, 9, 12),
                                           "America/New_York"),
              1);
}

TEST(DaysBetween, DecimalTextKeepsThreeDecimalsBelowOne)
{
    // Values below one keep exactly three decimals, trailing zeros too ("0.230", "0.000"); from
    // one up, up to four decimals with trailing zeros dropped ("1", "14.423").
    const std::pair<double, QString> cases[] = {{1.0 / 7, "0.143"}, {7 / 30.4375, "0.230"}, {7.0 / 7, "1"},
                                                {10.0 / 7, "1.4286"}, {439 / 30.4375, "14.423"}, {0, "0.000"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(days_between::decimalText(value), text) << value;
}

TEST(CalendarMath, PickingADateKeepsTheTimeOfDay)
{
    const QDateTime moment = at(kBerlin, 2025, 6, 15, 14, 5);
    EXPECT_EQ(calendar_math::withCalendarDate(moment, QDate(2024, 12, 24), kBerlin), at(kBerlin, 2024, 12, 24, 14, 5));
    // 23:00 UTC on 14 June is 01:00 on 15 June in Berlin's summer time.
    EXPECT_EQ(calendar_math::calendarDate(QDateTime(QDate(2025, 6, 14), QTime(23, 0), Qt::UTC), kBerlin), QDate(2025, 6, 15));
    // A negative year round-trips through both calendar_math functions, and the time of day is
    // kept.
    EXPECT_EQ(calendar_math::calendarDate(at(kBerlin, -44, 3, 15), kBerlin), QDate(-44, 3, 15));
    EXPECT_EQ(calendar_math::withCalendarDate(moment, QDate(-44, 3, 15), kBerlin), at(kBerlin, -44, 3, 15, 14, 5));
}

}  // namespace
