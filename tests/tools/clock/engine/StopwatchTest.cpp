/*
 * Tests stopwatch formatting and StopwatchModel. The model adds clock time to elapsed only when
 * tick runs while it is running, and it keeps laps newest first. The FixedClock is moved by hand,
 * so elapsed changes only at a tick.
 */
#include "tools/clock/engine/Stopwatch.h"

#include "FakeScheduler.h"
#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <cmath>
#include <limits>

TEST(StopwatchTime, Formats)
{
    // Hundredths are truncated, not rounded (59.999 → 59.99), negatives and NaN show zero, and
    // hours are not capped.
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {-3, "00:00:00.00"},
        {std::nan(""), "00:00:00.00"},
        {0, "00:00:00.00"},
        {3725.5, "01:02:05.50"},
        {360000, "100:00:00.00"},
        {0.57, "00:00:00.56"},  // 0.57 × 100 is just below 57
        {59.999, "00:00:59.99"},
        {std::numeric_limits<double>::infinity(), "1111111111111111:06:40.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatStopwatchTime(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}

TEST(StopwatchModel, LapsCountFromThePreviousLapAndSkipPauses)
{
    FixedClock clock(start(), "Europe/Berlin");
    StopwatchModel model(clock);
    model.toggleRunning();
    clock.advance(1250);
    model.tick();
    model.lap();
    model.lap();  // no tick between: a split of 0
    clock.advance(2000);
    model.tick();
    model.toggleRunning();  // stop at 3.25
    clock.advance(60000);    // the pause counts nowhere
    model.tick();
    EXPECT_DOUBLE_EQ(model.elapsed(), 3.25);
    model.toggleRunning();
    clock.advance(500);
    model.tick();
    EXPECT_DOUBLE_EQ(model.elapsed(), 3.75);
    model.lap();

    // Newest first: index 0 is lap 3. Its split is 3.75 − 1.25 = 2.5, because the paused minute is
    // excluded.
    ASSERT_EQ(model.laps().size(), 3);
    EXPECT_EQ(model.laps()[0].number, 3);
    EXPECT_DOUBLE_EQ(model.laps()[0].split, 2.5);
    EXPECT_DOUBLE_EQ(model.laps()[0].cumulative, 3.75);
    EXPECT_DOUBLE_EQ(model.laps()[1].split, 0);
    EXPECT_EQ(model.laps()[2].number, 1);
    EXPECT_DOUBLE_EQ(model.laps()[2].split, 1.25);
    EXPECT_EQ(model.lapsText(), QStringLiteral("Lap 3: 00:00:02.50\nLap 2: 00:00:00.00\nLap 1: 00:00:01.25"));

    model.toggleRunning();
    // The stopwatch is stopped before it is reset.
    model.reset();
    EXPECT_TRUE(model.laps().isEmpty());
    EXPECT_EQ(model.elapsed(), 0);
    EXPECT_FALSE(model.isRunning());
    model.toggleRunning();
    clock.advance(400);
    model.tick();
    model.lap();
    // Lap numbering restarts at 1 after a reset.
    EXPECT_EQ(model.laps()[0].number, 1);
    EXPECT_DOUBLE_EQ(model.laps()[0].split, 0.4);
}

TEST(StopwatchModel, StopBeforeTheFirstTickStaysAtZero)
{
    FixedClock clock(start(), "Europe/Berlin");
    StopwatchModel model(clock);
    model.toggleRunning();
    clock.advance(5);
    model.toggleRunning();
    // No tick came while it ran, so the 5 ms never reach elapsed.
    EXPECT_EQ(model.elapsed(), 0);
    EXPECT_FALSE(model.isRunning());
    model.tick();  // a stopped stopwatch ignores ticks
    EXPECT_EQ(model.elapsed(), 0);
}
