/*
 * Checks what the browser window, every tool screen, the settings view and the menu-bar popover
 * expose to assistive technology. It covers each control's accessible role and name, radio-button
 * state for exclusive choices, the reading order of the grid, and activation by keyboard or
 * screen-reader action. exposed() reduces a widget to the role and name Qt's accessibility layer
 * reports, and checkExclusiveChoices walks a whole screen. BrowserFixture supplies app state,
 * settings and defaults; StillWorld opens each tool's screen.
 */
#include "BrowserFixture.h"
#include "EveryToolScreen.h"

#include "app/BuildInfo.h"
#include "app/UpdaterController.h"
#include "settings/SettingsView.h"
#include "toolkit/ChoiceGroup.h"

#include "toolkit/CategoryPill.h"
#include "toolkit/SearchField.h"
#include "browser/MenuBarPopoverView.h"
#include "browser/ToolCardView.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

namespace {

struct Exposed {
    QAccessible::Role role;
    QString name;
};

Exposed exposed(QObject* object)
{
    // A widget with no accessibility interface comes back as NoRole with an empty name, so
    // assertions fail on the value instead of dereferencing null.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    if (!iface)
        return {QAccessible::NoRole, {}};
    return {iface->role(), iface->text(QAccessible::Name)};
}

}  // namespace

TEST(Accessibility, BrowserControlsAreNamedButtonsAndFields)
{
    BrowserFixture f;
    auto view = f.makeContentView();
    // The search field is read through its inner line edit, which is the widget that carries the
    // editable-text role and placeholder name.
    const Exposed search = exposed(view->searchField()->lineEdit());
    EXPECT_EQ(search.role, QAccessible::EditableText);
    EXPECT_EQ(search.name, "Search tools...");

    for (CategoryPill* pill : view->pills()) {
        const Exposed e = exposed(pill);
        EXPECT_EQ(e.role, QAccessible::RadioButton);
        EXPECT_EQ(e.name, pill->text());
        EXPECT_EQ(pill->focusPolicy(), Qt::StrongFocus);
    }

    view->selectCategory(ToolCategory::all);
    for (ToolCardView* card : view->visibleGridCards()) {
        const Exposed e = exposed(card);
        EXPECT_EQ(e.role, QAccessible::Button);
        EXPECT_EQ(e.name, card->tool().name);
        // The star's accessible name must match its tooltip, which changes with favorite state.
        EXPECT_EQ(exposed(card->starButton()).name, card->starButton()->toolTip());
        EXPECT_FALSE(exposed(card->infoButton()).name.isEmpty());
    }
}

namespace {

// Every choice of which only one holds on `screen` (segments, preset chips, category pills) is read as a
// radio button that says whether it is the one chosen. Returns how many it found.
int checkExclusiveChoices(QWidget* screen)
{
    // Every choice is gathered first, so the returned count includes choices whose interface turns
    // out to be missing.
    QList<QPair<QAbstractButton*, bool>> choices;
    for (ChoiceGroup* group : screen->findChildren<ChoiceGroup*>())
        for (int i = 0; i < group->count(); ++i)
            choices.append({group->button(i), group->button(i)->isChecked()});
    for (CategoryPill* pill : screen->findChildren<CategoryPill*>())
        choices.append({pill, pill->isSelected()});
    for (const auto& [button, chosen] : choices) {
        SCOPED_TRACE(button->text().toStdString());
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
        // A missing interface is recorded as a failure, but the remaining choices are still
        // checked.
        EXPECT_NE(iface, nullptr);
        if (!iface)
            continue;
        EXPECT_EQ(iface->role(), QAccessible::RadioButton);
        EXPECT_TRUE(iface->state().checkable);
        EXPECT_EQ(iface->state().checked, chosen);
    }
    return int(choices.size());
}

}  // namespace

TEST(Accessibility, ExclusiveChoicesAreRadioButtonsOnEveryScreen)
{
    int found = 0;
    for (const Tool& tool : Tool::allTools()) {
        SCOPED_TRACE(tool.name.toStdString());
        StillWorld world;
        std::unique_ptr<QWidget> screen = world.open(tool);
        found += checkExclusiveChoices(screen.get());
    }
    // Some screens have no exclusive choice, so only the total across all tools has to be
    // positive.
    EXPECT_GT(found, 0);

    BrowserFixture f;
    // The updater gets an empty feed address; here it is needed only to build SettingsView.
    UpdaterController updater(*f.defaults, UpdaterController::Options{{}, "Farrowby", BuildInfo::version(), false, false});
    SettingsView settings(*f.appState, *f.settings, updater);
    settings.show();
    settings.setSelectedSection(SettingsSection::appearance);
    testing_support::drainEvents();
    // The appearance section alone must expose at least two such choices.
    EXPECT_GE(checkExclusiveChoices(&settings), 2);
}

TEST(Accessibility, PillsTellWhichOneIsSelected)
{
    BrowserFixture f;
    auto view = f.makeContentView();
    const auto checkedPills = [&] {
        QStringList checked;
        for (CategoryPill* pill : view->pills()) {
            const QAccessible::State state = QAccessible::queryAccessibleInterface(pill)->state();
            EXPECT_TRUE(state.checkable) << pill->text().toStdString();
            if (state.checked)
                checked << pill->text();
        }
        return checked;
    };
    // On a fresh fixture, Favorites is the only pill that reads as checked.
    EXPECT_EQ(checkedPills(), QStringList{"Favorites"});
    view->pills()[2]->click();  // Favorites, All, Text
    EXPECT_EQ(checkedPills(), QStringList{"Text"});
    // Clicking the selected pill again leaves it selected.
    view->pills()[2]->click();
    EXPECT_EQ(checkedPills(), QStringList{"Text"});
    // Space on a focused pill selects it just as a click does.
    QTest::keyClick(view->pills()[0], Qt::Key_Space);
    EXPECT_EQ(checkedPills(), QStringList{"Favorites"});
    // A screen reader presses a pill as a button.
    QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(view->pills()[1])->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(checkedPills(), QStringList{"All"});
}

TEST(Accessibility, GridCardsAreReadInTheOrderTheyShow)
{
    BrowserFixture f;
    auto view = f.makeContentView();
    // The cards a screen reader finds under the grid, in the order it reads them.
    const auto readOrder = [&] {
        QStringList names;
        const QList<ToolCardView*> shown = view->visibleGridCards();
        if (shown.isEmpty())
            return names;
        // The grid is taken to be the parent of the first visible card. Children that report
        // invisible, such as cards of other categories, are skipped.
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(shown.first()->parentWidget());
        for (int i = 0; i < grid->childCount(); ++i) {
            QAccessibleInterface* child = grid->child(i);
            if (!child->state().invisible)
                names << child->text(QAccessible::Name);
        }
        return names;
    };
    // Left to right, then top to bottom.
    const auto screenOrder = [&] {
        QList<ToolCardView*> cards = view->visibleGridCards();
        std::stable_sort(cards.begin(), cards.end(), [](ToolCardView* a, ToolCardView* b) {
            // Pairs compare row first, then column. A card at y 0, x 200 comes before one at y
            // 100, x 0.
            return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
        });
        QStringList names;
        for (ToolCardView* card : cards)
            names << card->tool().name;
        return names;
    };
    // Cards are made as a category first needs them, so the later ones were made out of screen order.
    for (const ToolCategory category : {ToolCategory::math, ToolCategory::developer, ToolCategory::all}) {
        view->selectCategory(category);
        QApplication::processEvents();
        EXPECT_EQ(readOrder(), screenOrder()) << ToolCategories::rawValue(category).toStdString();
    }
    view->setSearchText(QStringLiteral("to"));
    QApplication::processEvents();
    EXPECT_EQ(readOrder(), screenOrder());
    // The search text "to" must match more than three tools, so the order check covers several
    // rows.
    EXPECT_GT(readOrder().size(), 3);

    // The card under the pointer draws above its neighbours but is still read in its place.
    ToolCardView* first = view->visibleGridCards().first();
    const QPoint centre = first->rect().center();
    QMouseEvent move(QEvent::MouseMove, centre, first->mapToGlobal(centre), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(first, &move);
    // Hovering moved the card to the end of its parent's child list. The reading order must still
    // start with it, so that order does not follow the child list.
    EXPECT_EQ(first->parentWidget()->children().last(), first);
    EXPECT_EQ(readOrder(), screenOrder());
    EXPECT_EQ(readOrder().first(), first->tool().name);
}

TEST(Accessibility, KeyboardOpensCardsAndTogglesStars)
{
    BrowserFixture f(QStringList{});
    auto view = f.makeContentView();
    view->selectCategory(ToolCategory::text);
    ToolCardView* first = view->visibleGridCards().first();
    first->starButton()->setFocus();
    // With no favorites to begin with, Space on the first Text card's star makes that tool a
    // favorite and switches the tooltip to the removal wording.
    QTest::keyClick(first->starButton(), Qt::Key_Space);
    EXPECT_TRUE(f.appState->isFavorite(first->tool()));
    EXPECT_EQ(first->starButton()->toolTip(), "Remove from favorites");
    first->setFocus();
    // Return on the focused card opens its tool in the view.
    QTest::keyClick(first, Qt::Key_Return);
    ASSERT_TRUE(view->activeTool().has_value());
    EXPECT_EQ(view->activeTool()->name, first->tool().name);
}

TEST(Accessibility, PopoverRowsAreNamedByTheirTitles)
{
    BrowserFixture f({"Timer"});
    PopoverActions actions(*f.appState);
    MenuBarPopoverView view(*f.appState, *f.settings, actions);
    EXPECT_EQ(exposed(view.favoriteRows()[0]).name, "Timer");
    EXPECT_EQ(exposed(view.openAppRow()).name, "Open App");
    EXPECT_EQ(exposed(view.settingsRow()).name, "Settings");
    EXPECT_EQ(exposed(view.quitRow()).name, "Quit Farrowby");
    EXPECT_EQ(exposed(view.quitRow()).role, QAccessible::Button);
    view.favoriteRows()[0]->setFocus();
    // Return on a favorite row sets that tool as the app state's pending tool.
    QTest::keyClick(view.favoriteRows()[0], Qt::Key_Return);
    EXPECT_EQ(f.appState->pendingTool()->name, "Timer");
}
