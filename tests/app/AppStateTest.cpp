/*
 * Tests how AppState loads, stores and announces favourite tool names, using MemoryUserDefaults as
 * its store. The cases cover the fallback to kDefaults, unknown names that are kept but not
 * resolved, the twelve-favourite limit, removal, index-based moves and signals that fire only on
 * real changes. stored() reads back what AppState wrote so that each test can compare memory and
 * storage.
 */
#include "app/AppState.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QSignalSpy>

namespace {

// These are the names expected in both memory and storage whenever no usable list is stored.
const QStringList kDefaults = {"Word Counter", "Case Converter", "JSON Formatter", "Color Converter"};

QStringList stored(const UserDefaults& defaults)
{
    // The sentinel takes the place of a missing or unreadable list, so it never equals an expected
    // list and the failure shows in the output.
    return AppState::storedFavoriteNames(defaults).value_or(QStringList{"<not a list of texts>"});
}

// The lookup result is dereferenced without a check, so each name passed here must be a real tool.
Tool tool(const char* name) { return *Tool::named(QString::fromUtf8(name)); }

}  // namespace

TEST(AppState, LoadFallsBackToDefaultsOnlyForMissingOrMisshapenLists)
{
    struct Case {
        const char* label;
        QJsonObject initial;
        QStringList expected;
        // When this is true, loading must have replaced the store with kDefaults. Otherwise the
        // stored list must equal the expected one.
        bool expectDefaultsWritten;
    };
    const Case cases[] = {
        {"nothing stored", {}, kDefaults, true},
        {"empty list", {{"favoriteNames", QJsonArray()}}, {}, false},
        {"number inside", {{"favoriteNames", QJsonArray{42}}}, kDefaults, true},
        {"not a list", {{"favoriteNames", "Word Counter"}}, kDefaults, true},
        {"foreign name kept", {{"favoriteNames", QJsonArray{"Old Tool", "Word Counter"}}}, {"Old Tool", "Word Counter"}, false},
    };
    for (const Case& c : cases) {
        MemoryUserDefaults defaults(c.initial);
        AppState state(defaults);
        EXPECT_EQ(state.favoriteNames(), c.expected) << c.label;
        EXPECT_EQ(stored(defaults), c.expectDefaultsWritten ? kDefaults : c.expected) << c.label;
    }
}

TEST(AppState, FavoriteToolsSkipsUnknownNames)
{
    MemoryUserDefaults defaults({{"favoriteNames", QJsonArray{"Old Tool", "Word Counter"}}});
    AppState state(defaults);
    // "Old Tool" has no tool, so only Word Counter resolves. Adding Slugify still keeps the
    // unknown name in storage.
    ASSERT_EQ(state.favoriteTools().size(), 1);
    EXPECT_EQ(state.favoriteTools().first(), tool("Word Counter"));
    state.toggleFavorite(tool("Slugify"));
    EXPECT_EQ(stored(defaults), QStringList({"Old Tool", "Word Counter", "Slugify"}));
}

TEST(AppState, ToggleRemovesAppendsAndStopsAtTwelve)
{
    MemoryUserDefaults defaults({{"favoriteNames", QJsonArray()}});
    AppState state(defaults);
    QStringList twelve;
    // Favouriting the first twelve tools in catalog order fills the list to its limit.
    for (int i = 0; i < 12; ++i) {
        state.toggleFavorite(Tool::allTools().at(i));
        twelve.append(Tool::allTools().at(i).name);
    }
    EXPECT_EQ(state.favoriteNames(), twelve);

    QSignalSpy names(&state, &AppState::favoriteNamesChanged);
    const int writesBefore = defaults.snapshot().size();
    // A thirteenth toggle must leave the names, the stored list, the signal count and the store's
    // snapshot size all unchanged. It only raises the limit message, which must clear on its own.
    state.toggleFavorite(Tool::allTools().at(12));
    EXPECT_EQ(state.favoriteNames(), twelve);
    EXPECT_EQ(stored(defaults), twelve);
    EXPECT_EQ(names.count(), 0);
    EXPECT_EQ(defaults.snapshot().size(), writesBefore);
    EXPECT_TRUE(state.showMaxFavoritesMessage());
    EXPECT_TRUE(testing_support::waitUntil([&] { return !state.showMaxFavoritesMessage(); }));

    // Off and on again moves a tool to the end; removing one of the twelve works at the limit.
    state.toggleFavorite(Tool::allTools().at(0));
    state.toggleFavorite(Tool::allTools().at(0));
    EXPECT_EQ(state.favoriteNames().last(), Tool::allTools().at(0).name);
    EXPECT_EQ(state.favoriteNames().size(), 12);
}

TEST(AppState, RemoveWritesEvenWhenNothingWasRemoved)
{
    // Both Slugify entries go, so removal drops every duplicate of a name.
    MemoryUserDefaults defaults({{"favoriteNames", QJsonArray{"Slugify", "Word Counter", "Slugify"}}});
    AppState state(defaults);
    state.removeFavorite(tool("Slugify"));
    EXPECT_EQ(state.favoriteNames(), QStringList({"Word Counter"}));

    // With the key deleted, removing a tool that is not a favourite still writes the list and
    // emits once.
    defaults.remove("favoriteNames");
    QSignalSpy names(&state, &AppState::favoriteNamesChanged);
    state.removeFavorite(tool("Timer"));
    EXPECT_EQ(stored(defaults), QStringList({"Word Counter"}));
    EXPECT_EQ(names.count(), 1);
}

TEST(AppState, MoveFollowsListMoveSemantics)
{
    struct Case {
        QSet<int> from;
        int to;
        QStringList expected;
    };
    const Case cases[] = {
        {{0}, 2, {"B", "A", "C"}},
        {{0}, 3, {"B", "C", "A"}},
        {{2}, 0, {"C", "A", "B"}},
        {{1}, 1, {"A", "B", "C"}},
        {{0, 2}, 1, {"A", "C", "B"}},
    };
    for (const Case& c : cases) {
        MemoryUserDefaults defaults({{"favoriteNames", QJsonArray{"A", "B", "C"}}});
        AppState state(defaults);
        state.moveFavorites(c.from, c.to);
        // The target index labels the failing case.
        EXPECT_EQ(state.favoriteNames(), c.expected) << c.to;
        EXPECT_EQ(stored(defaults), c.expected);
    }
}

TEST(AppState, NotifiesOnlyOnChange)
{
    MemoryUserDefaults defaults;
    AppState state(defaults);
    QSignalSpy pending(&state, &AppState::pendingToolChanged);
    QSignalSpy favorites(&state, &AppState::pendingShowFavoritesChanged);
    QSignalSpy names(&state, &AppState::favoriteNamesChanged);

    // Clearing when nothing is pending emits nothing, and setting Timer twice emits once. The same
    // name with a new id emits again, so identity includes the id, and clearing and setting again
    // brings the count to 4.
    state.setPendingTool(std::nullopt);
    state.setPendingTool(tool("Timer"));
    state.setPendingTool(tool("Timer"));
    EXPECT_EQ(pending.count(), 1);
    Tool sameNameNewId = tool("Timer");
    sameNameNewId.id = QUuid::createUuid();
    state.setPendingTool(sameNameNewId);
    EXPECT_EQ(pending.count(), 2);
    state.setPendingTool(std::nullopt);
    state.setPendingTool(tool("Timer"));
    EXPECT_EQ(pending.count(), 4);

    state.setPendingShowFavorites(false);
    state.setPendingShowFavorites(true);
    state.setPendingShowFavorites(true);
    EXPECT_EQ(favorites.count(), 1);

    // The loaded list is already kDefaults, so setting it again emits nothing.
    state.setFavoriteNames(kDefaults);
    EXPECT_EQ(names.count(), 0);
    state.setFavoriteNames({"Timer"});
    EXPECT_EQ(names.count(), 1);
    EXPECT_EQ(stored(defaults), kDefaults);  // an assignment stores nothing
}
