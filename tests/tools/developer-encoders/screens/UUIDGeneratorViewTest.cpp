/*
 * Checks the UUID generator screen: it opens with one UUID, shows the newest as current and the
 * earlier ones as recent rows with their age, and keeps ten at most. The ages come from the
 * fixture's test clock. Only the screen's own Clear History button empties the list; the app-wide
 * clearAllToolHistory notification does not.
 */
#include "tools/developer-encoders/screens/UUIDGeneratorView.h"

#include "EncoderScreenTesting.h"
#include "toolkit/InlineCopyButton.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/ToolHeader.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

namespace {
class UUIDGeneratorViewTest : public EncoderScreenTest {};
}  // namespace

TEST_F(UUIDGeneratorViewTest, OpensWithOneAndKeepsTheTenNewest)
{
    auto view = open<UUIDGeneratorView>(QStringLiteral("UUID Generator"));
    ASSERT_EQ(view->uuids().size(), 1u);
    const QString first = view->uuids().front().uuid;
    // Lower-case hex in 8-4-4-4-12 groups, with 4 as the version digit and 8, 9, a or b as the
    // variant digit.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"))
                    .match(first)
                    .hasMatch())
        << first.toStdString();
    EXPECT_EQ(view->currentLabel()->accessibleName(), QStringLiteral("Current UUID: ") + first);
    EXPECT_TRUE(view->currentCopyButton()->isVisible());
    EXPECT_FALSE(view->recentSection()->isVisible());
    EXPECT_TRUE(view->clearHistoryButton()->isEnabled());
    EXPECT_EQ(view->clearHistoryButton()->text(), QStringLiteral("Clear History"));

    // The earlier one moves into the recent rows, with how long ago it was made.
    clock.advance(5'000);
    // The fixture's clock has moved on five seconds, so the earlier UUID's row reads "5 sec. ago".
    view->generateNewButton()->click();
    const QString second = view->uuids().front().uuid;
    EXPECT_NE(second, first);
    EXPECT_TRUE(view->recentSection()->isVisible());
    // The recent rows leave out the current UUID.
    ASSERT_EQ(view->recentLabels().size(), 1);
    EXPECT_EQ(view->recentLabels()[0]->accessibleName(), first + QStringLiteral(", 5 sec. ago"));
    view->recentCopyButtons()[0]->click();
    EXPECT_EQ(clipboard.string(), first);
    view->currentCopyButton()->click();
    EXPECT_EQ(clipboard.string(), second);

    // 2 + 5 + 5: the ten newest stay, so both earlier ones are gone.
    view->generateFiveButton()->click();
    // Two plus five makes seven UUIDs: one current and six recent.
    EXPECT_EQ(view->recentLabels().size(), 6);
    view->generateFiveButton()->click();
    // Twelve were made in all, and only the ten newest stay: one current and nine recent.
    ASSERT_EQ(view->uuids().size(), 10u);
    EXPECT_EQ(view->recentLabels().size(), 9);
    for (const UuidGenerator::Entry& entry : view->uuids()) {
        EXPECT_NE(entry.uuid, first);
        EXPECT_NE(entry.uuid, second);
    }
    // uuids() runs newest first: the first recent row shows uuids()[1].
    EXPECT_TRUE(view->recentLabels()[0]->accessibleName().startsWith(view->uuids()[1].uuid));
}

TEST_F(UUIDGeneratorViewTest, OnlyItsOwnButtonClearsTheList)
{
    auto view = open<UUIDGeneratorView>(QStringLiteral("UUID Generator"));
    view->generateNewButton()->click();
    // The app-wide history clear is posted, but this screen's list keeps both entries.
    notifications.post(Notifications::clearAllToolHistory);
    testing_support::drainEvents();
    EXPECT_EQ(view->uuids().size(), 2u);

    // Clearing leaves "-" as the current label, hides its copy button and the recent rows, and
    // disables Clear History until something new is made.
    view->clearHistoryButton()->click();
    EXPECT_TRUE(view->uuids().empty());
    EXPECT_EQ(view->currentLabel()->text(), QStringLiteral("-"));
    EXPECT_FALSE(view->currentCopyButton()->isVisible());
    EXPECT_FALSE(view->recentSection()->isVisible());
    EXPECT_FALSE(view->clearHistoryButton()->isEnabled());

    view->generateNewButton()->click();
    EXPECT_EQ(view->uuids().size(), 1u);
    EXPECT_FALSE(view->recentSection()->isVisible());
}
