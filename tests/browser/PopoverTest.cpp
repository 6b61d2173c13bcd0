/*
 * Checks the menu-bar popover against the app state and settings it is built from. It covers which
 * favourite rows it shows and the shortcut text and symbols on them, how clicks and posted
 * shortcut notifications become pending requests and signals, how a long favourites list fits a
 * given height, and that Escape only closes it. Each test builds a fixture from a list of
 * favourite names, then a PopoverActions over its app state, then the view over both. The view is
 * expected to follow later changes to settings and favourites without being rebuilt.
 */
#include "BrowserFixture.h"

#include "browser/MenuBarPopoverView.h"
#include "platform/NotificationCenter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QLayout>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {
// Shared by the first test, where only its display string is compared, in the shortcut column of
// the Timer row.
const StoredShortcut kShortcut{0x120000, 13, QStringLiteral("⇧⌘W")};
}

TEST(Popover, RowsFollowFavouritesAndShortcuts)
{
    // "Not A Tool" is expected to get no row, so three names give two rows, in the order given.
    BrowserFixture f({"JSON Formatter", "Not A Tool", "Timer"});
    PopoverActions actions(*f.appState);
    MenuBarPopoverView view(*f.appState, *f.settings, actions);
    EXPECT_EQ(view.width(), 240);
    ASSERT_EQ(view.favoriteRows().size(), 2);
    EXPECT_EQ(view.favoriteRows()[0]->tool().name, "JSON Formatter");
    EXPECT_EQ(view.favoriteRows()[1]->tool().name, "Timer");
    // Before any shortcut is stored, neither favourite rows nor the open-app row show shortcut
    // text.
    EXPECT_TRUE(view.favoriteRows()[0]->content().shortcut.isEmpty());
    EXPECT_EQ(view.favoriteRows()[0]->content().trailingSymbol, "star.fill");
    EXPECT_FALSE(view.showsNoFavorites());
    EXPECT_TRUE(view.openAppRow()->content().shortcut.isEmpty());

    // Settings change after the view exists, so the next checks pass only if the rows update live
    // from settings.
    f.settings->setToolShortcut("Timer", kShortcut);
    f.settings->setGlobalShortcut(StoredShortcut{0x60000, 40, QStringLiteral("⌃⇧K")});
    EXPECT_EQ(view.favoriteRows()[1]->content().shortcut, "⇧⌘W");
    EXPECT_EQ(view.openAppRow()->content().shortcut, "⌃⇧K");
    EXPECT_EQ(view.openAppRow()->content().trailingSymbol, "arrow.up.forward");

    // Leaving only a name outside the catalogue must empty the list and bring up the no-favourites
    // state.
    f.appState->setFavoriteNames({"Not A Tool"});
    EXPECT_TRUE(view.favoriteRows().isEmpty());
    EXPECT_TRUE(view.showsNoFavorites());
}

TEST(Popover, RowsAndNotificationsHandOverRequests)
{
    BrowserFixture f({"Timer"});
    PopoverActions actions(*f.appState);
    MenuBarPopoverView view(*f.appState, *f.settings, actions);
    // The spies count requests the popover hands on to the rest of the program rather than acting
    // on itself.
    QSignalSpy opened(&actions, &PopoverActions::mainWindowRequested);
    QSignalSpy settings(&actions, &PopoverActions::settingsRequested);

    // A favourite row sets the pending tool and asks for the main window, leaving show-favourites
    // off.
    view.favoriteRows()[0]->click();
    EXPECT_EQ(f.appState->pendingTool()->name, "Timer");
    EXPECT_FALSE(f.appState->pendingShowFavorites());
    EXPECT_EQ(opened.count(), 1);
    // The pending tool is reset so the next click is judged on its own effect.
    f.appState->setPendingTool(std::nullopt);

    // The open-app row asks for the favourites view instead of a tool.
    view.openAppRow()->click();
    EXPECT_TRUE(f.appState->pendingShowFavorites());
    EXPECT_FALSE(f.appState->pendingTool().has_value());
    f.appState->setPendingShowFavorites(false);
    view.settingsRow()->click();
    EXPECT_EQ(settings.count(), 1);

    NotificationCenter& center = NotificationCenter::defaultCenter();
    // Counting from here keeps the notification cases apart from the clicks above.
    const int before = opened.count();
    // A lowercase name, an unknown name, a non-string value and an empty map must each be ignored:
    // no pending tool and no window request.
    for (const QVariantMap& info : {QVariantMap{{"toolName", "word counter"}}, QVariantMap{{"toolName", "Nope"}},
                                    QVariantMap{{"toolName", 42}}, QVariantMap{}})
        center.post(Notifications::toolShortcut, info);
    EXPECT_EQ(opened.count(), before);
    EXPECT_FALSE(f.appState->pendingTool().has_value());

    // An exact catalogue name opens a tool even if it has no row in the popover.
    center.post(Notifications::toolShortcut, {{"toolName", "Word Counter"}});  // not a favourite
    EXPECT_EQ(f.appState->pendingTool()->name, "Word Counter");
    EXPECT_EQ(opened.count(), before + 1);

    // The global shortcut carries no info; it asks for the favourites view and is a second window
    // request.
    center.post(Notifications::globalShortcut);
    EXPECT_TRUE(f.appState->pendingShowFavorites());
    EXPECT_EQ(opened.count(), before + 2);
}

TEST(Popover, ManyFavouritesScrollAndTheLastRowsStayWithinTheScreen)
{
    // Every catalogue tool becomes a favourite, far more rows than 600 px can hold.
    QStringList many;
    for (const Tool& tool : Tool::allTools())
        many << tool.name;
    BrowserFixture f(many);  // a hand-edited file has no limit
    PopoverActions actions(*f.appState);
    MenuBarPopoverView view(*f.appState, *f.settings, actions);
    ASSERT_EQ(view.favoriteRows().size(), Tool::allTools().size());
    // The popover is capped at 600 px, so the favourites must scroll instead of pushing the bottom
    // rows out of view.
    view.fitWithin(600);
    view.show();
    // Events are drained so layout and showing settle before any geometry is measured.
    testing_support::drainEvents(20);
    EXPECT_LE(view.height(), 600);
    for (QWidget* row : {static_cast<QWidget*>(view.openAppRow()), static_cast<QWidget*>(view.settingsRow()),
                         static_cast<QWidget*>(view.quitRow())}) {
        EXPECT_TRUE(row->isVisible());
        // Each bottom row's lower edge, mapped into the popover, must lie within the popover's
        // height.
        EXPECT_LE(row->mapTo(&view, QPoint(0, row->height())).y(), view.height());
    }
    // A positive scroll range shows that the favourites area, not the popover, absorbed the
    // overflow.
    EXPECT_TRUE(view.favoritesArea()->verticalScrollBar()->maximum() > 0);

    // A few favourites need no scrolling at all.
    f.appState->setFavoriteNames({"Timer", "Slugify"});
    // Fitting again after the favourites shrink must bring the scroll range back to zero.
    view.fitWithin(600);
    testing_support::drainEvents(20);
    EXPECT_EQ(view.favoritesArea()->verticalScrollBar()->maximum(), 0);
}

// Escape closes the popup from whichever row holds the keyboard, and asks nothing of the program.
TEST(Popover, EscapeClosesThePopupAndAsksForNothing)
{
    BrowserFixture f({"Timer", "Slugify"});
    PopoverActions actions(*f.appState);
    MenuBarPopoverView view(*f.appState, *f.settings, actions);
    // Escape should only emit finished; the three action spies show that nothing else was
    // requested.
    QSignalSpy finished(&view, &MenuBarPopoverView::finished);
    QSignalSpy opened(&actions, &PopoverActions::mainWindowRequested);
    QSignalSpy settings(&actions, &PopoverActions::settingsRequested);
    QSignalSpy quit(&actions, &PopoverActions::quitRequested);
    view.show();
    view.activateWindow();
    // Focus is then moved row by row, so Escape is tried from a favourite, the open-app row and
    // the quit row.
    view.focusFirstRow();
    for (QWidget* row : {static_cast<QWidget*>(view.favoriteRows()[1]), static_cast<QWidget*>(view.openAppRow()),
                         static_cast<QWidget*>(view.quitRow())}) {
        SCOPED_TRACE(row->accessibleName().toStdString());
        row->setFocus(Qt::TabFocusReason);
        // Counting per row shows that each press finished the popup exactly once.
        const int before = finished.count();
        QTest::keyClick(row, Qt::Key_Escape);
        EXPECT_EQ(finished.count(), before + 1);
    }
    EXPECT_EQ(opened.count() + settings.count() + quit.count(), 0);
    EXPECT_FALSE(f.appState->pendingTool().has_value());
    EXPECT_FALSE(f.appState->pendingShowFavorites());
}
