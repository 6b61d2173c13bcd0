/*
 * Tests the countdown timer: parsing of the hour, minute and second fields, the countdown and
 * preset texts, and TimerModel's idle, running, paused and finished states. As in the other clock
 * tests, FixedClock and FakeScheduler keep time still until a test advances it. Beeps are recorded
 * in milliseconds after start().
 */
#include "tools/clock/engine/Countdown.h"
#include "tools/clock/engine/TimerModel.h"

#include "FakeScheduler.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <cmath>

namespace {

TEST(TimerFields, EnteredTotal)
{
    // Fields are summed with no per-field limit: 1 h, 90 min and 75 s give 3600 + 5400 + 75 =
    // 9075. A leading plus is read but a leading space is not, and blank or non-numeric fields
    // count as 0. A negative field subtracts (−60 + 30 = −30), and any overflow makes the whole
    // total 0.
    const struct {
        const char *h, *m, *s;
        qint64 total;
    } cases[] = {
        {"0", "5", "0", 300},
        {"1", "90", "75", 9075},
        {"", "", "", 0},
        {"abc", "-", "1.5", 0},
        {"+7", "", " 5", 25200},
        {"0", "-1", "30", -30},
        {"9223372036854775807", "0", "0", 0},   // hours × 3600 overflows
        {"0", "0", "9223372036854775807", 0},   // its milliseconds overflow
        {"0", "0", "9223372036854775808", 0},   // not a 64-bit integer at all
        {"2562047788015", "0", "0", 9223372036854000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(enteredTimerSeconds(QString::fromLatin1(c.h), QString::fromLatin1(c.m), QString::fromLatin1(c.s)), c.total)
            << c.h << " " << c.m << " " << c.s;
}

TEST(TimerFields, NegativeIntegersBecomeZeroAndAnythingElseStays)
{
    // Only a negative integer that parses becomes "0"; "-0", text, a lone minus, decimals and
    // negatives too large to parse stay as typed.
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {{"-3", "0"}, {"-0", "-0"}, {"abc", "abc"}, {"-", "-"}, {"1.5", "1.5"}, {"+7", "+7"}, {"", ""},
                 {"-99999999999999999999", "-99999999999999999999"}};
    for (const auto& c : cases)
        EXPECT_EQ(checkedTimerField(QString::fromLatin1(c.typed)), QString::fromLatin1(c.kept)) << c.typed;
}

TEST(TimerFields, CountdownText)
{
    // Rounds up to whole seconds: 299.001 → 00:05:00, 0.2 → 00:00:01, 192.4 → 00:03:13; hours are
    // not capped.
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{300, "00:05:00"}, {299.001, "00:05:00"}, {0.2, "00:00:01"}, {0, "00:00:00"}, {-4, "00:00:00"},
                 {std::nan(""), "00:00:00"}, {192.4, "00:03:13"}, {9075, "02:31:15"}, {360000, "100:00:00"},
                 {1e300, "2562047788015215:30:07"}};
    for (const auto& c : cases)
        EXPECT_EQ(formatCountdownTime(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}

TEST(TimerPresets, DurationsMinutesAndFields)
{
    QStringList texts;
    for (const TimerPreset& preset : defaultTimerPresets())
        texts << preset.label + QLatin1Char('=') + presetDurationText(preset.seconds);
    // Preset texts drop leftover seconds (90 s is "1m") and show hours once there is a whole hour.
    EXPECT_EQ(texts.join(QLatin1Char(',')), QStringLiteral("1 min=1m,5 min=5m,10 min=10m,15 min=15m,25 min=25m"));
    EXPECT_EQ(presetDurationText(90), QStringLiteral("1m"));
    EXPECT_EQ(presetDurationText(3600), QStringLiteral("1h 0m"));
    EXPECT_EQ(presetDurationText(5400), QStringLiteral("1h 30m"));

    // Minutes are read: "+7" gives 420 s.
    EXPECT_EQ(presetSecondsFor(QStringLiteral("+7")), 420);
    EXPECT_EQ(presetSecondsFor(QStringLiteral("-5")), -300);  // reads; adding refuses it
    for (const char* refused : {"", "abc", "1.5", " 5", "+", "153722867280912931"})
        EXPECT_FALSE(presetSecondsFor(QString::fromLatin1(refused)).has_value()) << refused;

    // 3720 s is 1 h 2 min 0 s, so the joined fields read "1", "2", "0".
    const TimerFields fields = fieldsForPreset(3720);
    EXPECT_EQ(fields.hours + fields.minutes + fields.seconds, QStringLiteral("120"));
}

class TimerModelTest : public ::testing::Test {
protected:
    FixedClock clock{start(), "Europe/Berlin"};
    FakeScheduler scheduler{clock};
    QList<qint64> beeps;  // milliseconds after the start
    TimerModel model{clock, scheduler, [this] { beeps << start().msecsTo(clock.now()); }};

    void tickAfter(qint64 ms)
    {
        scheduler.advance(ms);
        model.tick();
    }
};

TEST_F(TimerModelTest, CountsDownAndBeepsThreeTimes)
{
    EXPECT_EQ(model.mode(), TimerModel::Mode::idle);
    model.start(2);
    EXPECT_EQ(model.mode(), TimerModel::Mode::running);
    tickAfter(50);
    // 1.95 s left rounds up to 00:00:02.
    EXPECT_EQ(formatCountdownTime(model.remaining()), QStringLiteral("00:00:02"));
    tickAfter(1000);
    EXPECT_EQ(formatCountdownTime(model.remaining()), QStringLiteral("00:00:01"));
    EXPECT_TRUE(beeps.isEmpty());
    // 50 + 1000 + 950 = 2000 ms, the full two seconds.
    tickAfter(950);
    EXPECT_EQ(model.mode(), TimerModel::Mode::finished);
    EXPECT_EQ(model.remaining(), 0);
    scheduler.advance(5000);
    // Three beeps, 500 ms apart, starting at the end.
    EXPECT_EQ(beeps, (QList<qint64>{2000, 2500, 3000}));
    model.tick();  // a finished countdown stays finished and silent
    EXPECT_EQ(beeps.size(), 3);
}

TEST_F(TimerModelTest, PauseResumeAndLateTicks)
{
    model.start(300);
    // 300 − 107.6 = 192.4 s left.
    tickAfter(107600);
    EXPECT_DOUBLE_EQ(model.remaining(), 192.4);
    model.pause();
    EXPECT_EQ(model.mode(), TimerModel::Mode::paused);
    tickAfter(60000);
    EXPECT_EQ(formatCountdownTime(model.remaining()), QStringLiteral("00:03:13"));
    model.resume();
    tickAfter(100000);
    // The paused minute is skipped: 192.4 − 100 = 92.4.
    EXPECT_NEAR(model.remaining(), 92.4, 1e-9);
    // Ticks that never came: the countdown ends on the next one.
    tickAfter(10 * 60000);
    EXPECT_EQ(model.mode(), TimerModel::Mode::finished);
    // The scheduler hasn't run past the end yet, so only the first beep has sounded.
    EXPECT_EQ(beeps.size(), 1);

    model.start(10);
    // A reset from running returns to idle, and later ticks don't move it.
    model.reset();
    EXPECT_EQ(model.mode(), TimerModel::Mode::idle);
    tickAfter(20000);
    EXPECT_EQ(model.mode(), TimerModel::Mode::idle);
}

TEST_F(TimerModelTest, TotalsTheClockCannotHoldNeverStart)
{
    EXPECT_FALSE(model.canStart(0));
    EXPECT_FALSE(model.canStart(-5));
    EXPECT_TRUE(model.canStart(100000000000));  // 3000 years on
    // The total's milliseconds and the moment it would end are separate limits, and this total
    // fails the second.
    EXPECT_FALSE(model.canStart(9223372036854000));  // its milliseconds fit, its end does not
    // Puts now 10 s before the largest millisecond value, so even 60 s would run past it.
    clock.setNow(QDateTime::fromMSecsSinceEpoch(std::numeric_limits<qint64>::max() - 10000, Qt::UTC));
    EXPECT_FALSE(model.canStart(60));
    model.start(60);
    EXPECT_EQ(model.mode(), TimerModel::Mode::idle);
}

}  // namespace
