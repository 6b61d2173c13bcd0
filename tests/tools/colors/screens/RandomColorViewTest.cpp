/*
 * Tests the random colour screen, opened through ColorScreenTest with a scripted queue of random
 * draws. The first three draws give the starting colour's red, green and blue, and each Generate
 * click takes three more. The helper reads the history back through each entry's accessible name.
 * The tests check a ten-entry, newest-first history, copying from entries and rows, a clearing
 * notification that arrives twice, and a Generate click made after the scripted draws have run
 * out.
 */
#include "tools/colors/screens/RandomColorView.h"

#include "ColorScreenTesting.h"
#include "toolkit/InlineCopyButton.h"
#include "toolkit/PlainButton.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/ToolHeader.h"
#include "tools/colors/screens/ColorValueRow.h"

#include <QPushButton>

namespace {

class RandomColorViewTest : public ColorScreenTest {};

// Returns the entries in the order historyEntries gives them, which the tests expect to be newest
// first.
QStringList historyTexts(const RandomColorView& view)
{
    QStringList texts;
    for (const PlainButton* entry : view.historyEntries())
        texts.append(entry->accessibleName());
    return texts;
}

}  // namespace

TEST_F(RandomColorViewTest, GenerateKeepsTheLastTenColoursNewestFirst)
{
    // The opening triple 52, 152, 219 gives #3498DB; the twelve triples (i, 0, 0) for i = 0..11
    // give #000000 to #0B0000, one per Generate click.
    std::deque<std::uint64_t> draws{52, 152, 219};
    for (int i = 0; i < 12; ++i)
        draws.insert(draws.end(), {std::uint64_t(i), 0, 0});
    auto view = open<RandomColorView>("Random Color", draws);
    EXPECT_EQ(view->textRows()->hexRow()->value(), "#3498DB");
    EXPECT_EQ(view->textRows()->rgbRow()->value(), "rgb(52, 152, 219)");
    EXPECT_EQ(view->textRows()->hslRow()->value(), "hsl(204, 70%, 53%)");
    EXPECT_FALSE(view->historyVisible());

    view->generateButton()->click();
    EXPECT_TRUE(view->historyVisible());
    EXPECT_EQ(historyTexts(*view), QStringList({"#3498DB"}));
    EXPECT_EQ(view->textRows()->hexRow()->value(), "#000000");

    // Twelve clicks push twelve earlier colours (#3498DB, then #000000 to #0A0000); only the ten
    // newest stay, so #3498DB and #000000 drop out.
    for (int i = 0; i < 11; ++i)
        view->generateButton()->click();
    EXPECT_EQ(view->textRows()->hexRow()->value(), "#0B0000");
    EXPECT_EQ(historyTexts(*view), QStringList({"#0A0000", "#090000", "#080000", "#070000", "#060000", "#050000",
                                                "#040000", "#030000", "#020000", "#010000"}));

    // An entry copies its text and changes nothing else; a value row's button copies its own.
    view->historyEntries()[3]->click();
    // Counting from the newest, index 3 is #0A, #09, #08, #07: #070000.
    EXPECT_EQ(clipboard.board.string(), "#070000");
    EXPECT_EQ(view->textRows()->hexRow()->value(), "#0B0000");
    EXPECT_EQ(historyTexts(*view).size(), 10);
    view->textRows()->rgbRow()->copyButton()->click();
    EXPECT_EQ(clipboard.board.string(), "rgb(11, 0, 0)");
}

TEST_F(RandomColorViewTest, ClearingAllHistoryEmptiesItEvenWhenAskedTwice)
{
    // The opening colour is #010203, and the two clicks use 4, 5, 6 and 7, 8, 9, which leaves the
    // queue empty for the later click.
    auto view = open<RandomColorView>("Random Color", {1, 2, 3, 4, 5, 6, 7, 8, 9});
    view->generateButton()->click();
    view->generateButton()->click();
    EXPECT_EQ(view->historyEntries().size(), 2);

    // One confirmation in the settings arrives twice.
    notifications.post(Notifications::clearAllToolHistory);
    // The second post finds the history already empty and must leave it, and the current colour
    // #070809, as they are.
    notifications.post(Notifications::clearAllToolHistory);
    EXPECT_FALSE(view->historyVisible());
    EXPECT_TRUE(view->historyEntries().isEmpty());
    EXPECT_EQ(view->textRows()->hexRow()->value(), "#070809");

    // When the random source fails, the colour and history stay as they are.
    view->generateButton()->click();
    // The third click finds no scripted draws left.
    EXPECT_EQ(view->textRows()->hexRow()->value(), "#070809");
    EXPECT_FALSE(view->historyVisible());

    // The back button calls the callback that open() put in the tool context, which counts in
    // backs.
    view->header()->backButton()->click();
    EXPECT_EQ(backs, 1);
}
