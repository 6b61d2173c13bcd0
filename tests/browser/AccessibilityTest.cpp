#include "BrowserFixture.h"

#include "toolkit/CategoryPill.h"
#include "toolkit/SearchField.h"
#include "browser/MenuBarPopoverView.h"
#include "browser/ToolCardView.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>
#include <QTest>

namespace {

struct Exposed {
    QAccessible::Role role;
    QString name;
};

Exposed exposed(QObject* object)
{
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
    const Exposed search = exposed(view->searchField()->lineEdit());
    EXPECT_EQ(search.role, QAccessible::EditableText);
    EXPECT_EQ(search.name, "Search tools...");

    for (CategoryPill* pill : view->pills()) {
        const Exposed e = exposed(pill);
        EXPECT_EQ(e.role, QAccessible::Button);
        EXPECT_EQ(e.name, pill->text());
        EXPECT_EQ(pill->focusPolicy(), Qt::StrongFocus);
    }

    view->selectCategory(ToolCategory::all);
    for (ToolCardView* card : view->visibleGridCards()) {
        const Exposed e = exposed(card);
        EXPECT_EQ(e.role, QAccessible::Button);
        EXPECT_EQ(e.name, card->tool().name);
        EXPECT_EQ(exposed(card->starButton()).name, card->starButton()->toolTip());
        EXPECT_FALSE(exposed(card->infoButton()).name.isEmpty());
    }
}

TEST(Accessibility, KeyboardOpensCardsAndTogglesStars)
{
    BrowserFixture f(QStringList{});
    auto view = f.makeContentView();
    view->selectCategory(ToolCategory::text);
    ToolCardView* first = view->visibleGridCards().first();
    first->starButton()->setFocus();
    QTest::keyClick(first->starButton(), Qt::Key_Space);
    EXPECT_TRUE(f.appState->isFavorite(first->tool()));
    EXPECT_EQ(first->starButton()->toolTip(), "Remove from favorites");
    first->setFocus();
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
    QTest::keyClick(view.favoriteRows()[0], Qt::Key_Return);
    EXPECT_EQ(f.appState->pendingTool()->name, "Timer");
}
