/*
 * Drives the four screens of OnboardingView (welcome, demo film, favourites picker, completion) on
 * a hand-stepped ManualFlowClock, an in-memory MemoryUserDefaults and a seeded random source, so
 * animation state can be checked at exact moments. Flow builds the view; its step advances the
 * clock and then refreshes the view, and its press clicks a button found by text and lets events
 * run. Tests read state flags off the current screen at listed times. They also check that picks
 * are written to "favoriteNames" at once with a limit of 12, and that keyboard and screen-reader
 * use and the frame timer behave.
 */
#include "catalog/Tool.h"
#include "onboarding/Confetti.h"
#include "onboarding/FlowClock.h"
#include "onboarding/OnboardingScreen2View.h"
#include "onboarding/OnboardingScreen3View.h"
#include "onboarding/OnboardingScreen4View.h"
#include "onboarding/OnboardingView.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

#include "onboarding/SeededUniformSource.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace {

// The default store: the first picker test expects exactly these four as the initial selection, in
// this order.
const QJsonArray defaultFavorites{"Word Counter", "Case Converter", "JSON Formatter", "Color Converter"};

// The whole flow on a hand-stepped clock and an in-memory store.
struct Flow {
    // initial becomes the store's content. The completion callback only counts calls, which lets
    // the completion test check that two clicks give two completions.
    explicit Flow(QJsonObject initial = {{"favoriteNames", defaultFavorites}}) : defaults(initial)
    {
        view = std::make_unique<OnboardingView>([this] { ++completed; },
                                                OnboardingServices{&clock, &defaults, &random});
        view->show();
        testing_support::drainEvents();
    }
    // The refresh after advancing makes the view read the new time, so checks right after a step
    // see the state at that time.
    void step(double seconds)
    {
        clock.advance(seconds);
        view->refresh();
    }
    // Returns the first button on the current screen whose text matches exactly. nullptr lets
    // tests check that a button is absent, as with "Back" on the last screen.
    QAbstractButton* button(const QString& text) const
    {
        for (auto* b : view->screen()->findChildren<QAbstractButton*>())
            if (b->text() == text)
                return b;
        return nullptr;
    }
    // A failed ASSERT here only returns from press, and the test goes on. Draining events and
    // refreshing makes the click's effects, including a screen change, visible to the next check.
    void press(const QString& text)
    {
        QAbstractButton* b = button(text);
        ASSERT_NE(b, nullptr) << qPrintable(text);
        b->click();
        testing_support::drainEvents();
        view->refresh();
    }
    // Opens the picker and lets its grid fill in: the slide-in, the first frame and the call after it.
    OnboardingScreen3View* openPicker()
    {
        // Index 2 is the picker. Stepping by transitionSeconds ends the slide-in, draining events
        // gives the grid its first frame, and step(0) then runs calls due at the current time,
        // after which the picker tests expect every tile to exist.
        view->showScreen(2);
        step(OnboardingView::transitionSeconds);
        testing_support::drainEvents();
        step(0);
        return screen<OnboardingScreen3View>();
    }
    template <class T>
    T* screen() const
    {
        // qobject_cast yields nullptr when the current screen is another type, which tests use to
        // check which screen is shown.
        return qobject_cast<T*>(view->screen());
    }
    QStringList stored() const
    {
        // A missing or non-array value reads as an empty list, and non-string items become empty
        // strings.
        QStringList names;
        for (const QJsonValue& v : defaults.value("favoriteNames").toArray())
            names.append(v.toString());
        return names;
    }

    // The clock, store and random source are declared before view, so they are destroyed after it.
    // The view can still reach them while it is torn down, and the frame-timer test checks the
    // clock after resetting view.
    ManualFlowClock clock;
    MemoryUserDefaults defaults;
    SeededUniformSource random{7};
    int completed = 0;
    std::unique_ptr<OnboardingView> view;
};

// The widgets Tab stops at inside the screen, from its first stop on, as Qt's focus chain walks them.
QStringList tabStops(QWidget* screen)
{
    QStringList stops;
    // Starts at the screen's focus proxy when it has one, since that is where Tab first lands.
    QWidget* first = screen->focusProxy() ? screen->focusProxy() : screen;
    QWidget* widget = first;
    do {
        // The focus chain runs through the whole window, so only enabled Tab-focusable widgets
        // shown inside this screen count.
        const bool stops_here = (widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(screen) &&
                                widget->isEnabled() && screen->isAncestorOf(widget);
        if (stops_here) {
            auto* button = qobject_cast<QAbstractButton*>(widget);
            // A button is named by its accessible name, or by its text when that is empty. Any
            // other widget is named by its accessible name.
            stops << (button && !button->accessibleName().isEmpty() ? button->accessibleName()
                      : button                                     ? button->text()
                                                                   : widget->accessibleName());
        }
        widget = widget->nextInFocusChain();
    } while (widget != first && stops.size() < 200);
    return stops;
}

}  // namespace

TEST(OnboardingFlow, TheWelcomeEntranceShowsItsPartsInOrderAndOnlyOnce)
{
    Flow flow;
    const auto& w = flow.view->welcome();
    EXPECT_TRUE(w.appeared);
    struct Moment {
        double at;
        bool icon, title, tagline, button, glow;
    };
    // Times are seconds from the start. The icon lands at 0.2, the title at 0.5, the tagline by
    // 0.7, the button by 0.9 and the glow at 1.0. Pairs such as 0.19 and 0.2 bracket each
    // threshold.
    const Moment moments[] = {{0.19, false, false, false, false, false}, {0.2, true, false, false, false, false},
                              {0.49, true, false, false, false, false},  {0.5, true, true, false, false, false},
                              {0.7, true, true, true, false, false},      {0.9, true, true, true, true, false},
                              {1.0, true, true, true, true, true}};
    double now = 0;
    for (const Moment& m : moments) {
        // Stepping by the difference puts the clock exactly on each listed moment.
        flow.step(m.at - now);
        now = m.at;
        EXPECT_EQ(w.iconLanded, m.icon) << m.at;
        EXPECT_EQ(w.titleVisible, m.title) << m.at;
        EXPECT_EQ(w.taglineVisible, m.tagline) << m.at;
        EXPECT_EQ(w.buttonVisible, m.button) << m.at;
        EXPECT_EQ(w.glowPulse, m.glow) << m.at;
    }
    auto* getStarted = flow.button("Get Started");
    ASSERT_NE(getStarted, nullptr);
    // At 1.3 s in total, the button has finished fading in.
    flow.step(0.3);
    EXPECT_DOUBLE_EQ(static_cast<OnboardingButton*>(getStarted)->opacity(), 1);

    // Back on the welcome screen everything is there at once, with no second entrance.
    flow.press("Get Started");
    flow.step(1);
    flow.press("Back");
    EXPECT_EQ(flow.view->currentScreen(), 0);
    // No pending clock calls means no second entrance was scheduled on returning, and the title is
    // already at full opacity with no offset.
    EXPECT_EQ(flow.clock.pendingCalls(), 0);
    auto* title = flow.view->screen()->findChild<OnboardingText*>();
    ASSERT_NE(title, nullptr);
    EXPECT_DOUBLE_EQ(title->opacity(), 1);
    EXPECT_DOUBLE_EQ(title->offsetY(), 0);
}

TEST(OnboardingFlow, BackAndNextMakeEachScreenAfreshAndTheLeavingOneSlidesOut)
{
    Flow flow;
    // 1.2 s lets the welcome entrance finish before "Get Started" is pressed.
    flow.step(1.2);
    flow.press("Get Started");
    // A QPointer becomes null when its screen is deleted, so the later isNull checks show that
    // leaving destroys a screen rather than hiding it.
    QPointer<OnboardingScreen> menuBar = flow.view->screen();
    ASSERT_NE(flow.screen<OnboardingScreen2View>(), nullptr);
    // The new screen enters from the trailing edge over 0.4 s.
    EXPECT_EQ(menuBar->x(), 700);
    flow.step(0.2);
    EXPECT_GT(menuBar->x(), 0);
    EXPECT_LT(menuBar->x(), 700);
    flow.step(0.2);
    EXPECT_EQ(menuBar->x(), 0);

    flow.press("Next");
    EXPECT_TRUE(menuBar.isNull());
    QPointer<OnboardingScreen> picker = flow.view->screen();
    ASSERT_NE(flow.screen<OnboardingScreen3View>(), nullptr);
    flow.press("Back");
    EXPECT_TRUE(picker.isNull());
    ASSERT_NE(flow.screen<OnboardingScreen2View>(), nullptr);
    // The new demo screen counts its film runs from 1 again, rather than continuing the destroyed
    // one's count.
    EXPECT_EQ(flow.screen<OnboardingScreen2View>()->animationGeneration(), 1);  // counting from the start again
    flow.press("Next");
    flow.press("Continue");
    EXPECT_EQ(flow.view->currentScreen(), 3);
    ASSERT_NE(flow.screen<OnboardingScreen4View>(), nullptr);
    EXPECT_EQ(flow.button("Back"), nullptr);
}

TEST(OnboardingFlow, TheFilmRunsItsStepsTypesAndStartsOver)
{
    Flow flow;
    flow.step(1.2);
    flow.press("Get Started");
    auto* demo = flow.screen<OnboardingScreen2View>();
    ASSERT_NE(demo, nullptr);
    const auto& film = demo->film();
    struct Moment {
        double at;
        bool cursor, pressed, popover, highlighted, tool;
        int typed;
        QPointF cursorAt;
    };
    // Times are from the demo screen's arrival. The cursor appears at (120, 145) at 0.6 and
    // reaches (535, 5) by 0.83. The icon is pressed at 1.58 and the popover opens at 1.73. The
    // cursor is at (414, 37) by 2.33, the item is highlighted at 2.93 and the cursor hides at 3.3.
    // The tool view shows at 3.63 and typing runs from 4.2 to 61 characters by 6.6. The tool view
    // is gone by 8.15.
    const Moment moments[] = {
        {0.59, false, false, false, false, false, 0, {120, 145}}, {0.6, true, false, false, false, false, 0, {120, 145}},
        {0.83, true, false, false, false, false, 0, {535, 5}},    {1.58, true, true, false, false, false, 0, {535, 5}},
        {1.73, true, false, true, false, false, 0, {535, 5}},     {2.33, true, false, true, false, false, 0, {414, 37}},
        {2.93, true, false, true, true, false, 0, {414, 37}},     {3.3, false, false, false, true, false, 0, {414, 37}},
        {3.63, false, false, false, true, true, 0, {414, 37}},    {4.2, false, false, false, true, true, 1, {414, 37}},
        {4.24, false, false, false, true, true, 2, {414, 37}},    {6.6, false, false, false, true, true, 61, {414, 37}},
        {8.13, false, false, false, true, true, 61, {414, 37}},   {8.15, false, false, false, true, false, 61, {414, 37}},
    };
    double now = 0;
    for (const Moment& m : moments) {
        // Each check lands 1e-6 s past its moment, so a change due exactly then has happened.
        // Because now carries the same nudge, the offsets do not pile up: each step is just the
        // gap between moments.
        flow.step(m.at - now + 1e-6);
        now = m.at + 1e-6;
        EXPECT_EQ(film.cursorVisible, m.cursor) << m.at;
        EXPECT_EQ(film.iconPressed, m.pressed) << m.at;
        EXPECT_EQ(film.popoverVisible, m.popover) << m.at;
        EXPECT_EQ(film.itemHighlighted, m.highlighted) << m.at;
        EXPECT_EQ(film.toolViewVisible, m.tool) << m.at;
        EXPECT_EQ(film.typedCharCount, m.typed) << m.at;
        EXPECT_EQ(film.cursorOffset, m.cursorAt) << m.at;
    }
    EXPECT_EQ(demo->animationGeneration(), 1);
    // This lands at 9.15 s, where the film has started its second run and reset the typing, the
    // highlight and the cursor position.
    flow.step(9.15 - now);
    EXPECT_EQ(demo->animationGeneration(), 2);
    EXPECT_EQ(film.typedCharCount, 0);
    EXPECT_FALSE(film.itemHighlighted);
    EXPECT_EQ(film.cursorOffset, QPointF(120, 145));
    // 0.6 s into the second run the cursor appears again, as in the first.
    flow.step(0.6);
    EXPECT_TRUE(film.cursorVisible);
}

TEST(OnboardingFlow, LeavingMidFilmLeavesNothingToRun)
{
    Flow flow;
    flow.step(1.2);
    flow.press("Get Started");
    // 5 s after arriving falls between 4.2 and 6.6, while characters are being typed.
    flow.step(5.0);  // typing
    ASSERT_GT(flow.screen<OnboardingScreen2View>()->film().typedCharCount, 0);
    ASSERT_GT(flow.clock.pendingCalls(), 0);
    flow.press("Next");
    // Leaving the screen removes every clock call the film scheduled, so 20 s more runs nothing
    // and the flow stays on screen 2.
    EXPECT_EQ(flow.clock.pendingCalls(), 0);
    flow.step(20);
    EXPECT_EQ(flow.view->currentScreen(), 2);
    EXPECT_EQ(flow.clock.pendingCalls(), 0);
}

TEST(OnboardingFlow, PicksAreStoredAtOnceUpToTwelveWithTheToastOnRefusal)
{
    Flow flow;
    auto* picker = flow.openPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->selectedNames(), QStringList({"Word Counter", "Case Converter", "JSON Formatter", "Color Converter"}));
    // After openPicker, all 78 tiles exist.
    EXPECT_EQ(picker->tiles().size(), 78);
    ToolTile* wordCounter = picker->tile("Word Counter");
    ASSERT_NE(wordCounter, nullptr);
    EXPECT_TRUE(wordCounter->isCheckable());
    EXPECT_TRUE(wordCounter->isChecked());
    // A name with "&" is read out whole, not as a mnemonic.
    QAccessibleInterface* findReplace = QAccessible::queryAccessibleInterface(picker->tile("Find & Replace"));
    ASSERT_NE(findReplace, nullptr);
    EXPECT_EQ(findReplace->text(QAccessible::Name), "Find & Replace");
    EXPECT_EQ(picker->counterText(), "4 of 12 selected");
    EXPECT_GE(picker->gridColumns(), 4);

    // Keyboard: Space on a tile toggles it, and the whole list is stored straight away.
    wordCounter->setFocus();
    // The toggled list is stored at once, with no clock step needed.
    QTest::keyClick(wordCounter, Qt::Key_Space);
    EXPECT_FALSE(wordCounter->isChecked());
    EXPECT_EQ(flow.stored(), QStringList({"Case Converter", "JSON Formatter", "Color Converter"}));

    QStringList expected = flow.stored();
    // Clicks unpicked tiles in grid order until there are 12. Each pick is appended to the end of
    // the stored list, so the stored order is pick order.
    for (ToolTile* tile : picker->tiles()) {
        if (expected.size() == 12)
            break;
        if (tile->isChecked())
            continue;
        tile->click();
        expected.append(tile->name());
        EXPECT_EQ(flow.stored(), expected);
    }
    EXPECT_EQ(picker->counterText(), "12 of 12 selected");
    // spare ends as the last unpicked tile in the grid.
    ToolTile* spare = nullptr;
    for (ToolTile* tile : picker->tiles())
        if (!tile->isChecked())
            spare = tile;
    ASSERT_NE(spare, nullptr);
    flow.step(1);
    // At the limit, after a second, unpicked tiles are dimmed to about 0.4.
    EXPECT_LT(spare->opacity(flow.clock.now()), 0.41);

    // Refused: nothing changes, the counter stays still, the toast shows for 2 s from the first refusal.
    spare->click();
    EXPECT_FALSE(spare->isChecked());
    EXPECT_EQ(flow.stored(), expected);
    EXPECT_TRUE(picker->showMaxToast());
    // A scale of 1.0 means the counter does not pulse on a refusal.
    EXPECT_DOUBLE_EQ(picker->counterScale(flow.clock.now()), 1.0);
    // The second refusal at 1.5 s does not restart the toast: it is still shown at 1.99 s after
    // the first refusal and gone by 2.01 s.
    flow.step(1.5);
    spare->click();
    flow.step(0.49);
    EXPECT_TRUE(picker->showMaxToast());
    flow.step(0.02);
    EXPECT_FALSE(picker->showMaxToast());

    // Unpicking still works at the limit and ends the dimming.
    picker->tile(expected.first())->click();
    expected.removeFirst();
    EXPECT_EQ(flow.stored(), expected);
    flow.step(1);
    EXPECT_DOUBLE_EQ(spare->opacity(flow.clock.now()), 1.0);
}

TEST(OnboardingFlow, ThePickerMakesTheTilesInViewFirstAndTheRestAfterItsFirstFrameOrOnScrolling)
{
    const QList<Tool>& tools = Tool::allTools();
    // Eleven picks, one of them far below the first screenful; the twelfth comes before the rest exist.
    QStringList picks;
    // Takes tools 0, 2, …, 18 (ten picks), then adds the last tool, which is far down the grid,
    // for eleven.
    for (qsizetype i = 0; picks.size() < 10; i += 2)
        picks.append(tools[i].name);
    picks.append(tools.last().name);
    // Runs once where an idle step(0) makes the remaining tiles and once where scrolling to the
    // end does.
    for (const bool scroll : {false, true}) {
        SCOPED_TRACE(scroll ? "scrolled to the end" : "left idle");
        Flow flow({{"favoriteNames", QJsonArray::fromStringList(picks)}});
        flow.view->showScreen(2);
        flow.step(OnboardingView::transitionSeconds);
        testing_support::drainEvents();  // the grid's first frame
        auto* picker = flow.screen<OnboardingScreen3View>();
        const qsizetype first = picker->tiles().size();
        // After the first frame only the first tiles exist: at least two rows, but fewer than half
        // of all tools.
        EXPECT_GE(first, 2 * picker->gridColumns());
        EXPECT_LT(first, tools.size() / 2);
        EXPECT_EQ(picker->findChildren<ToolTile*>().size(), first);
        // The counter reads 11 although the last pick has no tile yet, so it counts stored names
        // rather than checked tiles.
        EXPECT_EQ(picker->tile(tools.last().name), nullptr);
        EXPECT_EQ(picker->counterText(), "11 of 12 selected");

        // tools[1] already has a tile, so it becomes the twelfth pick before the rest of the grid
        // is made.
        const QString twelfth = tools[1].name;
        picker->tile(twelfth)->click();
        if (scroll) {
            QScrollBar* bar = picker->findChild<QScrollArea*>()->verticalScrollBar();
            bar->setValue(bar->maximum());
        } else {
            flow.step(0);
        }
        ASSERT_EQ(picker->tiles().size(), tools.size());
        flow.step(1);
        for (qsizetype i = 0; i < tools.size(); ++i) {
            ToolTile* tile = picker->tiles()[i];
            EXPECT_EQ(tile->name(), tools[i].name);
            const bool picked = picks.contains(tile->name()) || tile->name() == twelfth;
            EXPECT_EQ(tile->isChecked(), picked) << qPrintable(tile->name());
            // At the limit the tiles made late are dimmed like the others.
            EXPECT_NEAR(tile->opacity(flow.clock.now()), picked ? 1.0 : 0.4, 0.01) << qPrintable(tile->name());
        }
        // The grid is one stop of the Tab chain, however many tiles it holds: then "Back" and "Continue".
        EXPECT_EQ(tabStops(picker), QStringList({tools.first().name, "Back", "Continue"}));
    }
}

TEST(OnboardingFlow, TheArrowKeysMoveThroughTheGridAndSpaceOrReturnPicks)
{
    const QList<Tool>& tools = Tool::allTools();
    Flow flow({{"favoriteNames", QJsonArray{}}});
    auto* picker = flow.openPicker();
    // Key clicks and QApplication::focusWidget need the window to be active, and activation
    // arrives through the event loop, hence the wait.
    QApplication::setActiveWindow(flow.view.get());
    ASSERT_TRUE(testing_support::waitUntil([&] { return flow.view->isActiveWindow(); }));
    const int columns = picker->gridColumns();
    ASSERT_GE(columns, 2);
    const auto focused = [] {
        auto* tile = qobject_cast<ToolTile*>(QApplication::focusWidget());
        return tile ? tile->name() : QString();
    };
    picker->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(focused(), tools[0].name);
    const auto press = [&](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };

    // Arrows move row-major: Right and Left step by one, Down and Up by columns. So 0 goes to 1,
    // then 1 + columns, then columns, then back to 0.
    press(Qt::Key_Right);
    EXPECT_EQ(focused(), tools[1].name);
    press(Qt::Key_Down);
    EXPECT_EQ(focused(), tools[1 + columns].name);
    press(Qt::Key_Left);
    EXPECT_EQ(focused(), tools[columns].name);
    press(Qt::Key_Up);
    EXPECT_EQ(focused(), tools[0].name);
    // The edges hold.
    press(Qt::Key_Up);
    press(Qt::Key_Left);
    EXPECT_EQ(focused(), tools[0].name);
    // The tab stop moves with the focus: leaving the grid and coming back lands where the user was.
    press(Qt::Key_Right);
    EXPECT_EQ(tabStops(picker), QStringList({tools[1].name, "Back", "Continue"}));

    // Space picks, Return unpicks and Enter picks again. Each toggle is stored at once.
    press(Qt::Key_Space);
    EXPECT_EQ(flow.stored(), QStringList{tools[1].name});
    press(Qt::Key_Return);
    EXPECT_EQ(flow.stored(), QStringList{});
    press(Qt::Key_Enter);
    EXPECT_EQ(flow.stored(), QStringList{tools[1].name});

    // The last tile is made and scrolled to when the keyboard gets there first.
    press(Qt::Key_End);
    EXPECT_EQ(focused(), tools.last().name);
    ToolTile* last = picker->tile(tools.last().name);
    ASSERT_NE(last, nullptr);
    QScrollArea* scroll = picker->findChild<QScrollArea*>();
    // Both rectangles are mapped to global coordinates because the tile and the viewport have
    // different parents. Containment shows the last tile was scrolled fully into view.
    const QRect shown(scroll->viewport()->mapToGlobal(QPoint(0, 0)), scroll->viewport()->size());
    EXPECT_TRUE(shown.contains(QRect(last->mapToGlobal(QPoint(0, 0)), last->size())));
    press(Qt::Key_Home);
    EXPECT_EQ(focused(), tools[0].name);
}

// A screen reader toggles a tile without clicking it: the pick is made, refused at the limit, and
// undone as with a click.
TEST(OnboardingFlow, AScreenReadersToggleOnATilePicksAsAClickDoes)
{
    const QList<Tool>& tools = Tool::allTools();
    QStringList eleven;
    for (int i = 0; i < 11; ++i)
        eleven << tools[i].name;
    Flow flow({{"favoriteNames", QJsonArray::fromStringList(eleven)}});
    auto* picker = flow.openPicker();
    flow.step(0);
    // A failed ASSERT inside the lambda only returns from the lambda. The toggle goes through the
    // accessibility action interface, not a click.
    const auto toggle = [&](const QString& name) {
        QAccessibleInterface* tile = QAccessible::queryAccessibleInterface(picker->tile(name));
        ASSERT_NE(tile->actionInterface(), nullptr);
        const QStringList actions = tile->actionInterface()->actionNames();
        ASSERT_TRUE(actions.contains(QAccessibleActionInterface::toggleAction()));
        tile->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    };
    // tools[20] is the twelfth pick, which is allowed.
    toggle(tools[20].name);
    EXPECT_EQ(flow.stored(), eleven + QStringList{tools[20].name});
    EXPECT_TRUE(picker->tile(tools[20].name)->isChecked());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(picker->tile(tools[20].name))->state().checked);
    // The thirteenth is refused and its tile stays unpicked.
    toggle(tools[21].name);
    EXPECT_FALSE(picker->tile(tools[21].name)->isChecked());
    EXPECT_TRUE(picker->showMaxToast());
    EXPECT_EQ(flow.stored().size(), 12);
    // A toggle on a picked tile unpicks it and removes its name from the store.
    toggle(tools[0].name);
    EXPECT_FALSE(picker->tile(tools[0].name)->isChecked());
    EXPECT_FALSE(flow.stored().contains(tools[0].name));
}

TEST(OnboardingFlow, UnknownStoredNamesCountAndAreWrittenBackAndAnEmptyListIsStoredAsSuch)
{
    Flow flow({{"favoriteNames", QJsonArray{"Ghost Tool", "Timer"}}});
    auto* picker = flow.openPicker();
    // The unknown "Ghost Tool" still counts toward the limit and keeps its place at the front of
    // the stored list, while new picks are appended after it.
    EXPECT_EQ(picker->counterText(), "2 of 12 selected");
    picker->tile("Slugify")->click();
    EXPECT_EQ(flow.stored(), QStringList({"Ghost Tool", "Timer", "Slugify"}));
    picker->tile("Timer")->click();
    picker->tile("Slugify")->click();
    EXPECT_EQ(flow.stored(), QStringList({"Ghost Tool"}));

    Flow empty({{"favoriteNames", QJsonArray{"Timer"}}});
    // Unpicking the only name writes an empty array instead of removing the key.
    empty.openPicker()->tile("Timer")->click();
    EXPECT_TRUE(empty.defaults.value("favoriteNames").isArray());
    EXPECT_TRUE(empty.defaults.value("favoriteNames").toArray().isEmpty());
    EXPECT_EQ(empty.screen<OnboardingScreen3View>()->counterText(), "0 of 12 selected");
}

TEST(OnboardingFlow, TheDragHintShowsOncePerScreenPlaysTwiceAndLeavesAfterSixSeconds)
{
    Flow flow({{"favoriteNames", QJsonArray{"Timer"}}});
    auto* picker = flow.openPicker();
    // The second favourite marks the hint as shown at once, but the bar itself appears between
    // 0.34 and 0.36 s later.
    picker->tile("Slugify")->click();
    EXPECT_TRUE(picker->hasShownDragHint());
    flow.step(0.34);
    EXPECT_FALSE(picker->showDragHint());
    flow.step(0.02);
    ASSERT_TRUE(picker->showDragHint());
    const OnboardingDragHintBar* bar = picker->dragHintBar();
    EXPECT_EQ(bar->accessibleName(), "Drag to reorder your favorites - the menu bar follows");
    struct Moment {
        double at;  // from the bar's appearance
        bool lifted, swapped;
    };
    // The clock is 0.36 s past the pick, which the moments count as 0.01 s after the bar appeared.
    double now = 0.01;
    for (const Moment& m : {Moment{0.49, false, false}, Moment{0.51, true, false}, Moment{0.69, true, true},
                            Moment{1.11, false, true}, Moment{1.76, false, false}, Moment{2.31, true, false},
                            Moment{2.49, true, true}, Moment{2.91, false, true}}) {
        flow.step(m.at - now);
        now = m.at;
        EXPECT_EQ(bar->card1Lifted(), m.lifted) << m.at;
        EXPECT_EQ(bar->swapped(), m.swapped) << m.at;
    }
    // The bar leaves between 5.99 and 6.01 s after appearing.
    flow.step(5.99 - now);
    EXPECT_TRUE(picker->showDragHint());
    flow.step(0.02);
    EXPECT_FALSE(picker->showDragHint());

    // Dropping back to one favourite and picking again on the same screen instance does not bring
    // the hint back.
    picker->tile("Slugify")->click();
    picker->tile("Slugify")->click();
    flow.step(1);
    EXPECT_FALSE(picker->showDragHint());

    // On a new instance of the screen it can show again; its close button sends it away.
    flow.view->showScreen(1);
    picker = flow.openPicker();
    picker->tile("Slugify")->click();  // back to one
    picker->tile("Slugify")->click();  // two again
    flow.step(0.4);
    ASSERT_TRUE(picker->showDragHint());
    picker->dragHintBar()->closeButton()->click();
    EXPECT_FALSE(picker->showDragHint());
}

TEST(OnboardingFlow, CompletionPreviewsTheStoredFavouritesTheCatalogKnows)
{
    struct Case {
        QJsonValue stored;
        QStringList names;
    };
    // A missing key, a non-array, or an array with any non-string item all give no preview.
    // Unknown names are dropped and duplicates are kept.
    const Case cases[] = {
        {QJsonValue(), {}},
        {QJsonValue("Word Counter"), {}},
        {QJsonArray{"Word Counter", 1}, {}},
        {QJsonArray{"Word Counter", "No Such Tool", "JSON Formatter"}, {"Word Counter", "JSON Formatter"}},
        {QJsonArray{"Timer", "Timer"}, {"Timer", "Timer"}},
    };
    for (const Case& c : cases) {
        MemoryUserDefaults defaults;
        if (!c.stored.isUndefined())
            defaults.setValue("favoriteNames", c.stored);
        QStringList names;
        for (const auto& item : OnboardingScreen4View::favoritePreviewItems(defaults))
            names.append(item.name);
        EXPECT_EQ(names, c.names);
    }

    Flow none{QJsonObject()};
    none.view->showScreen(3);
    // With nothing stored the completion screen has no preview box.
    EXPECT_EQ(none.screen<OnboardingScreen4View>()->preview(), nullptr);

    Flow five({{"favoriteNames", QJsonArray{"Timer", "Slugify", "Word Counter", "JSON Formatter", "Color Converter"}}});
    five.view->showScreen(3);
    auto* preview = five.screen<OnboardingScreen4View>()->preview();
    ASSERT_NE(preview, nullptr);
    // Five favourites give a 144-pixel box that scrolls, and the accessible description joins the
    // names with ", ".
    EXPECT_EQ(preview->boxHeight(), 144);
    EXPECT_TRUE(preview->scrolls());
    EXPECT_EQ(preview->accessibleDescription(), "Timer, Slugify, Word Counter, JSON Formatter, Color Converter");
}

TEST(OnboardingFlow, CompletionRevealsInStepsAndItsButtonOnlyCompletes)
{
    Flow flow;
    flow.step(1.2);
    flow.view->showScreen(3);
    auto* done = flow.screen<OnboardingScreen4View>();
    ASSERT_NE(done, nullptr);
    // The burst fires on arrival with 90 particles, starting at the current clock time.
    EXPECT_TRUE(done->burstFired());
    EXPECT_EQ(done->particles().size(), 90);
    EXPECT_DOUBLE_EQ(done->burstStartTime(), flow.clock.now());
    const double start = flow.clock.now();
    // Half a second in, the circle is growing and the checkmark is partly drawn, while the title
    // is still hidden at opacity 0 and offset 10.
    flow.step(0.5);
    const double t = flow.clock.now();
    EXPECT_GT(done->circleScale(t), 0);
    EXPECT_GT(done->checkmarkTrim(t), 0);
    EXPECT_LT(done->checkmarkTrim(t), 1);
    EXPECT_FALSE(done->titleVisible());
    EXPECT_DOUBLE_EQ(done->title()->opacity(), 0);
    EXPECT_DOUBLE_EQ(done->title()->offsetY(), 10);
    struct Moment {
        double at;
        bool title, preview, button;
    };
    // Seconds from arrival: the title shows at 0.86, the preview at 1.11 and the button at 1.36.
    for (const Moment& m : {Moment{0.86, true, false, false}, Moment{1.11, true, true, false},
                            Moment{1.36, true, true, true}}) {
        flow.step(start + m.at - flow.clock.now());
        EXPECT_EQ(done->titleVisible(), m.title) << m.at;
        EXPECT_EQ(done->previewVisible(), m.preview) << m.at;
        EXPECT_EQ(done->buttonVisible(), m.button) << m.at;
    }
    flow.step(start + 2.7 - flow.clock.now());
    // At 2.7 s the button's shimmer is halfway through its phase.
    EXPECT_NEAR(done->shimmerPhaseAt(flow.clock.now()), 0.5, 1e-9);

    const QJsonObject before = flow.defaults.snapshot();
    // Each click calls the completion callback, and clicking writes nothing to the store.
    done->startButton()->click();
    done->startButton()->click();
    EXPECT_EQ(flow.completed, 2);
    EXPECT_EQ(flow.defaults.snapshot(), before);
}

TEST(OnboardingFlow, NoFrameTimerRunsWhileHiddenOrOnceTheFlowIsGone)
{
    Flow flow;
    flow.step(1.2);
    // After the entrance the glow keeps pulsing, so the frame timer is running.
    EXPECT_TRUE(flow.view->tickerRunning());  // the glow pulses
    flow.view->hide();
    EXPECT_FALSE(flow.view->tickerRunning());
    // Time passing while hidden does not restart the timer.
    flow.step(5);
    EXPECT_FALSE(flow.view->tickerRunning());
    flow.view->show();
    flow.view->showScreen(3);
    EXPECT_TRUE(flow.view->tickerRunning());
    flow.view.reset();
    EXPECT_EQ(flow.clock.pendingCalls(), 0);
    // Advancing after the view is gone would run any leftover callbacks, and none are pending.
    flow.clock.advance(10);
}
