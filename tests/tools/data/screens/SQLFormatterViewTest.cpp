/*
 * Types or pastes SQL into the SQL Formatter screen and checks the output panel's text and header,
 * the Clear button, and the uppercase toggle.
 */
#include "support/ScreenTesting.h"
#include "tools/data/screens/SQLFormatterView.h"
#include "toolkit/PlainTextButton.h"

#include <gtest/gtest.h>

#include <QCheckBox>

namespace {

TEST(SQLFormatterView, FormatsAsTypedAndFollowsTheCaseToggle)
{
    auto view = showScreen<SQLFormatterView>(QStringLiteral("SQL Formatter"));
    EXPECT_FALSE(view->clearButton()->isEnabled());
    EXPECT_EQ(headerOf(view->outputPanel()), "Output");

    // By default keywords come out uppercase. Each selected column gets its own indented line,
    // operators are spaced, and AND is indented under WHERE. That makes six lines, so the header
    // reads "6 lines".
    type(view->inputPanel()->editor(), "select id,name from users where a>=1 and b<>2");
    EXPECT_EQ(view->outputPanel()->output(),
              "SELECT\n  id,\n  name\nFROM users\nWHERE a >= 1\n  AND b <> 2");
    EXPECT_EQ(headerOf(view->outputPanel()), "6 lines");
    EXPECT_TRUE(view->clearButton()->isEnabled());

    // Unchecking the box lowercases only the keywords; the layout stays the same.
    view->uppercaseCheckBox()->click();
    EXPECT_EQ(view->outputPanel()->output(),
              "select\n  id,\n  name\nfrom users\nwhere a >= 1\n  and b <> 2");
    // Changing the case keeps the statement.
    EXPECT_EQ(view->inputPanel()->text(), "select id,name from users where a>=1 and b<>2");
}

TEST(SQLFormatterView, WhiteSpaceAloneEnablesClearButGivesNoOutput)
{
    auto view = showScreen<SQLFormatterView>(QStringLiteral("SQL Formatter"));
    // Only white space: Clear is enabled, but there is no output and the header keeps its
    // empty-state title.
    type(view->inputPanel()->editor(), "  \n ");
    EXPECT_TRUE(view->clearButton()->isEnabled());
    EXPECT_EQ(view->outputPanel()->output(), "");
    EXPECT_EQ(headerOf(view->outputPanel()), "Output");

    view->clearButton()->click();
    EXPECT_EQ(view->inputPanel()->text(), "");
    EXPECT_FALSE(view->clearButton()->isEnabled());
}

TEST(SQLFormatterView, LiteralsComeBackAsTyped)
{
    auto view = showScreen<SQLFormatterView>(QStringLiteral("SQL Formatter"));
    // The doubled quote and the comma inside the string, and the comma in the trailing comment, do
    // not split the column list.
    paste(view->inputPanel(), "select 'it''s, here' as t, b from x -- a, b\nwhere c=1");
    EXPECT_EQ(view->outputPanel()->output(),
              "SELECT\n  'it''s, here' AS t,\n  b\nFROM x -- a, b\nWHERE c = 1");
}

}  // namespace
