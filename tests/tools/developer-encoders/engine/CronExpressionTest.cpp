/*
 * Tests the cron engine's reading of five-field expressions: splitting text into fields, phrasing
 * each field in English, labelling hours, matching field text against numbers, combining the two
 * day fields, and checking the built-in presets. Most tests are tables of cases run in a loop.
 * Each loop passes its input to the failure message, so a failing row names itself. The u helper
 * turns each char16_t literal into a QString exactly as written.
 */
#include "tools/developer-encoders/engine/CronExpression.h"

#include "EncodersTestSupport.h"

#include <gtest/gtest.h>

using encoders_test::u;

// The sentence joins the five field phrases in order. Fewer than five fields, or none, gives an
// empty string, and a sixth field is ignored. Tabs, repeated spaces and U+3000 separate fields
// like a single space. "?" reads as every day. A month range ending past 12, such as 2-14, is
// phrased through December.
TEST(CronExpression, ExplainsWholeExpressions)
{
    struct Case {
        const char16_t* expression;
        const char16_t* sentence;
    } cases[] = {
        {u"0 */6 * * *", u"Runs at the start of the hour, every 6 hours, every day, every month, every day of the week."},
        {u"* * * * *", u"Runs every minute, every hour, every day, every month, every day of the week."},
        {u"0 9 * * 1-5", u"Runs at the start of the hour, at 9:00 AM, every day, every month, from Monday through Friday."},
        {u"30 0,12,18 1,15 * 0", u"Runs at minute 30, at midnight (00:00), noon (12:00), 6:00 PM, on days 1,15 of the "
                                 u"month, every month, on Sunday."},
        {u"0 0 1-7 2-14 7", u"Runs at the start of the hour, at midnight (00:00), on days 1\u20137 of the month, from "
                            u"February through December, on Sunday."},
        {u" \t0  9\t* *  *\u3000 ", u"Runs at the start of the hour, at 9:00 AM, every day, every month, every day of the week."},
        {u"0 9 * * * 2030", u"Runs at the start of the hour, at 9:00 AM, every day, every month, every day of the week."},
        {u"0 9 ? * ?", u"Runs at the start of the hour, at 9:00 AM, every day, every month, every day of the week."},
        {u"0 9 * *", u""},
        {u"", u""},
    };
    // Every row is checked even after one fails, and the expression is printed beside the
    // mismatch.
    for (const Case& c : cases)
        EXPECT_EQ(cron::explanation(u(c.expression)), u(c.sentence)) << u(c.expression).toStdString();
}

TEST(CronExpression, SplitsAtSpacesOnly)
{
    // Tab and U+00A0 separate fields as well, and only the first five fields are kept, so "6" and
    // "7" are dropped.
    EXPECT_EQ(cron::fields(u" 1\t 2  3\u00A04 5 6 7 "), QStringList({"1", "2", "3", "4", "5"}));
    // A line break is no separator: it stays inside its field.
    EXPECT_EQ(cron::fields(u"1\n2 3 4 5"), QStringList());
    // Joined by the line break, this input has exactly five fields, so it is kept.
    EXPECT_EQ(cron::fields(u"1\n2 3 4 5 6"), QStringList({"1\n2", "3", "4", "5", "6"}));

    // A warning shows only for text that is not blank yet has fewer than five fields; a lone line
    // break is one such field.
    struct Case {
        const char16_t* expression;
        bool warning;
    } cases[] = {{u"", false}, {u" \t ", false}, {u"0 0", true}, {u"0 0 * * *", false}, {u"0 0 * * * *", false},
                 {u"\n", true}};
    for (const Case& c : cases)
        EXPECT_EQ(cron::showsFieldWarning(u(c.expression)), c.warning) << u(c.expression).toStdString();
}

TEST(CronExpression, PhrasesOfEachField)
{
    using Phrase = QString (*)(QStringView);
    struct Case {
        Phrase phrase;
        const char16_t* field;
        const char16_t* text;
    } cases[] = {
        {cron::minutePhrase, u"*/1", u"every 1 minute"},
        {cron::minutePhrase, u"*/01", u"every 01 minutes"},
        {cron::minutePhrase, u"*/x", u"every x minutes"},
        {cron::minutePhrase, u"*/5,10", u"every 5,10 minutes"},
        {cron::minutePhrase, u"05,+10", u"at minutes 5, 10"},
        {cron::minutePhrase, u"1-5,30", u"at minutes 30"},
        {cron::minutePhrase, u"a,b", u"at minute a,b"},
        {cron::minutePhrase, u"10-20", u"from minute 10 through 20"},
        {cron::minutePhrase, u"-0", u"at the start of the hour"},
        {cron::minutePhrase, u"07", u"at minute 7"},
        {cron::minutePhrase, u"?", u"at minute ?"},
        {cron::hourPhrase, u"24", u"at 12:00 PM"},
        {cron::hourPhrase, u"25", u"at 13:00 PM"},
        {cron::hourPhrase, u"abc", u"at hour abc"},
        {cron::hourPhrase, u"9-17", u"from 9:00 AM through 5:00 PM"},
        {cron::hourPhrase, u"*/2", u"every 2 hours"},
        {cron::dayPhrase, u"L", u"on day L of the month"},
        {cron::dayPhrase, u"1,x,15", u"on days 1,x,15 of the month"},
        {cron::dayPhrase, u"?", u"every day"},
        {cron::dayPhrase, u"*/1", u"every 1 day"},
        {cron::dayPhrase, u"01", u"on day 1 of the month"},
        {cron::monthPhrase, u"0", u"in month 0"},
        {cron::monthPhrase, u"13", u"in month 13"},
        {cron::monthPhrase, u"012", u"in December"},
        {cron::monthPhrase, u"13,1", u"in , January"},
        {cron::monthPhrase, u"-1,2", u"in , February"},
        {cron::monthPhrase, u"0-3", u"from  through March"},
        {cron::monthPhrase, u"11-99", u"from November through December"},
        {cron::monthPhrase, u"*/3", u"every 3 months"},
        {cron::weekdayPhrase, u"?", u"every day of the week"},
        {cron::weekdayPhrase, u"7", u"on Sunday"},
        {cron::weekdayPhrase, u"8", u"on Monday"},
        {cron::weekdayPhrase, u"-1", u"on Saturday"},
        {cron::weekdayPhrase, u"1,-2", u"on Monday, Friday"},
        {cron::weekdayPhrase, u"-9223372036854775808", u"on Saturday"},
        {cron::weekdayPhrase, u"5-7", u"from Friday through Sunday"},
        {cron::weekdayPhrase, u"*/2", u"every 2 days of the week"},
        {cron::weekdayPhrase, u"MON", u"on weekday MON"},
        {cron::weekdayPhrase, u"x,y", u"on weekday x,y"},
    };
    // Each row calls its own phrase function through the pointer, so one table covers all five
    // fields.
    for (const Case& c : cases)
        EXPECT_EQ(c.phrase(u(c.field)), u(c.text)) << u(c.field).toStdString();
}

// Hours 0 and 12 have their own labels. Hours above 12 drop 12 and read PM; everything else reads
// AM, including negatives. The int64 maximum minus 12 is 9223372036854775795, so the subtraction
// is shown not to overflow.
TEST(CronExpression, HourLabels)
{
    const std::pair<std::int64_t, const char16_t*> cases[] = {
        {0, u"midnight (00:00)"}, {12, u"noon (12:00)"}, {9, u"9:00 AM"},  {11, u"11:00 AM"},
        {13, u"1:00 PM"},         {23, u"11:00 PM"},     {-5, u"-5:00 AM"}, {9223372036854775807, u"9223372036854775795:00 PM"},
    };
    for (const auto& [hour, label] : cases)
        EXPECT_EQ(cron::hourLabel(hour), u(label)) << hour;
}

TEST(CronExpression, FieldMatching)
{
    struct Case {
        const char16_t* field;
        std::vector<std::int64_t> matching;
        std::vector<std::int64_t> notMatching;
    } cases[] = {
        {u"*", {0, 59, -3}, {}},
        {u"*/15", {0, 15, 30, 45}, {1, 14, 59}},
        {u"*/0", {}, {0, 1}},
        {u"*/-5", {}, {0, -5, 5}},
        {u"5-1", {}, {1, 3, 5}},
        {u"1-5", {1, 3, 5}, {0, 6}},
        {u"1-5,10", {10}, {1, 3, 5}},
        {u"-5", {}, {0, 5}},
        {u"*/5,10", {10}, {0, 5}},
        {u"+7", {7}, {0}},
        {u"07", {7}, {}},
        {u"MON", {}, {1}},
        {u"1-5/2", {}, {1, 3}},
        {u"", {}, {0}},
        {u"99999999999999999999", {}, {0}},
    };
    for (const Case& c : cases) {
        for (const std::int64_t v : c.matching)
            EXPECT_TRUE(cron::fieldMatches(u(c.field), v)) << u(c.field).toStdString() << " " << v;
        for (const std::int64_t v : c.notMatching)
            EXPECT_FALSE(cron::fieldMatches(u(c.field), v)) << u(c.field).toStdString() << " " << v;
    }
}

// Weekday values here count 0 as Sunday. When matching, 8 is not Monday, even though the phrase
// for 8 reads Monday.
TEST(CronExpression, DayFieldsFollowCron)
{
    // 7 is Sunday too, alone, in lists and in ranges; "?" is every day in both fields.
    EXPECT_TRUE(cron::weekdayMatches(u"7", 0));
    EXPECT_TRUE(cron::weekdayMatches(u"1,7", 0));
    EXPECT_TRUE(cron::weekdayMatches(u"5-7", 0));
    EXPECT_TRUE(cron::weekdayMatches(u"5-7", 6));
    EXPECT_FALSE(cron::weekdayMatches(u"5-7", 1));
    EXPECT_FALSE(cron::weekdayMatches(u"8", 1));
    EXPECT_TRUE(cron::weekdayMatches(u"?", 3));
    EXPECT_TRUE(cron::dayOfMonthMatches(u"?", 17));

    // Each case combines a day-of-month field and a weekday field with a day number and its
    // weekday value (0 = Sunday), plus the expected result.
    struct Case {
        const char16_t* dayOfMonth;
        const char16_t* weekday;
        int day;
        int weekdayValue;
        bool matches;
    } cases[] = {
        // Both restricted: either one.
        {u"1", u"1", 1, 3, true},
        {u"1", u"1", 9, 1, true},
        {u"1", u"1", 9, 3, false},
        {u"1,15", u"7", 20, 0, true},
        // One unrestricted ("*", "*/n", "?"): both must match.
        {u"*", u"1", 9, 3, false},
        {u"*", u"1", 9, 1, true},
        {u"*/2", u"1", 9, 1, false},
        {u"*/2", u"1", 10, 1, true},
        {u"1", u"?", 1, 4, true},
        {u"1", u"?", 2, 4, false},
        {u"?", u"*/2", 5, 3, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cron::dayMatches(u(c.dayOfMonth), u(c.weekday), c.day, c.weekdayValue), c.matches)
            << u(c.dayOfMonth).toStdString() << " " << u(c.weekday).toStdString() << " " << c.day << " " << c.weekdayValue;
}

TEST(CronExpression, PresetsAreValid)
{
    // ASSERT stops the test here, so the index 5 below is never read from a shorter list.
    ASSERT_EQ(cron::presets.size(), 7u);
    // The sixth preset is the expression the tool starts with.
    EXPECT_EQ(cron::presets[5].expression, cron::initialExpression);
    // A preset that failed to parse would explain to an empty string; its label names the failing
    // preset.
    for (const cron::Preset& preset : cron::presets)
        EXPECT_FALSE(cron::explanation(preset.expression).isEmpty()) << preset.label.toString().toStdString();
}
