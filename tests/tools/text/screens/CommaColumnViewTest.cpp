/*
 * Checks that CommaColumnView's direction button switches between splitting CSV into a column and
 * joining a column into CSV. Each switch empties the input and puts focus back in the editor. The
 * spaces-after-commas option keeps its value across switches, and its row shows only in the
 * column-to-CSV direction.
 */
#include "support/ScreenTesting.h"
#include "tools/text/screens/CommaColumnView.h"
#include "toolkit/TextView.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>

namespace {

TEST(CommaColumnView, SwitchingDirectionEmptiesTheInputAndKeepsTheOption)
{
    auto view = showScreen<CommaColumnView>();
    TextView* editor = view->inputPanel()->editor();
    EXPECT_EQ(view->directionButton()->text(), QString::fromUtf8("CSV \xe2\x86\x92 Column"));
    EXPECT_FALSE(view->optionsRow()->isVisible());
    paste(view->inputPanel(), "a, b");

    // Focus is cleared first, so the later hasFocus check proves the switch itself gave focus
    // back.
    editor->clearFocus();
    view->directionButton()->click();
    EXPECT_EQ(view->direction(), CommaColumnView::Direction::columnToComma);
    EXPECT_EQ(editor->text(), "");
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(editor->placeholderText(), "Paste one item per line…");
    EXPECT_EQ(headerOf(view->outputPanel()), QString::fromUtf8("Column \xe2\x86\x92 CSV"));
    EXPECT_TRUE(view->optionsRow()->isVisible());

    // The blank line and the final line feed make no items, so three lines give two items joined
    // as a,b.
    paste(view->inputPanel(), "a\n\nb\n");
    EXPECT_EQ(view->outputPanel()->output(), "a,b");
    EXPECT_EQ(headerOf(view->outputPanel()), "2 items");
    view->spacesCheckBox()->click();
    EXPECT_TRUE(view->spacesAfterCommas());
    EXPECT_EQ(view->outputPanel()->output(), "a, b");

    view->directionButton()->click();
    EXPECT_FALSE(view->optionsRow()->isVisible());
    EXPECT_TRUE(view->spacesAfterCommas());  // kept across switches
    EXPECT_EQ(view->outputPanel()->output(), "");
}

}  // namespace
