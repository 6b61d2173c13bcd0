/*
 * Tests the Pomodoro model against a FixedClock and a FakeScheduler, so time passes only when a
 * test advances it. The model measures time on tick. The second beep and the automatic move to the
 * next period arrive only through scheduler.advance. Each beep calls the callback, which records
 * its moment in milliseconds after start(). The fixture helpers always advance before ticking,
 * because tick measures the time that has already passed.
 */
#include "tools/clock/engine/PomodoroModel.h"

#include "FakeScheduler.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace {

class PomodoroModelTest : public ::testing::Test {
protected:
    FixedClock clock{start(), "Europe/Berlin"};
    FakeScheduler scheduler{clock};
    QList<qint64> beeps;
    // Declared after clock and scheduler, because members are built in declaration order and the
    // model needs both.
    PomodoroModel model{clock, scheduler, [this] { beeps << start().msecsTo(clock.now()); }};

    void tickAfter(qint64 ms)
    {
        scheduler.advance(ms);
        model.tick();
    }
    // Runs the current period to its end and past the automatic move.
    void runOut()
    {
        model.start();
        // remaining() is in seconds; converting to milliseconds makes the tick land exactly on the
        // period's end.
        tickAfter(static_cast<qint64>(model.remaining() * 1000));
        // Covers the 2000 ms delay before the model moves to the next period.
        scheduler.advance(2000);
    }
};

TEST(PomodoroTexts, TimesAndCounts)
{
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{1500, "25:00"}, {1499.6, "25:00"}, {0.01, "00:01"}, {0, "00:00"}, {-1, "00:00"}, {7200, "120:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(formatPomodoroTime(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
    EXPECT_EQ(completedSessionsText(0), QStringLiteral("0 focus sessions completed today"));
    EXPECT_EQ(completedSessionsText(1), QStringLiteral("1 focus session completed today"));
    EXPECT_EQ(sessionTypeFromText(QStringLiteral("Short Break")), SessionType::shortBreak);
    EXPECT_FALSE(sessionTypeFromText(QStringLiteral("short break")).has_value());
}

TEST_F(PomodoroModelTest, AFocusPeriodEndsBeepsCountsAndMovesOn)
{
    EXPECT_EQ(model.remaining(), 1500);
    model.start();
    // After 400 ms the display still reads 25:00 because of rounding up, while progress has
    // already moved.
    tickAfter(400);
    model.pause();
    EXPECT_EQ(formatPomodoroTime(model.remaining()), QStringLiteral("25:00"));
    EXPECT_GT(model.progress(), 0);
    tickAfter(60000);  // paused: nothing moves
    model.start();
    // 400 + 1499600 ms completes the 1500 s focus period; the paused minute is not counted.
    tickAfter(1499600);
    EXPECT_TRUE(model.sessionJustEnded());
    EXPECT_EQ(model.progress(), 1);
    EXPECT_EQ(model.completedFocusSessions(), 1);
    EXPECT_EQ(model.currentCycleCount(), 1);
    EXPECT_EQ(model.session(), SessionType::focus);
    // The move happens exactly 2000 ms after the end, not a millisecond sooner.
    scheduler.advance(1999);
    EXPECT_EQ(model.session(), SessionType::focus);
    scheduler.advance(1);
    EXPECT_EQ(model.session(), SessionType::shortBreak);
    EXPECT_EQ(model.remaining(), 300);
    EXPECT_FALSE(model.isRunning());
    const qint64 end = 400 + 60000 + 1499600;
    // Two beeps: one at the end and one 500 ms later.
    EXPECT_EQ(beeps, (QList<qint64>{end, end + 500}));
}

TEST_F(PomodoroModelTest, TheFourthFocusIsFollowedByALongBreak)
{
    QStringList order;
    // With the default four focus periods per cycle, the fourth focus is followed by the long
    // break, and the ninth period starts a new cycle: 5 completed, cycle count 1.
    for (int i = 0; i < 9; ++i) {
        order << sessionTypeText(model.session());
        runOut();
    }
    EXPECT_EQ(order.join(QLatin1Char(',')),
              QStringLiteral("Focus,Short Break,Focus,Short Break,Focus,Short Break,Focus,Long Break,Focus"));
    EXPECT_EQ(model.completedFocusSessions(), 5);
    EXPECT_EQ(model.currentCycleCount(), 1);
}

TEST_F(PomodoroModelTest, SkipResetAndSettings)
{
    // Skipping moves on without counting a focus period as completed.
    model.skip();
    EXPECT_EQ(model.session(), SessionType::shortBreak);
    model.skip();
    EXPECT_EQ(model.session(), SessionType::focus);
    EXPECT_EQ(model.completedFocusSessions(), 0);

    // Reset right after a period ran out stays on the fresh focus period.
    runOut();
    runOut();
    model.start();
    tickAfter(1500 * 1000);
    // Only 1000 of the 2000 ms pass, so the move is still pending when reset runs; the later 5000
    // ms show it no longer changes the period.
    scheduler.advance(1000);
    model.reset();
    EXPECT_EQ(model.session(), SessionType::focus);
    EXPECT_EQ(model.currentCycleCount(), 0);
    EXPECT_EQ(model.completedFocusSessions(), 2);
    scheduler.advance(5000);
    EXPECT_EQ(model.session(), SessionType::focus);
    EXPECT_EQ(model.remaining(), 1500);

    // Starting an ended period does not end it, or count it, twice.
    model.start();
    tickAfter(1500 * 1000);
    model.start();
    tickAfter(100);
    EXPECT_EQ(model.completedFocusSessions(), 3);

    scheduler.advance(3000);
    model.reset();
    PomodoroSettings longer;
    longer.focusDuration = 50;
    model.start();
    tickAfter(1000);
    // 1 s into the running period, 1499 s remain despite the new 50-minute length.
    model.applySettings(longer);  // running: this period keeps its end
    EXPECT_NEAR(model.remaining(), 1499, 1e-9);
    model.pause();
    model.applySettings(longer);
    // Paused, the new length applies at once: 50 min = 3000 s.
    EXPECT_EQ(model.remaining(), 3000);

    // Fewer sessions per cycle: the next focus period already completes the cycle.
    PomodoroSettings shorter = longer;
    shorter.sessionsBeforeLongBreak = 1;
    model.applySettings(shorter);
    runOut();
    EXPECT_EQ(model.session(), SessionType::longBreak);
}

TEST_F(PomodoroModelTest, LengthsThatOverflowCountAsNothing)
{
    PomodoroSettings huge;
    // A duration this large can't be turned into a usable length, so the session reads as 0
    // seconds and can't start.
    huge.focusDuration = std::numeric_limits<qint64>::max();
    model.applySettings(huge);
    EXPECT_EQ(model.sessionSeconds(), 0);
    EXPECT_EQ(model.progress(), 0);
    model.start();
    EXPECT_FALSE(model.isRunning());
}

}  // namespace
