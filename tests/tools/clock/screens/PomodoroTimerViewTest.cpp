/*
 * Runs the Pomodoro Timer screen on a fake scheduler that moves the fixture's fixed clock. It
 * checks the session badges, dial, cycle dots and completed count as focus periods run out, are
 * skipped or are reset. Each advance moves the scheduler and then calls the view's tick, standing
 * in for the view's own timer. The model's beep is replaced with a counter. The settings sheet is
 * opened, edited, and then cancelled, applied or dismissed with Escape.
 */
#include "tools/clock/screens/PomodoroTimerView.h"

#include "../engine/FakeScheduler.h"
#include "ClockScreenTesting.h"
#include "tools/clock/screens/Tween.h"
#include "toolkit/SymbolButton.h"

#include <QLabel>
#include <QSpinBox>

namespace {

class PomodoroTimerViewTest : public ClockScreenTest {
protected:
    PomodoroTimerViewTest()
    {
        // The scheduler and the beep are handed to the model before the view is presented, so
        // nothing runs on real time or plays real sound.
        view.model().setScheduler(scheduler);
        view.model().setBeep([this] { ++beeps; });
        present(view);
    }
    // Moves time forward and then redraws, as one timer tick would.
    void advance(qint64 ms)
    {
        scheduler.advance(ms);
        view.tick();
    }
    QString activeBadge() const
    {
        // Gives the spoken name of the first active badge, or an empty string when no badge is
        // active.
        for (SessionBadge* badge : view.badges())
            if (badge->isActive())
                return badge->accessibleName();
        return {};
    }

    FakeScheduler scheduler{clock};
    int beeps = 0;
    PomodoroTimerView view{context(QStringLiteral("Pomodoro Timer"))};
};

TEST_F(PomodoroTimerViewTest, AFocusPeriodRunsOutAndTheBreakFollows)
{
    EXPECT_EQ(activeBadge(), QStringLiteral("Focus, current"));
    EXPECT_EQ(view.dial()->accessibleName(), QStringLiteral("Focus: 25:00 left"));
    EXPECT_EQ(view.dots()->accessibleName(), QStringLiteral("Cycle: 0 of 4"));
    EXPECT_EQ(view.completedLabel()->text(), QStringLiteral("0 focus sessions completed today"));

    view.mainButton()->click();
    EXPECT_TRUE(view.isTicking());
    EXPECT_EQ(view.mainButton()->text(), QStringLiteral("Pause"));
    advance(400);
    view.mainButton()->click();
    EXPECT_EQ(view.mainButton()->text(), QStringLiteral("Resume"));
    // 400 ms in, 24:59.6 remain and the dial still reads 25:00, so the remaining time is rounded
    // up.
    EXPECT_EQ(view.dial()->time(), QStringLiteral("25:00"));
    view.mainButton()->click();
    // 400 + 1,499,600 = 1,500,000 ms, exactly the 25-minute focus period.
    advance(1499600);
    EXPECT_FALSE(view.isTicking());
    EXPECT_EQ(view.dial()->time(), QStringLiteral("00:00"));
    EXPECT_EQ(view.dial()->progress(), 1);
    EXPECT_EQ(view.dots()->accessibleName(), QStringLiteral("Cycle: 1 of 4"));
    EXPECT_EQ(view.completedLabel()->text(), QStringLiteral("1 focus session completed today"));
    // Two further seconds on the scheduler alone bring two beeps before the short break becomes
    // current.
    scheduler.advance(2000);
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(activeBadge(), QStringLiteral("Short Break, current"));
    EXPECT_EQ(view.dial()->accessibleName(), QStringLiteral("Short Break: 05:00 left"));
    EXPECT_EQ(view.mainButton()->text(), QStringLiteral("Start"));

    // Skip moves from the break to focus; a second skip and then reset return to focus with the
    // cycle cleared, while the day's completed count is kept.
    view.skipButton()->click();
    EXPECT_EQ(activeBadge(), QStringLiteral("Focus, current"));
    view.skipButton()->click();
    view.resetButton()->click();
    EXPECT_EQ(activeBadge(), QStringLiteral("Focus, current"));
    EXPECT_EQ(view.dots()->accessibleName(), QStringLiteral("Cycle: 0 of 4"));
    EXPECT_EQ(view.completedLabel()->text(), QStringLiteral("1 focus session completed today"));
}

TEST_F(PomodoroTimerViewTest, TheArcSweepsToEachTickOverATenthOfASecond)
{
    Tween* arc = view.dial()->arc();
    view.mainButton()->click();
    advance(60000);
    // One minute out of 25 is 0.04.
    EXPECT_NEAR(view.dial()->progress(), 0.04, 1e-9);
    EXPECT_TRUE(arc->isRunning());
    moveTween(arc, 50);
    // Halfway through the 100 ms sweep, the arc stands halfway from 0 to 0.04.
    EXPECT_NEAR(arc->value(), 0.02, 1e-9);
    settleTween(arc);
    EXPECT_EQ(arc->value(), view.dial()->progress());

    // The next tick sweeps on from where the arc stands.
    advance(60000);
    moveTween(arc, 50);
    // The second tick sweeps from 0.04 toward 0.08, so halfway is 0.06.
    EXPECT_NEAR(arc->value(), 0.06, 1e-9);

    // Skipping to a break runs the arc back to empty; leaving the screen ends the sweep there.
    view.skipButton()->click();
    EXPECT_TRUE(arc->isRunning());
    view.hide();
    EXPECT_FALSE(arc->isRunning());
    EXPECT_EQ(arc->value(), 0);
    EXPECT_FALSE(view.isTicking());
}

TEST_F(PomodoroTimerViewTest, SettingsAppliedOrCancelled)
{
    view.settingsButton()->click();
    PomodoroSettingsSheet* sheet = view.settingsSheet();
    ASSERT_NE(sheet, nullptr);
    sheet->focusRow()->field()->setValue(50);
    sheet->sessionsRow()->field()->selectAll();
    type(sheet->sessionsRow()->field(), QStringLiteral("99"));
    EXPECT_EQ(sheet->sessionsRow()->value(), 9);  // the digit that would leave the range is refused
    // Cancel discards both edits: the dial and the model keep 25 minutes.
    sheet->cancelButton()->click();
    testing_support::drainEvents();
    EXPECT_EQ(view.settingsSheet(), nullptr);
    EXPECT_EQ(view.dial()->time(), QStringLiteral("25:00"));
    EXPECT_EQ(view.model().settings().focusDuration, 25);

    view.settingsButton()->click();
    sheet = view.settingsSheet();
    EXPECT_EQ(sheet->focusRow()->value(), 25);
    sheet->focusRow()->field()->setValue(50);
    sheet->sessionsRow()->field()->setValue(2);
    sheet->applyButton()->click();
    testing_support::drainEvents();
    EXPECT_EQ(view.settingsSheet(), nullptr);
    // Once applied, the 50-minute focus and the two-session cycle show at once.
    EXPECT_EQ(view.dial()->time(), QStringLiteral("50:00"));
    EXPECT_EQ(view.dots()->accessibleName(), QStringLiteral("Cycle: 0 of 2"));

    view.settingsButton()->click();
    // Escape closes the sheet as well.
    QTest::keyClick(view.settingsSheet(), Qt::Key_Escape);
    testing_support::drainEvents();
    EXPECT_EQ(view.settingsSheet(), nullptr);
}

}  // namespace
