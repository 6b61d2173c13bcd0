/*
 * Tests the JSON formatter screen: formatting as text is typed, the pretty and compact modes, the
 * validity badge, the character count in the output header, Clear, and the busy state while a
 * large input is worked on. The header counts characters as they are seen, not UTF-16 units.
 */
#include "support/ScreenTesting.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/SegmentedPicker.h"
#include "tools/data/screens/JSONFormatterView.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QToolButton>

namespace {

TEST(JSONFormatterView, FormatsAsTypedSwitchesModesAndClears)
{
    MemoryClipboard clipboard;
    auto view = showScreen<JSONFormatterView>("JSON Formatter");
    EXPECT_TRUE(view->input()->isFocused());
    EXPECT_FALSE(view->badge()->isVisible());
    EXPECT_EQ(headerOf(view->output()), "-");
    EXPECT_FALSE(view->clearButton()->isEnabled());

    type(view->input()->editor(), R"({"b": 1.50, "a": [1E+2, "\u00e9"]})");
    EXPECT_EQ(view->badgeText(), "Valid JSON");
    const QString pretty = QString::fromUtf8("{\n  \"a\": [\n    1E+2,\n    \"é\"\n  ],\n  \"b\": 1.50\n}");
    EXPECT_EQ(view->output()->output(), pretty);
    EXPECT_EQ(headerOf(view->output()), QString::number(pretty.size()) + " chars");
    EXPECT_TRUE(view->clearButton()->isEnabled());

    view->modePicker()->segment(1)->click();
    EXPECT_EQ(view->mode(), JSONFormatterView::Mode::compact);
    // Compact mode keeps the input's key order and drops all whitespace, which gives 25
    // characters.
    EXPECT_EQ(view->output()->output(), QString::fromUtf8(R"({"b":1.50,"a":[1E+2,"é"]})"));
    EXPECT_EQ(headerOf(view->output()), "25 chars");
    EXPECT_EQ(view->badgeText(), "Valid JSON");

    view->output()->copyButton()->click();
    EXPECT_EQ(clipboard.board.string(), view->output()->output());

    view->clearButton()->click();
    EXPECT_EQ(view->input()->text(), "");
    EXPECT_FALSE(view->badge()->isVisible());
    EXPECT_EQ(headerOf(view->output()), "-");
    EXPECT_EQ(view->mode(), JSONFormatterView::Mode::compact);  // Clear keeps the mode
}

TEST(JSONFormatterView, BadgeOutputAndCountForTextsThatGiveNoOutput)
{
    struct Case {
        QString input;
        QString badge;
        QString header;
    };
    // Whitespace alone, a scalar root and a missing value are all invalid and leave the output
    // empty.
    const Case cases[] = {
        {"   ", "Invalid JSON", "Invalid JSON"},
        {"42", "Invalid JSON", "Invalid JSON"},
        {R"({"a": })", "Invalid JSON", "Invalid JSON"},
        // A lone escaped surrogate is JSON but cannot be written as a character.
        {R"(["\ud800"])", "Valid JSON", "0 chars"},
    };
    auto view = showScreen<JSONFormatterView>("JSON Formatter");
    for (const Case& c : cases) {
        view->input()->setText(c.input);
        EXPECT_EQ(view->badgeText(), c.badge) << c.input.toStdString();
        EXPECT_EQ(view->output()->output(), "") << c.input.toStdString();
        // Invalid input shows "Invalid JSON" in place of a count; only the valid case reports 0
        // chars.
        EXPECT_EQ(headerOf(view->output()), c.header) << c.input.toStdString();
        EXPECT_EQ(view->badge()->accessibleName(), c.badge);
    }
}

TEST(JSONFormatterView, KeepsNoBreakSpacesAndCountsGraphemes)
{
    auto view = showScreen<JSONFormatterView>("JSON Formatter");
    view->modePicker()->segment(1)->click();
    // A no-break space must not turn into a space on its way from the editor; a flag is one character.
    paste(view->input(), QString::fromUtf8("[\"a\u00a0b\", \"\U0001F1E9\U0001F1EA\"]"));
    EXPECT_EQ(view->output()->output(), QString::fromUtf8("[\"a\u00a0b\",\"\U0001F1E9\U0001F1EA\"]"));
    // The count is 11: the brackets, the comma and four quotes make 7, then a, the no-break space
    // and b add 3, and the flag adds one more, though it spans four UTF-16 units.
    EXPECT_EQ(headerOf(view->output()), "11 chars");
}

TEST(JSONFormatterView, ALargeTextShowsNothingStaleWhileItIsWorkedOn)
{
    auto view = showScreen<JSONFormatterView>("JSON Formatter");
    paste(view->input(), "[1]");
    // "[1]" pretty-printed is "[\n  1\n]", which is 7 characters, the stale value the large input
    // must not leave showing.
    ASSERT_EQ(headerOf(view->output()), "7 chars");
    QString large = "[";
    large += QString("1,").repeated(150'000);
    large += "1]";
    view->input()->setText(large);
    // Setting the large text makes the view busy at once, with the header, the output and the
    // badge all cleared of the old result.
    ASSERT_TRUE(view->isBusy());
    EXPECT_EQ(headerOf(view->output()), "Working…");
    EXPECT_EQ(view->output()->output(), "");
    EXPECT_FALSE(view->badge()->isVisible());
    ASSERT_TRUE(testing_support::waitUntil([&] { return !view->isBusy(); }));
    EXPECT_EQ(view->badgeText(), "Valid JSON");
    EXPECT_EQ(headerOf(view->output()), "750007 chars");  // 150 001 lines "  1", joined by ",\n", in "[\n" … "\n]"
}

}  // namespace
