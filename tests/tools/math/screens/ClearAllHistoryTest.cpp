/*
 * Checks the app-wide "clear all tool history" notification against the calculator, coin flip and
 * dice roller screens. openWithHistories gives each screen exactly one history entry plus
 * something on show, with the random source scripted, and clearAll posts the notification through
 * the fixture's center. The tests check that only the histories are cleared, that a second post
 * does no harm, and that a screen stops responding once its back button is pressed. The last test
 * checks that every math route builds a ToolScreen named after its tool.
 */
#include "tools/math/screens/BasicCalculatorView.h"
#include "tools/math/screens/CoinFlipView.h"
#include "tools/math/screens/DiceRollerView.h"
#include "tools/math/screens/MathRoutes.h"

#include "MathScreenTesting.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/ToolHeader.h"
#include "tools/math/engine/CalculatorModel.h"
#include "tools/math/screens/CalcButton.h"
#include "tools/math/screens/ShrinkingLabel.h"
#include "toolkit/ToneLabel.h"

#include <QPushButton>

namespace {

class ClearAllHistoryTest : public MathScreenTest {
protected:
    // A calculator, a coin and dice, each with a history and something on show.
    struct Screens {
        std::unique_ptr<BasicCalculatorView> calculator;
        std::unique_ptr<CoinFlipView> coin;
        std::unique_ptr<DiceRollerView> dice;
    };
    Screens openWithHistories()
    {
        Screens s{open<BasicCalculatorView>(u"Calculator"_qs), open<CoinFlipView>(u"Coin Flip"_qs),
                  open<DiceRollerView>(u"Dice Roller"_qs)};
        // 6 × 7 = records one entry, 42. The "+ 1" that follows leaves a pending sum, 42 + 1, with
        // 1 on the display.
        for (const QString& key : QStringList{u"6"_qs, u"\u00D7"_qs, u"7"_qs, u"="_qs, u"+"_qs, u"1"_qs})
            s.calculator->key(key)->click();
        // Scripts the random source so the coin and dice outcomes are fixed; the checks below
        // expect Tails and a total of 7 from two dice.
        random.bytes(1, 1).bytes(5, 4).bytes(0, 4);
        s.coin->flipButton()->click();
        // The coin records its flip only some time after the click, so the test waits for the
        // entry before rolling.
        EXPECT_TRUE(testing_support::waitUntil([&] { return !s.coin->model()->history().isEmpty(); }));
        s.dice->rollButton()->click();
        return s;
    }
    void clearAll() { center.post(Notifications::clearAllToolHistory); }
};

TEST_F(ClearAllHistoryTest, EmptiesTheThreeHistoriesAndNothingElse)
{
    Screens s = openWithHistories();
    ASSERT_EQ(s.calculator->model()->history().size(), 1);
    ASSERT_EQ(s.coin->model()->history().size(), 1);
    ASSERT_EQ(s.dice->model()->history().size(), 1);

    // One confirmation may deliver the request twice; the second finds nothing left to clear.
    clearAll();
    clearAll();
    EXPECT_TRUE(s.calculator->showsEmptyHistory());
    EXPECT_FALSE(s.calculator->clearHistoryButton()->isEnabled());
    EXPECT_EQ(s.calculator->displayLabel()->accessibleName(), u"Display: 1"_qs);
    EXPECT_EQ(s.calculator->expressionLabel()->accessibleName(), u"Expression: 42 + 1"_qs);
    // The pending sum survives the clearing, so "=" still completes it and adds the only entry.
    s.calculator->key(u"="_qs)->click();
    EXPECT_EQ(s.calculator->model()->history(), QStringList{u"42 + 1 = 43"_qs});

    EXPECT_TRUE(s.coin->model()->history().isEmpty());
    // The coin's history block and counts hide, but the last result stays on show.
    EXPECT_FALSE(s.coin->historyBlock()->isVisible());
    EXPECT_FALSE(s.coin->countsLabel()->isVisible());
    EXPECT_EQ(s.coin->resultLabel()->accessibleName(), u"Result: Tails"_qs);
    EXPECT_EQ(s.coin->coin()->accessibleName(), u"Coin: Tails"_qs);

    EXPECT_TRUE(s.dice->model()->history().isEmpty());
    EXPECT_FALSE(s.dice->historyBlock()->isVisible());
    EXPECT_EQ(s.dice->faces().size(), 2);
    EXPECT_EQ(s.dice->totalLabel()->accessibleName(), u"Total: 7"_qs);
}

TEST_F(ClearAllHistoryTest, ReachesNoScreenAfterBack)
{
    Screens s = openWithHistories();
    click(s.calculator->header()->backButton());
    click(s.coin->header()->backButton());
    click(s.dice->header()->backButton());
    // backs counts the back presses the fixture saw. After all three, the notification reaches no
    // screen, and each history keeps its entry.
    EXPECT_EQ(backs, 3);
    clearAll();
    EXPECT_EQ(s.calculator->model()->history().size(), 1);
    EXPECT_EQ(s.coin->model()->history().size(), 1);
    EXPECT_EQ(s.dice->model()->history().size(), 1);
}

TEST_F(ClearAllHistoryTest, EveryRouteOpensItsOwnTool)
{
    for (const ToolRoute& route : mathRoutes()) {
        ASSERT_TRUE(Tool::named(route.name).has_value()) << route.name.toStdString();
        // Each route's screen is built from a context for its own tool name; the checks below
        // require its accessible name to equal the route's name and the screen to be a ToolScreen.
        std::unique_ptr<QWidget> screen(route.make(toolContext(route.name, {}, &services)));
        EXPECT_EQ(screen->accessibleName(), route.name);
        EXPECT_NE(qobject_cast<ToolScreen*>(screen.get()), nullptr) << route.name.toStdString();
    }
}

}  // namespace
