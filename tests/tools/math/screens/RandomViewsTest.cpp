/*
 * Checks the coin-flip and dice-roller screens against scripted random bytes and failures. flip
 * presses the button and waits until it is enabled again, which is when a toss has landed. names
 * and faceNames collect the screen-reader names that most checks compare. Timing matters here: a
 * toss reads its byte only when it lands, while a roll shows its faces at once and reports rolling
 * for a while after.
 */
#include "tools/math/screens/CoinFlipView.h"
#include "tools/math/screens/DiceRollerView.h"

#include "MathScreenTesting.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/ToolHeader.h"
#include "toolkit/ToneLabel.h"

#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

namespace {

class RandomViewsTest : public MathScreenTest {
protected:
    // Presses "Flip" and waits for the toss to land.
    void flip(CoinFlipView& view)
    {
        click(view.flipButton());
        // The flip button stays disabled while the coin is in the air, so its return marks the
        // landing.
        ASSERT_TRUE(testing_support::waitUntil([&] { return view.flipButton()->isEnabled(); }));
    }
    static QStringList names(const QList<QWidget*>& widgets)
    {
        QStringList out;
        for (const QWidget* widget : widgets)
            out.append(widget->accessibleName());
        return out;
    }
    static QStringList faceNames(const DiceRollerView& view)
    {
        QStringList out;
        for (const DieFace* face : view.faces())
            out.append(face->accessibleName());
        return out;
    }
};

TEST_F(RandomViewsTest, CoinTossesLandAfterTheTurnAndBuildAStreak)
{
    auto view = open<CoinFlipView>(u"Coin Flip"_qs);
    EXPECT_EQ(view->resultLabel()->text(), u"Tap Flip to start"_qs);
    EXPECT_EQ(view->coin()->accessibleName(), u"Coin: not tossed yet"_qs);
    EXPECT_FALSE(view->countsLabel()->isVisible());
    EXPECT_FALSE(view->streakLabel()->isVisible());
    EXPECT_FALSE(view->historyBlock()->isVisible());

    // One byte per toss. The expectations show these three landing Heads, Heads, Tails.
    random.bytes(0x02, 1).bytes(0xFE, 1).bytes(0x81, 1);
    click(view->flipButton());
    // Until the toss lands the button rests and nothing is decided.
    EXPECT_FALSE(view->flipButton()->isEnabled());
    // No byte has been read before the landing, so the result is not yet decided.
    EXPECT_EQ(random.requests, 0);
    EXPECT_EQ(view->resultLabel()->text(), u"Tap Flip to start"_qs);
    ASSERT_TRUE(testing_support::waitUntil([&] { return view->flipButton()->isEnabled(); }));
    EXPECT_EQ(view->resultLabel()->accessibleName(), u"Result: Heads"_qs);
    EXPECT_EQ(view->coin()->accessibleName(), u"Coin: Heads"_qs);
    EXPECT_EQ(view->countsLabel()->text(), u"H:1 T:0"_qs);
    EXPECT_TRUE(view->countsLabel()->isVisible());
    EXPECT_FALSE(view->streakLabel()->isVisible());

    // From the second toss on the coin turns while it is in the air.
    click(view->flipButton());
    EXPECT_TRUE(testing_support::waitUntil([&] { return view->coin()->rotation() > 0; }));
    ASSERT_TRUE(testing_support::waitUntil([&] { return view->flipButton()->isEnabled(); }));
    // The turn is reset once the coin lands.
    EXPECT_EQ(view->coin()->rotation(), 0.0);
    EXPECT_EQ(view->streakLabel()->accessibleName(), u"Streak: 2 heads in a row"_qs);

    flip(*view);
    EXPECT_EQ(view->resultLabel()->text(), u"Tails"_qs);
    // The tails after two heads ends the streak, and the streak label hides.
    EXPECT_FALSE(view->streakLabel()->isVisible());
    EXPECT_EQ(view->countsLabel()->accessibleName(), u"Heads: 2, Tails: 1"_qs);
    EXPECT_TRUE(view->historyBlock()->isVisible());
    // History lists the newest toss first.
    EXPECT_EQ(names(view->historyChips()), (QStringList{u"Tails"_qs, u"Heads"_qs, u"Heads"_qs}));
}

TEST_F(RandomViewsTest, SpaceOnFlipKeepsTheFocusThroughTheToss)
{
    auto view = open<CoinFlipView>(u"Coin Flip"_qs);
    random.bytes(0, 1).bytes(1, 1);
    view->flipButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(view->flipButton(), Qt::Key_Space);
    // While the button rests, the focus must not pass to "Back", where the next Space would leave.
    EXPECT_FALSE(view->header()->backButton()->hasFocus());
    ASSERT_TRUE(testing_support::waitUntil([&] { return view->flipButton()->isEnabled(); }));
    EXPECT_TRUE(view->flipButton()->hasFocus());
    // The second Space goes to whatever holds the focus. A second history entry proves it was the
    // flip button, and a back count of 0 shows Back never fired.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    ASSERT_TRUE(testing_support::waitUntil([&] { return view->model()->history().size() == 2; }));
    EXPECT_EQ(backs, 0);
}

TEST_F(RandomViewsTest, FailedTossAlertsAndKeepsTheLastResult)
{
    auto view = open<CoinFlipView>(u"Coin Flip"_qs);
    // The first toss uses the byte and lands Tails; the second toss meets the scripted failure.
    random.bytes(1, 1).failure();
    flip(*view);
    flip(*view);
    QMessageBox* alert = view->failureAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->windowModality(), Qt::WindowModal);
    EXPECT_EQ(alert->windowTitle(), u"Flip Failed"_qs);
    EXPECT_EQ(alert->text(), u"Could not generate a secure random result. Please try again."_qs);
    // The failed toss keeps the previous result and adds no chip.
    EXPECT_EQ(view->resultLabel()->text(), u"Tails"_qs);
    EXPECT_EQ(view->historyChips().size(), 1);
    click(alert->button(QMessageBox::Ok));
    // Dismissing the alert clears the model's error and enables flipping again.
    EXPECT_FALSE(view->model()->flipError());
    EXPECT_TRUE(view->flipButton()->isEnabled());
}

TEST_F(RandomViewsTest, DiceRollShowsFacesTotalAndHistory)
{
    auto view = open<DiceRollerView>(u"Dice Roller"_qs);
    EXPECT_TRUE(view->placeholder()->isVisible());
    // Index 1 of both pickers is the default: two d6, as the first roll shows.
    EXPECT_EQ(view->countPicker()->selectedIndex(), 1);
    EXPECT_EQ(view->typePicker()->selectedIndex(), 1);
    EXPECT_FALSE(view->historyBlock()->isVisible());

    // Four bytes a die, the plain remainder by the sides plus one.
    random.bytes(3, 4).bytes(10, 4);
    click(view->rollButton());
    // Faces, total and history are set at once, while the model still reports rolling.
    EXPECT_TRUE(view->model()->isRolling());
    EXPECT_EQ(faceNames(*view), (QStringList{u"Die 1 (d6): 4"_qs, u"Die 2 (d6): 5"_qs}));
    EXPECT_FALSE(view->placeholder()->isVisible());
    EXPECT_TRUE(view->totalLabel()->isVisible());
    EXPECT_EQ(view->totalLabel()->accessibleName(), u"Total: 9"_qs);
    EXPECT_EQ(names(view->historyRows()), QStringList{u"2d6: 4 + 5 = 9"_qs});
    EXPECT_TRUE(testing_support::waitUntil([&] { return !view->model()->isRolling(); }));

    // Another kind relabels the faces; another count waits for the next roll.
    click(view->typePicker()->segment(5));
    // Index 5 is d20. The faces keep their values 4 and 5, and only the die label changes.
    EXPECT_EQ(faceNames(*view), (QStringList{u"Die 1 (d20): 4"_qs, u"Die 2 (d20): 5"_qs}));
    click(view->countPicker()->segment(0));
    // The new count takes effect only on the next roll, so two faces remain.
    EXPECT_EQ(view->faces().size(), 2);
    // 19 mod 20 plus 1 is 20.
    random.bytes(19, 4);
    click(view->rollButton());
    EXPECT_EQ(faceNames(*view), QStringList{u"Die 1 (d20): 20"_qs});
    // A single die shows no total, and its history row has no sum. The newest row comes first.
    EXPECT_FALSE(view->totalLabel()->isVisible());
    EXPECT_EQ(names(view->historyRows()), (QStringList{u"1d20: 20"_qs, u"2d6: 4 + 5 = 9"_qs}));
}

TEST_F(RandomViewsTest, ARollWithAFailedDieChangesNothingAndAlerts)
{
    auto view = open<DiceRollerView>(u"Dice Roller"_qs);
    // 0 and 1 give faces 1 and 2, a total of 3.
    random.bytes(0, 4).bytes(1, 4);
    click(view->rollButton());
    click(view->countPicker()->segment(2));
    // The roll reads one good value and then the failure. The whole roll is dropped, so faces,
    // total and history keep the earlier roll.
    random.bytes(2, 4).failure().bytes(4, 4);
    click(view->rollButton());
    QMessageBox* alert = view->failureAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->windowTitle(), u"Roll Failed"_qs);
    EXPECT_EQ(alert->text(), u"Could not generate a secure random result. Please try again."_qs);
    EXPECT_EQ(faceNames(*view), (QStringList{u"Die 1 (d6): 1"_qs, u"Die 2 (d6): 2"_qs}));
    EXPECT_EQ(view->totalLabel()->accessibleName(), u"Total: 3"_qs);
    EXPECT_EQ(view->historyRows().size(), 1);
    click(alert->button(QMessageBox::Ok));
    // Dismissing the alert clears the model's failure flag.
    EXPECT_FALSE(view->model()->rollFailed());
}

}  // namespace
