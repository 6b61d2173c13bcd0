/*
 * Checks that the order button reverses the sort direction and re-sorts the unchanged input, and
 * that Clear leaves the chosen direction alone.
 */
#include "support/ScreenTesting.h"
#include "tools/text/screens/SortLinesView.h"
#include "toolkit/TextView.h"

#include <gtest/gtest.h>
#include <QPushButton>

namespace {

TEST(SortLinesView, OrderButtonResortsTheSameInput)
{
    auto view = showScreen<SortLinesView>();
    EXPECT_EQ(view->orderButton()->text(), QString::fromUtf8("A \xe2\x86\x92 Z"));
    // The trailing newline leaves an empty last line, which sorts first in ascending order.
    paste(view->inputPanel(), "pear\nApple\nbanana\n");
    EXPECT_EQ(view->outputPanel()->output(), "\nApple\nbanana\npear");

    view->orderButton()->click();
    EXPECT_FALSE(view->ascending());
    EXPECT_EQ(view->orderButton()->text(), QString::fromUtf8("Z \xe2\x86\x92 A"));
    EXPECT_EQ(view->orderButton()->accessibleName(), view->orderButton()->text());
    // In descending order the empty line moves to the end, which gives the trailing "\n".
    EXPECT_EQ(view->outputPanel()->output(), "pear\nbanana\nApple\n");
    // Only the output is re-sorted; the input text stays as pasted.
    EXPECT_EQ(view->inputPanel()->editor()->text(), "pear\nApple\nbanana\n");

    view->clearButton()->click();
    EXPECT_FALSE(view->ascending());  // "Clear" empties the text only
}

}  // namespace
