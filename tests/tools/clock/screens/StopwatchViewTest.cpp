/*
 * Exercises the Stopwatch screen by moving the fixture's fixed clock directly and calling the
 * view's tick. It then reads the display's spoken text, the button captions and visibility, the
 * lap rows and the pasteboard. Further cases check that hiding the screen stops it and that each
 * clock route builds a screen named after its route.
 */
#include "tools/clock/screens/StopwatchView.h"

#include "ClockScreenTesting.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/ToolHeader.h"
#include "tools/clock/screens/ClockParts.h"
#include "tools/clock/screens/ClockRoutes.h"

namespace {

class StopwatchViewTest : public ClockScreenTest {
protected:
    // Moves the clock and then redraws, as one timer tick would.
    void advance(qint64 ms)
    {
        clock.advance(ms);
        view.tick();
    }
    StopwatchView view{context(QStringLiteral("Stopwatch"))};
};

TEST_F(StopwatchViewTest, StartLapStopResumeResetAndCopyAll)
{
    present(view);
    EXPECT_EQ(spoken(view.display()), QStringLiteral("Elapsed time: 00:00:00.00"));
    EXPECT_EQ(view.mainButton()->text(), QStringLiteral("Start"));
    EXPECT_FALSE(view.lapButton()->isVisible());
    EXPECT_FALSE(view.resetButton()->isVisible());
    EXPECT_FALSE(view.lapsSection()->isVisible());

    view.mainButton()->click();
    EXPECT_TRUE(view.isTicking());
    EXPECT_EQ(view.mainButton()->text(), QStringLiteral("Stop"));
    advance(1230);
    view.lapButton()->click();
    advance(770);
    view.lapButton()->click();
    advance(3001);
    view.lapButton()->click();
    // 1230 + 770 + 3001 = 5001 ms shows as 05.00, so the hundredths are cut off rather than
    // rounded.
    EXPECT_EQ(spoken(view.display()), QStringLiteral("Elapsed time: 00:00:05.00"));
    ASSERT_EQ(view.lapRows().size(), 3);
    // Rows run newest first; lap 3's split of 3001 ms shows as 03.00.
    EXPECT_EQ(view.lapRows().first()->accessibleName(), QStringLiteral("Lap 3: split 00:00:03.00, total 00:00:05.00"));
    EXPECT_EQ(view.lapRows().last()->accessibleName(), QStringLiteral("Lap 1: split 00:00:01.23, total 00:00:01.23"));

    view.copyAllButton()->click();
    // The copy lists only each lap's split, newest first.
    EXPECT_EQ(pasteboard.string(), QStringLiteral("Lap 3: 00:00:03.00\nLap 2: 00:00:00.77\nLap 1: 00:00:01.23"));
    EXPECT_EQ(view.copyAllButton()->text(), QStringLiteral("Copied"));

    view.mainButton()->click();
    EXPECT_FALSE(view.isTicking());
    EXPECT_EQ(view.mainButton()->text(), QStringLiteral("Resume"));
    EXPECT_TRUE(view.resetButton()->isVisible());
    EXPECT_FALSE(view.lapButton()->isVisible());
    // The minute that passes while stopped is not counted: resuming and adding 500 ms to 5001 ms
    // shows 05.50.
    clock.advance(60000);
    view.mainButton()->click();
    advance(500);
    EXPECT_EQ(view.display()->text(), QStringLiteral("00:00:05.50"));

    view.mainButton()->click();
    view.resetButton()->click();
    EXPECT_EQ(view.mainButton()->text(), QStringLiteral("Start"));
    EXPECT_FALSE(view.lapsSection()->isVisible());
    EXPECT_EQ(view.display()->text(), QStringLiteral("00:00:00.00"));

    view.header()->backButton()->click();
    // The back button runs the context's callback, which the fixture counts.
    EXPECT_EQ(backs, 1);
}

TEST_F(StopwatchViewTest, LeavingTheScreenStopsTheTimer)
{
    present(view);
    view.mainButton()->click();
    EXPECT_TRUE(view.isTicking());
    view.hide();
    EXPECT_FALSE(view.isTicking());
}

TEST_F(StopwatchViewTest, EveryRouteOpensItsOwnTool)
{
    for (const ToolRoute& route : clockRoutes()) {
        // An empty back callback is enough here, because only the screen's name is read.
        std::unique_ptr<QWidget> screen(route.make(toolContext(route.name, {}, &services)));
        EXPECT_EQ(screen->accessibleName(), route.name);
    }
}

}  // namespace
