/*
 * Drives the Timer screen on a fake scheduler over the fixture's fixed clock. It covers the typed
 * hour, minute and second fields; start, pause, resume, finish and reset; the fade of the finished
 * caption; scrolling; the preset chips; and the preset editor sheet. Each advance moves the
 * scheduler and then calls the view's tick. The model's beep logs how many milliseconds after the
 * fixture's start each beep came, so the beep pattern can be checked against exact times. Presets
 * are pressed by mouse, keys and a screen reader's action, and the editor's additions and
 * deletions are read back from the view's chips.
 */
#include "tools/clock/screens/TimerToolView.h"

#include "../engine/FakeScheduler.h"
#include "ClockScreenTesting.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/SymbolButton.h"
#include "tools/clock/screens/ClockParts.h"
#include "tools/clock/screens/PresetEditorSheet.h"
#include "tools/clock/screens/TimeInputField.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

namespace {

class TimerToolViewTest : public ClockScreenTest {
protected:
    TimerToolViewTest()
    {
        view.model().setScheduler(scheduler);
        // Each beep is logged as milliseconds since the fixture's start time, so the gaps between
        // beeps can be compared.
        view.model().setBeep([this] { beeps << start().msecsTo(clock.now()); });
        present(view);
    }
    // Moves time forward and then redraws, as one timer tick would.
    void advance(qint64 ms)
    {
        scheduler.advance(ms);
        view.tick();
    }
    // Replaces a field's whole text by selecting it and typing, as a user would.
    static void retype(TimeInputField* field, const QString& text)
    {
        field->field()->selectAll();
        ::type(field->field(), text);
    }

    FakeScheduler scheduler{clock};
    QList<qint64> beeps;
    TimerToolView view{context(QStringLiteral("Timer"))};
};

TEST_F(TimerToolViewTest, TypedFieldsAreCheckedAndTotalled)
{
    EXPECT_EQ(spoken(view.display()), QStringLiteral("Time left: 00:05:00"));
    EXPECT_TRUE(view.actionButton()->isEnabled());
    retype(view.minutesField(), QStringLiteral("-3"));
    // A negative minute count is turned into 0, which leaves a zero total that cannot be started.
    EXPECT_EQ(view.minutesField()->text(), QStringLiteral("0"));
    EXPECT_EQ(view.display()->text(), QStringLiteral("00:00:00"));
    EXPECT_FALSE(view.actionButton()->isEnabled());
    retype(view.hoursField(), QStringLiteral("1"));
    retype(view.minutesField(), QStringLiteral("90"));
    retype(view.secondsField(), QStringLiteral("75"));
    // 1 h + 90 min + 75 s = 1:00:00 + 1:30:00 + 0:01:15 = 2:31:15, so field values over 59 carry
    // into the total.
    EXPECT_EQ(view.display()->text(), QStringLiteral("02:31:15"));
    retype(view.secondsField(), QStringLiteral("1.5"));
    // A fractional second count keeps its text but adds nothing, so the total drops to 2:30:00.
    EXPECT_EQ(view.secondsField()->text(), QStringLiteral("1.5"));
    EXPECT_EQ(view.display()->text(), QStringLiteral("02:30:00"));
    retype(view.hoursField(), QStringLiteral("9999999999999999"));
    // An hour count this large disables Start.
    EXPECT_FALSE(view.actionButton()->isEnabled());
}

TEST_F(TimerToolViewTest, StartPauseResumeFinishAndReset)
{
    retype(view.minutesField(), QStringLiteral("0"));
    retype(view.secondsField(), QStringLiteral("3"));
    view.actionButton()->click();
    EXPECT_TRUE(view.isTicking());
    EXPECT_EQ(view.actionButton()->text(), QStringLiteral("Pause"));
    EXPECT_FALSE(view.inputRow()->isVisible());
    for (QPushButton* chip : view.presetChips())
        EXPECT_FALSE(chip->isEnabled());
    advance(1200);
    // With 1.8 s left the display shows 00:00:02, so the time left is rounded up.
    EXPECT_EQ(view.display()->text(), QStringLiteral("00:00:02"));
    view.actionButton()->click();
    EXPECT_EQ(view.actionButton()->text(), QStringLiteral("Resume"));
    // While paused, 30 s pass with no change to the display.
    advance(30000);
    EXPECT_EQ(view.display()->text(), QStringLiteral("00:00:02"));

    // A preset while paused rewrites the hidden fields only.
    view.presetChips()[1]->click();
    EXPECT_EQ(view.minutesField()->text(), QStringLiteral("5"));
    EXPECT_EQ(view.display()->text(), QStringLiteral("00:00:02"));

    view.actionButton()->click();
    const qint64 resumedAt = start().msecsTo(clock.now());
    advance(1000);
    // 0.8 s left shows as one second.
    EXPECT_EQ(view.display()->text(), QStringLiteral("00:00:01"));
    // 1.8 s after resuming, the timer finishes and the display returns to the fields' total, now
    // the preset's five minutes.
    advance(800);
    EXPECT_FALSE(view.isTicking());
    EXPECT_TRUE(view.timesUpLabel()->isVisible());
    EXPECT_TRUE(view.inputRow()->isVisible());
    EXPECT_EQ(view.actionButton()->text(), QStringLiteral("Start"));
    EXPECT_EQ(view.display()->text(), QStringLiteral("00:05:00"));
    scheduler.advance(2000);
    const qint64 end = resumedAt + 1800;
    // Three beeps come half a second apart, the first at the moment the timer finishes.
    EXPECT_EQ(beeps, (QList<qint64>{end, end + 500, end + 1000}));

    view.resetButton()->click();
    // The caption hides only once the fade-out settles.
    settleTween(view.finishedFade());
    EXPECT_FALSE(view.timesUpLabel()->isVisible());
    EXPECT_EQ(view.minutesField()->text(), QStringLiteral("5"));

    // Reset while running returns to the entered total.
    view.actionButton()->click();
    advance(4000);
    view.resetButton()->click();
    EXPECT_FALSE(view.isTicking());
    EXPECT_EQ(view.display()->text(), QStringLiteral("00:05:00"));
    EXPECT_TRUE(view.inputRow()->isVisible());
}

TEST_F(TimerToolViewTest, TheFinishedLookFadesInAndOut)
{
    Tween* fade = view.finishedFade();
    retype(view.minutesField(), QStringLiteral("0"));
    retype(view.secondsField(), QStringLiteral("1"));
    view.actionButton()->click();
    advance(1000);
    // Finished: the caption is there at once, its colour on the way in.
    EXPECT_TRUE(view.timesUpLabel()->isVisible());
    EXPECT_TRUE(fade->isRunning());
    // The fade-in starts from 0.
    EXPECT_EQ(fade->value(), 0);
    moveTween(fade, 150);
    // At 150 ms the fade stands between 0.3 and 0.7.
    EXPECT_GT(fade->value(), 0.3);
    EXPECT_LT(fade->value(), 0.7);
    settleTween(fade);
    EXPECT_FALSE(fade->isRunning());
    EXPECT_EQ(fade->value(), 1);
    // Once settled, the caption's text colour is fully opaque.
    EXPECT_EQ(view.timesUpLabel()->palette().color(QPalette::WindowText).alphaF(), 1);

    // Reset fades it out; the caption leaves only when it is gone.
    view.resetButton()->click();
    moveTween(fade, 150);
    EXPECT_TRUE(view.timesUpLabel()->isVisible());
    settleTween(fade);
    EXPECT_EQ(fade->value(), 0);
    EXPECT_FALSE(view.timesUpLabel()->isVisible());

    // Leaving the screen mid-fade ends the fade where it was going.
    view.actionButton()->click();
    advance(1000);
    moveTween(fade, 100);
    view.hide();
    EXPECT_FALSE(fade->isRunning());
    // Hidden partway through the fade-in, the fade jumps to its end value of 1 and stops.
    EXPECT_EQ(fade->value(), 1);
    // Changes made while away take effect at once.
    view.resetButton()->click();
    EXPECT_FALSE(fade->isRunning());
    EXPECT_FALSE(view.timesUpLabel()->isVisible());
}

TEST_F(TimerToolViewTest, ScrollBarOnlyWhenTheContentDoesNotFit)
{
    // At the default size nothing scrolls; shrunk to 560 × 260, only the vertical bar appears.
    EXPECT_EQ(scrollBarsShown(&view), std::make_pair(false, false));
    view.setMinimumSize(0, 0);
    view.resize(560, 260);
    testing_support::drainEvents();
    EXPECT_EQ(scrollBarsShown(&view), std::make_pair(true, false));
}

TEST_F(TimerToolViewTest, APresetActsOnEveryWayOfPressingIt)
{
    enum class Way { click, space, returnKey, enter, screenReader };
    struct Case {
        const char* name;
        Way way;
        int chip;
        const char* minutes;  // each differs from the case before, so a press that did nothing shows
    };
    // Chips 0 to 4 set 1, 5, 10, 15 and 25 minutes, ordered so that each case's minutes differ
    // from the case before.
    const Case cases[] = {
        {"click", Way::click, 0, "1"},
        {"Return", Way::returnKey, 2, "10"},
        {"Enter", Way::enter, 3, "15"},
        {"Space", Way::space, 1, "5"},
        {"screen reader's press", Way::screenReader, 4, "25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPushButton* chip = view.presetChips()[c.chip];
        // The key presses go to the focused chip, so each chip takes focus first.
        chip->setFocus(Qt::TabFocusReason);
        switch (c.way) {
        case Way::click: QTest::mouseClick(chip, Qt::LeftButton); break;
        case Way::space: QTest::keyClick(chip, Qt::Key_Space); break;
        case Way::returnKey: QTest::keyClick(chip, Qt::Key_Return); break;
        // The keypad's Enter key arrives with the keypad modifier.
        case Way::enter: QTest::keyClick(chip, Qt::Key_Enter, Qt::KeypadModifier); break;
        case Way::screenReader: {
            // The press shows the button down for a moment before it clicks.
            QSignalSpy clicked(chip, &QAbstractButton::clicked);
            QAccessible::queryAccessibleInterface(chip)->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
            // The accessible press clicks only after a short delay, so the test waits for the
            // clicked signal before reading the fields.
            EXPECT_TRUE(testing_support::waitUntil([&] { return !clicked.isEmpty(); }));
            break;
        }
        }
        EXPECT_EQ(view.minutesField()->text(), QLatin1String(c.minutes));
        // Each preset also sets the hours back to 0.
        EXPECT_EQ(view.hoursField()->text(), QStringLiteral("0"));
    }
}

TEST_F(TimerToolViewTest, PresetsAddedAndDeleted)
{
    view.editPresetsButton()->click();
    PresetEditorSheet* sheet = view.presetEditor();
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->rows().size(), 5);
    // The fifth default preset is 25 minutes, spoken with its label and its short form.
    EXPECT_EQ(sheet->rows()[4]->accessibleName(), QStringLiteral("25 min, 25m"));

    EXPECT_FALSE(sheet->addButton()->isEnabled());
    type(sheet->labelField(), QStringLiteral("Tea"));
    // Letters, a fraction, a leading space, a bare sign and an oversized number each keep Add
    // disabled.
    for (const char* refused : {"abc", "1.5", " 5", "+", "999999999999999999"}) {
        sheet->minutesField()->setText(QString::fromLatin1(refused));
        EXPECT_FALSE(sheet->addButton()->isEnabled()) << refused;
    }
    sheet->minutesField()->setText(QStringLiteral("-5"));
    // Add enables for -5, yet clicking it adds no preset and leaves the label filled in.
    EXPECT_TRUE(sheet->addButton()->isEnabled());
    sheet->addButton()->click();
    EXPECT_EQ(view.presets().size(), 5);
    EXPECT_EQ(sheet->labelField()->text(), QStringLiteral("Tea"));

    sheet->minutesField()->setText(QStringLiteral("90"));
    sheet->addButton()->click();
    EXPECT_TRUE(sheet->labelField()->text().isEmpty());
    // 90 minutes reads as 1h 30m, and adding a preset clears the label field.
    EXPECT_EQ(sheet->rows().last()->accessibleName(), QStringLiteral("Tea, 1h 30m"));
    ASSERT_EQ(view.presetChips().size(), 6);
    EXPECT_EQ(view.presetChips().last()->text(), QStringLiteral("Tea"));

    // Deleting index 0 six times removes the five defaults and Tea.
    for (int i = 0; i < 6; ++i)
        sheet->deletePreset(0);
    EXPECT_TRUE(view.presetChips().isEmpty());
    sheet->doneButton()->click();
    testing_support::drainEvents();
    EXPECT_EQ(view.presetEditor(), nullptr);

    view.editPresetsButton()->click();
    ASSERT_NE(view.presetEditor(), nullptr);
    // The deletions last: the reopened editor has no rows.
    EXPECT_TRUE(view.presetEditor()->rows().isEmpty());
    QTest::keyClick(view.presetEditor(), Qt::Key_Escape);
    testing_support::drainEvents();
    EXPECT_EQ(view.presetEditor(), nullptr);
}

}  // namespace
