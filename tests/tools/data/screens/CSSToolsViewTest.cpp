/*
 * Drives the CSS Tools screen through its input editor, mode picker and clear button, and checks
 * the output text and the header above it. Minify is the starting mode, prettify reformats the
 * same input, and Clear empties the panels.
 */
#include "support/ScreenTesting.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/SegmentedPicker.h"
#include "tools/data/screens/CSSToolsView.h"

#include <gtest/gtest.h>

#include <QToolButton>

namespace {

TEST(CSSToolsView, MinifiesThenPrettifiesTheSameInput)
{
    auto view = showScreen<CSSToolsView>(QStringLiteral("CSS Tools"));
    EXPECT_EQ(headerOf(view->outputPanel()), "Output");
    EXPECT_FALSE(view->clearButton()->isEnabled());
    EXPECT_EQ(view->modePicker()->selectedIndex(), 0);

    type(view->inputPanel()->editor(), "a { color : red ; }");
    EXPECT_EQ(view->outputPanel()->output(), "a{color:red;}");
    // The header gives both sizes and the saving: 6 of 19 bytes is about 31.6%, shown as 31%.
    EXPECT_EQ(headerOf(view->outputPanel()), QString::fromUtf8("19 B \xe2\x86\x92 13 B  (31% smaller)"));

    view->modePicker()->segment(1)->click();
    EXPECT_EQ(view->mode(), CssTools::CSSMode::prettify);
    EXPECT_EQ(view->outputPanel()->output(), "a {\n    color:red;\n\n}");
    EXPECT_TRUE(headerOf(view->outputPanel()).endsWith("B  (Formatted)"));
    EXPECT_EQ(view->inputPanel()->text(), "a { color : red ; }");

    view->clearButton()->click();
    EXPECT_EQ(view->outputPanel()->output(), "");
    EXPECT_EQ(headerOf(view->outputPanel()), "Output");
    EXPECT_EQ(view->mode(), CssTools::CSSMode::prettify);  // Clear keeps the mode
}

TEST(CSSToolsView, OnlyCommentsEnableClearButLeaveNoOutput)
{
    auto view = showScreen<CSSToolsView>(QStringLiteral("CSS Tools"));
    // A lone comment counts as input for Clear but minifies to nothing, so the header stays
    // "Output".
    paste(view->inputPanel(), "/* it's */");
    EXPECT_TRUE(view->clearButton()->isEnabled());
    EXPECT_EQ(view->outputPanel()->output(), "");
    EXPECT_EQ(headerOf(view->outputPanel()), "Output");
}

}  // namespace
