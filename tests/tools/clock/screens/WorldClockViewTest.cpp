/*
 * Checks a world-clock screen against the fixed clock and the preferences store that the
 * ClockScreenTest fixture supplies. Rows must update only while the view is shown. The 12h/24h
 * switch must reformat every row and persist under a key that a newly built view reads back. A
 * value under the older key must move to the current one. The add-city sheet must search, disable
 * cities already listed, add a city, cancel and close on Escape. Every view is built through
 * context() with the same title, so all of them share the fixture's clock and preferences.
 */
#include "tools/clock/screens/WorldClockView.h"

#include "ClockScreenTesting.h"
#include "toolkit/ActionButton.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/SymbolButton.h"
#include "tools/clock/screens/AddCitySheet.h"
#include "tools/clock/screens/ClockParts.h"
#include "tools/clock/screens/WorldCityRow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>

namespace {

class WorldClockViewTest : public ClockScreenTest {
protected:
    // Every expected time below derives from this instant. For example, 14:05:09 UTC shifted by
    // UTC-5 gives New York's 9:05:09 AM, and shifted by UTC+9 gives Tokyo's 11:05:09 PM.
    WorldClockViewTest() { clock.setNow(QDateTime(QDate(2026, 1, 15), QTime(14, 5, 9), Qt::UTC)); }
    // Collects each row's accessible name in row order, so a single comparison checks both the
    // order of the cities and their full spoken text.
    static QStringList names(const WorldClockView& view)
    {
        QStringList texts;
        for (WorldCityRow* row : view.rows())
            texts << row->accessibleName();
        return texts;
    }
};

TEST_F(WorldClockViewTest, RowsTickOnlyWhileShownAnd24HourIsStored)
{
    WorldClockView view(context(QStringLiteral("World Clock")));
    // A view that has been built but not yet presented must not tick.
    EXPECT_FALSE(view.isTicking());
    present(view);
    EXPECT_TRUE(view.isTicking());
    EXPECT_EQ(view.formatButton()->text(), QStringLiteral("12h"));
    EXPECT_EQ(names(view), (QStringList{QStringLiteral("New York, 9:05:09 AM, Thu, Jan 15, UTC-5"),
                                        QStringLiteral("London, 2:05:09 PM, Thu, Jan 15, UTC+0"),
                                        QStringLiteral("Tokyo, 11:05:09 PM, Thu, Jan 15, UTC+9")}));
    // The clock moves only when advanced, and rows refresh only on tick(), so one second forward
    // turns London's 2:05:09 PM into 2:05:10 PM.
    clock.advance(1000);
    view.tick();
    EXPECT_EQ(view.rows()[1]->timeText(), QStringLiteral("2:05:10 PM"));

    // The click both switches the format and writes the preference at once, before the view is
    // hidden.
    view.formatButton()->click();
    EXPECT_EQ(view.formatButton()->text(), QStringLiteral("24h"));
    EXPECT_EQ(view.rows()[1]->timeText(), QStringLiteral("14:05:10"));
    EXPECT_EQ(preferences.boolValue(QStringLiteral("worldClock24Hour")), true);
    view.hide();
    EXPECT_FALSE(view.isTicking());

    // The rebuilt view reads the stored choice; the clock is still one second on, and the 24-hour
    // text pads the hour to 09.
    WorldClockView reopened(context(QStringLiteral("World Clock")));
    EXPECT_TRUE(reopened.use24Hour());
    EXPECT_EQ(reopened.formatButton()->text(), QStringLiteral("24h"));
    EXPECT_EQ(reopened.rows()[0]->timeText(), QStringLiteral("09:05:10"));
}

// The format switch is one of the program's small bordered buttons, not the platform's own grey one.
TEST_F(WorldClockViewTest, TheFormatButtonLooksLikeTheProgramsSmallBorderedButtons)
{
    WorldClockView view(context(QStringLiteral("World Clock")));
    present(view);
    QPushButton* button = view.formatButton();
    // On failure, the message prints the button's actual class name.
    EXPECT_NE(qobject_cast<ActionButton*>(button), nullptr) << button->metaObject()->className();
    // The reference is built with the same kind, size and parent and is shown like the real
    // button, so its style sheet, font and size hint compare like for like.
    ActionButton reference(QStringLiteral("12h"), ActionButton::Kind::bordered, ActionButton::Size::small,
                           button->parentWidget());
    reference.show();
    EXPECT_EQ(button->styleSheet().toStdString(), reference.styleSheet().toStdString());
    EXPECT_EQ(button->font(), reference.font());
    EXPECT_EQ(button->sizeHint(), reference.sizeHint());
    // Its title and its spoken name follow the mode.
    button->click();
    EXPECT_EQ(button->text(), QStringLiteral("24h"));
    EXPECT_EQ(spoken(button), QStringLiteral("24h"));
}

TEST_F(WorldClockViewTest, TheChoiceStoredByEarlierVersionsMovesToItsKey)
{
    struct Case {
        std::optional<bool> earlier;  // under "worldClock.24Hour"
        std::optional<bool> current;  // under "worldClock24Hour"
        bool shown;
    };
    // When both keys are set, the current key decides. When neither is set, the view shows 12-hour
    // and nothing is written.
    const Case cases[] = {
        {true, std::nullopt, true},
        {false, std::nullopt, false},
        {false, true, true},  // the key of its own wins
        {std::nullopt, true, true},
        {std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.earlier.value_or(-1) << " " << c.current.value_or(-1));
        // Both keys are cleared first, so each case starts from a store holding only what that
        // case sets.
        preferences.remove(QStringLiteral("worldClock.24Hour"));
        preferences.remove(QStringLiteral("worldClock24Hour"));
        if (c.earlier)
            preferences.setBool(QStringLiteral("worldClock.24Hour"), *c.earlier);
        if (c.current)
            preferences.setBool(QStringLiteral("worldClock24Hour"), *c.current);
        WorldClockView view(context(QStringLiteral("World Clock")));
        EXPECT_EQ(view.use24Hour(), c.shown);
        // Whatever the case, the older key is gone once a view has been built.
        EXPECT_FALSE(preferences.contains(QStringLiteral("worldClock.24Hour")));
        // The current key is expected to hold the shown value only if some key existed. For
        // example, {true, none} leaves the current key at true, while {none, none} leaves it
        // absent.
        const bool stored = c.earlier || c.current;
        EXPECT_EQ(preferences.boolValue(QStringLiteral("worldClock24Hour")),
                  stored ? std::optional<bool>(c.shown) : std::nullopt);
    }
}

TEST_F(WorldClockViewTest, CitiesAddedSearchedAndRemoved)
{
    WorldClockView view(context(QStringLiteral("World Clock")));
    present(view);
    view.plusButton()->click();
    ASSERT_NE(view.addSheet(), nullptr);
    type(view.addSheet()->searchField(), QStringLiteral("united"));
    const QList<QPushButton*> united = view.addSheet()->rowButtons();
    // The search "united" lists ten cities. New York comes first, disabled because it is already
    // shown, and its spoken name ends in ", added".
    ASSERT_EQ(united.size(), 10);
    EXPECT_FALSE(united[0]->isEnabled());  // New York is shown already
    EXPECT_EQ(united[0]->accessibleName(), QStringLiteral("New York, United States, added"));
    EXPECT_TRUE(united[3]->isEnabled());
    united[3]->click();  // Houston, beside nothing else in Chicago's zone
    // The sheet is gone only after queued events have run, so the null check on addSheet() comes
    // after the drain.
    testing_support::drainEvents();
    EXPECT_EQ(view.addSheet(), nullptr);
    ASSERT_EQ(view.rows().size(), 4);
    EXPECT_EQ(view.rows().last()->city().name, QStringLiteral("Houston"));

    view.plusButton()->click();
    // Reopening the sheet starts from an empty search.
    EXPECT_TRUE(view.addSheet()->searchField()->text().isEmpty());
    type(view.addSheet()->searchField(), QStringLiteral("sao"));
    EXPECT_TRUE(view.addSheet()->rowButtons().isEmpty());
    view.addSheet()->cancelButton()->click();
    testing_support::drainEvents();
    EXPECT_EQ(view.rows().size(), 4);

    // Each click removes the current first row; four clicks empty the list and reveal the empty
    // state.
    for (int i = 0; i < 4; ++i)
        view.rows().first()->removeButton()->click();
    EXPECT_TRUE(view.rows().isEmpty());
    EXPECT_TRUE(view.emptyState()->isVisible());
    view.emptyAddButton()->click();
    ASSERT_NE(view.addSheet(), nullptr);
    // With no search text, the sheet lists all 72 cities.
    EXPECT_EQ(view.addSheet()->rowButtons().size(), 72);
    QTest::keyClick(view.addSheet(), Qt::Key_Escape);
    testing_support::drainEvents();
    EXPECT_EQ(view.addSheet(), nullptr);
}

// The list of cities scrolls with the program's own bar, a handle without arrow buttons, as every other
// list does.
TEST_F(WorldClockViewTest, TheCityListScrollsWithTheProgramsBar)
{
    WorldClockView view(context(QStringLiteral("World Clock")));
    present(view);
    view.plusButton()->click();
    ASSERT_NE(view.addSheet(), nullptr);
    testing_support::drainEvents();
    // Keeps the last visible vertical bar among the sheet's descendants.
    QScrollBar* bar = nullptr;
    for (QScrollBar* candidate : view.addSheet()->findChildren<QScrollBar*>())
        if (candidate->orientation() == Qt::Vertical && candidate->isVisible())
            bar = candidate;
    ASSERT_NE(bar, nullptr);
    // The option mirrors the bar's own range, page step and position, so the style lays out the
    // sub-controls as it would for this bar. An empty rectangle for an arrow means no arrow
    // buttons are drawn.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.pageStep = bar->pageStep();
    option.sliderPosition = bar->sliderPosition();
    option.subControls = QStyle::SC_All;
    for (const QStyle::SubControl arrow : {QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine})
        EXPECT_TRUE(bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, arrow, bar).isEmpty());
    EXPECT_EQ(bar->width(), QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    view.addSheet()->cancelButton()->click();
}

}  // namespace
