/*
 * Tests the date calculator's free functions. movedDate shifts a moment by a typed amount of a
 * unit in a named zone, and movedDateText formats the result or gives "-" when no date comes out.
 * wholeDaysBetween, breakdownText and differenceCopyText describe the span between two moments,
 * and decimalText, withDate, dayOf and the unit-name helpers are checked on their own. Every call
 * takes an IANA zone id, so wall-clock arithmetic across clock changes can be checked against
 * fixed zones.
 */
#include "tools/clock/engine/DateCalculator.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace {

// Default zone for the helpers below and for the calls under test.
const QByteArray berlin = "Europe/Berlin";

// Parses an instant with its own offset (for example "Z") and re-expresses it in the zone, keeping
// the instant and changing only the wall time.
QDateTime at(const char* iso, const QByteArray& zone = berlin)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toTimeZone(QTimeZone(zone));
}
// Builds a wall-clock moment in the zone; the noon default keeps it away from night-time clock
// changes.
QDateTime local(int y, int m, int d, int h = 12, const QByteArray& zone = berlin)
{
    return QDateTime(QDate(y, m, d), QTime(h, 0), QTimeZone(zone));
}

TEST(DateCalculator, MovesByTypedAmounts)
{
    // 31 January forces month steps to clamp, because February has no 31st.
    const QDateTime start = local(2026, 1, 31);
    // Direction comes only from the subtract flag: "-3" is refused, not read as backwards, while
    // "-0" is still accepted. A leading space, a decimal point, letters or an empty field all give
    // "-".
    const struct {
        bool subtract;
        const char* amount;
        DateUnit unit;
        const char* text;
    } cases[] = {
        {false, "7", DateUnit::days, "Saturday, February 7, 2026"},
        {false, "+7", DateUnit::days, "Saturday, February 7, 2026"},
        {false, "007", DateUnit::days, "Saturday, February 7, 2026"},
        {false, "0", DateUnit::days, "Saturday, January 31, 2026"},
        {true, "-0", DateUnit::years, "Saturday, January 31, 2026"},
        {false, "2", DateUnit::weeks, "Saturday, February 14, 2026"},
        {false, "1", DateUnit::months, "Saturday, February 28, 2026"},  // clamped to the month's end
        {false, "1", DateUnit::months, "Saturday, February 28, 2026"},
        {true, "1", DateUnit::months, "Wednesday, December 31, 2025"},
        {false, "13", DateUnit::months, "Sunday, February 28, 2027"},
        {false, "", DateUnit::days, "-"},
        {false, "abc", DateUnit::days, "-"},
        {false, "1.5", DateUnit::days, "-"},
        {false, " 7", DateUnit::days, "-"},
        {false, "-3", DateUnit::days, "-"},
        {false, "1317624576693539402", DateUnit::weeks, "-"},  // × 7 overflows
        {false, "9223372036854775807", DateUnit::days, "-"},
        {false, "2147483647", DateUnit::years, "-"},  // beyond the calendar's last day
        {true, "2147483647", DateUnit::days, "-"},
        {false, "1000", DateUnit::years, "Tuesday, January 31, 3026"},
    };
    // Each row goes through movedDate and then movedDateText, so a refused amount shows up as "-".
    for (const auto& c : cases)
        EXPECT_EQ(movedDateText(movedDate(start, c.subtract, QString::fromLatin1(c.amount), c.unit, berlin), berlin),
                  QString::fromLatin1(c.text))
            << c.amount << " " << dateUnitText(c.unit).toStdString();

    // Leap days: a year after 29 February is 28 February; four years after is 29 February again.
    const QDateTime leap = local(2024, 2, 29);
    // 2024 is a leap year and 2025 isn't, so +1 year clamps to 28 February, while +4 years lands
    // on 29 February 2028.
    EXPECT_EQ(movedDate(leap, false, QStringLiteral("1"), DateUnit::years, berlin), local(2025, 2, 28));
    EXPECT_EQ(movedDate(leap, false, QStringLiteral("4"), DateUnit::years, berlin), local(2028, 2, 29));
    // A day after a leap day is 1 March.
    EXPECT_EQ(movedDate(leap, false, QStringLiteral("1"), DateUnit::days, berlin), local(2024, 3, 1));
}

TEST(DateCalculator, ADayAcrossAClockChangeKeepsTheTimeOfDay)
{
    // Each start is noon before a clock change, so the next noon is 23 or 25 real hours away.
    // Berlin springs forward on 29 March 2026, so 28 March noon to 29 March noon is 23 hours;
    // Sydney leaves daylight time in April, giving 25.
    const struct {
        const char* zone;
        QDateTime start;
        qint64 hours;
    } cases[] = {
        {"Europe/Berlin", local(2026, 3, 28, 12, "Europe/Berlin"), 23},
        {"Europe/Berlin", local(2026, 10, 24, 12, "Europe/Berlin"), 25},
        {"America/New_York", local(2026, 3, 7, 12, "America/New_York"), 23},
        {"Australia/Sydney", local(2026, 4, 4, 12, "Australia/Sydney"), 25},
    };
    for (const auto& c : cases) {
        const auto moved = movedDate(c.start, false, QStringLiteral("1"), DateUnit::days, c.zone);
        ASSERT_TRUE(moved.has_value()) << c.zone;
        EXPECT_EQ(c.start.secsTo(*moved), c.hours * 3600) << c.zone;
        // Still one whole day, so days are counted on the zone's calendar, not as elapsed seconds
        // divided by a day.
        EXPECT_EQ(wholeDaysBetween(c.start, *moved, c.zone), 1) << c.zone;
    }
}

TEST(DateCalculator, DifferencesInDaysAndParts)
{
    // Times on the same calendar day count as 0 days and "Same day". Reversing the ends (1
    // February to 1 January) still gives 31 and "1 month". Zero parts are left out, as in "2
    // years, 3 days".
    const struct {
        QDateTime start, end;
        qint64 days;
        const char* breakdown;
    } cases[] = {
        {local(2026, 1, 1), local(2026, 1, 1, 20), 0, "Same day"},
        {at("2026-01-01T00:00:00Z"), at("2026-01-01T23:59:59Z"), 0, "Same day"},
        {local(2026, 1, 1), local(2026, 2, 1), 31, "1 month"},
        {local(2026, 2, 1), local(2026, 1, 1), 31, "1 month"},
        {local(2024, 1, 1), local(2026, 1, 4), 734, "2 years, 3 days"},
        {local(2025, 1, 1), local(2026, 2, 2), 397, "1 year, 1 month, 1 day"},
        {local(2024, 2, 29), local(2025, 2, 28), 365, "1 year"},  // a year after a leap day ends on 28 February
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wholeDaysBetween(c.start, c.end, berlin), c.days) << c.breakdown;
        EXPECT_EQ(breakdownText(c.start, c.end, berlin), QString::fromLatin1(c.breakdown));
    }
    // 31 days: 31/7 = 4.4286, 31/30.4375 ≈ 1.0185, and 31/365.25 ≈ 0.0849, shown as 0.085.
    EXPECT_EQ(differenceCopyText(local(2026, 1, 1), local(2026, 2, 1), berlin),
              QStringLiteral("Difference: 1 month\nTotal days: 31\nWeeks: 4.4286\nMonths: 1.0185\nYears: 0.085"));
    // Clamps 31 January 2026 to 28 February.
    EXPECT_EQ(oneMonthAfter(local(2026, 1, 31), berlin), local(2026, 2, 28));
}

TEST(DateCalculator, DecimalTexts)
{
    // Rows show the rule: whole numbers drop decimals ("10"), values below 1 keep three ("0.000",
    // "0.230"), and others keep up to four with trailing zeros dropped ("100.5", "1.0021").
    const struct {
        double value;
        const char* text;
    } cases[] = {{1.0, "1"}, {7.0 / 30.4375, "0.230"}, {7.0 / 365.25, "0.019"}, {31.0 / 7, "4.4286"}, {10.0, "10"},
                 {366.0 / 365.25, "1.0021"}, {0, "0.000"}, {100.5, "100.5"}};
    for (const auto& c : cases)
        EXPECT_EQ(decimalText(c.value), QString::fromLatin1(c.text)) << c.value;
}

TEST(DateCalculator, PickingAnotherDayKeepsTheTimeOfDay)
{
    const QDateTime moment = local(2026, 3, 1, 9);
    // The date changes and 9:00 stays.
    EXPECT_EQ(withDate(moment, QDate(2026, 7, 4), berlin), local(2026, 7, 4, 9));
    // 23:30 UTC is 00:30 on 2 March in Berlin (UTC+1 in winter), so dayOf returns the zone's
    // calendar day.
    EXPECT_EQ(dayOf(at("2026-03-01T23:30:00Z"), berlin), QDate(2026, 3, 2));
    EXPECT_EQ(dayOf(at("2026-03-01T23:30:00Z"), "Not/AZone"), QDate(2026, 3, 2));  // the system zone
    EXPECT_EQ(dateUnitFromText(QStringLiteral("Weeks")), DateUnit::weeks);
    // Unit names match case-sensitively.
    EXPECT_FALSE(dateUnitFromText(QStringLiteral("weeks")).has_value());
}

}  // namespace
