/*
 * Checks the three percent screens through their shared PercentScreen interface: two input cards,
 * a result card and a clear button. openTool picks the screen class by tool name. enter replaces
 * both cards' text by typing. Each check then reads the result card's figure, tone, summary, copy
 * button and message. The table test reuses one screen for as long as consecutive cases name the
 * same tool, so results must follow newly entered values and not depend on a fresh screen.
 */
#include "tools/math/screens/PercentChangeView.h"
#include "tools/math/screens/PercentDifferenceView.h"
#include "tools/math/screens/PercentOfView.h"

#include "MathScreenTesting.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/ToneLabel.h"
#include "tools/math/screens/MathInputCard.h"
#include "tools/math/screens/ShrinkingLabel.h"

#include <QLineEdit>
#include <QToolButton>

#include <optional>

namespace {

class PercentViewsTest : public MathScreenTest {
protected:
    // Any name other than the two checked here opens the Percent Of screen.
    std::unique_ptr<PercentScreen> openTool(const QString& name)
    {
        if (name == u"Percent Change")
            return open<PercentChangeView>(name);
        if (name == u"Percent Difference")
            return open<PercentDifferenceView>(name);
        return open<PercentOfView>(name);
    }
    static void enter(PercentScreen& view, const QString& first, const QString& second)
    {
        // Both cards are emptied before typing, so text from a previous case never runs into the
        // new input.
        view.firstCard()->setText(QString());
        view.secondCard()->setText(QString());
        type(view.firstCard()->lineEdit(), first);
        type(view.secondCard()->lineEdit(), second);
    }
};

TEST_F(PercentViewsTest, TypedValuesGiveTheFigureSummaryAndMessage)
{
    struct Case {
        QString tool;
        QString first;
        QString second;
        QString figure;  // as a screen reader reads it
        TextTone tone;
        std::optional<QString> summary;  // none: hidden
        bool copyable;
        std::optional<QString> message;
    };
    const QString valid = u"Enter valid numbers above"_qs;
    // 100 to 125 gives +25% in green and 200 to 150 gives −25% in red. 123456.7 to 1 rounds to
    // −100%, and the summary shows 1.235e+05. A start of 0, or "100 " with a trailing space,
    // brings the invalid message; empty fields bring none. The difference figures match the gap
    // over the mean: 2 / 11 = 18.18% and 1e6 / 1.5e6 = 66.67%. 10 and -10 have a mean of zero. 15%
    // of 200 is 30 and 0.5% of 0.001 is 5.0000e-06; "abc" turns the figure tertiary and shows no
    // message.
    const Case cases[] = {
        {u"Percent Change"_qs, u"100"_qs, u"125"_qs, u"Percent change: +25%"_qs, TextTone::green, u"100 \u2192 125"_qs, true, {}},
        {u"Percent Change"_qs, u"200"_qs, u"150"_qs, u"Percent change: \u221225%"_qs, TextTone::red, u"200 \u2192 150"_qs, true, {}},
        {u"Percent Change"_qs, u"123456.7"_qs, u"1"_qs, u"Percent change: \u2212100%"_qs, TextTone::red, u"1.235e+05 \u2192 1"_qs, true, {}},
        {u"Percent Change"_qs, u"0"_qs, u"5"_qs, u"Percent change: -"_qs, TextTone::label, {}, false, valid},
        {u"Percent Change"_qs, u"100 "_qs, u"125"_qs, u"Percent change: -"_qs, TextTone::label, {}, false, valid},
        {u"Percent Change"_qs, {}, {}, u"Percent change: -"_qs, TextTone::label, {}, false, {}},
        {u"Percent Difference"_qs, u"10"_qs, u"12"_qs, u"Percent difference: 18.18%"_qs, TextTone::label, u"10 and 12"_qs, true, {}},
        {u"Percent Difference"_qs, u"1e6"_qs, u"2e6"_qs, u"Percent difference: 66.67%"_qs, TextTone::label, u"1000000 and 2000000"_qs, true, {}},
        {u"Percent Difference"_qs, u"10"_qs, u"-10"_qs, u"Percent difference: -"_qs, TextTone::label, {}, false, valid},
        {u"Percent Of"_qs, u"15"_qs, u"200"_qs, u"Result: 30"_qs, TextTone::accent, {}, true, {}},
        {u"Percent Of"_qs, u"10"_qs, u"0"_qs, u"Result: 0"_qs, TextTone::accent, {}, true, {}},
        {u"Percent Of"_qs, u"0.5"_qs, u"0.001"_qs, u"Result: 5.0000e-06"_qs, TextTone::accent, {}, true, {}},
        {u"Percent Of"_qs, u"15"_qs, u"abc"_qs, u"Result: -"_qs, TextTone::tertiary, {}, false, {}},
    };
    std::unique_ptr<PercentScreen> view;
    for (const Case& c : cases) {
        // The screen's accessible name equals its tool name, so a new screen opens only when the
        // tool changes between cases.
        if (!view || view->accessibleName() != c.tool)
            view = openTool(c.tool);
        enter(*view, c.first, c.second);
        const PercentResultCard* card = view->resultCard();
        const std::string context = (c.tool + u' ' + c.first + u'|' + c.second).toStdString();
        EXPECT_EQ(card->figure()->accessibleName(), c.figure) << context;
        EXPECT_EQ(card->figure()->tone(), c.tone) << context;
        EXPECT_EQ(card->summary()->isVisible(), c.summary.has_value()) << context;
        if (c.summary)
            EXPECT_EQ(card->summary()->text(), *c.summary) << context;
        EXPECT_EQ(card->copyButton()->isVisible(), c.copyable) << context;
        EXPECT_EQ(card->message()->isVisible(), c.message.has_value()) << context;
        if (c.message)
            EXPECT_EQ(card->message()->text(), *c.message) << context;
        // Clear is enabled whenever either card holds text, valid or not.
        EXPECT_EQ(view->clearButton()->isEnabled(), !c.first.isEmpty() || !c.second.isEmpty()) << context;
    }
}

TEST_F(PercentViewsTest, CopyPutsTheFigureOnTheClipboardAndClearStartsOver)
{
    auto view = openTool(u"Percent Change"_qs);
    EXPECT_TRUE(view->firstCard()->lineEdit()->hasFocus());
    EXPECT_FALSE(view->clearButton()->isEnabled());
    // 50 to -50 is a change of -100 on 50, so the figure is −200%.
    enter(*view, u"50"_qs, u"-50"_qs);
    PercentCopyButton* copy = view->resultCard()->copyButton();
    EXPECT_EQ(copy->text(), u"Copy"_qs);
    click(copy);
    // The minus of the figure is U+2212, as shown.
    EXPECT_EQ(pasteboard.string(), u"\u2212200%"_qs);
    EXPECT_EQ(copy->text(), u"Copied!"_qs);

    // After Clear the figure is "-" and the copy button is hidden. The button's label returns to
    // "Copy" only later, so the test waits for it.
    click(view->clearButton());
    EXPECT_TRUE(view->firstCard()->text().isEmpty());
    EXPECT_TRUE(view->secondCard()->text().isEmpty());
    EXPECT_TRUE(view->firstCard()->lineEdit()->hasFocus());
    EXPECT_FALSE(view->clearButton()->isEnabled());
    EXPECT_EQ(view->resultCard()->figure()->text(), u"-"_qs);
    EXPECT_FALSE(copy->isVisible());
    EXPECT_TRUE(testing_support::waitUntil([&] { return copy->text() == u"Copy"_qs; }));

    // Only the focused card's outline is drawn in the accent colour.
    view->secondCard()->focusField();
    EXPECT_TRUE(view->secondCard()->field()->showsFocusOutline());
    EXPECT_FALSE(view->firstCard()->field()->showsFocusOutline());
}

TEST_F(PercentViewsTest, PercentOfModesAskTheirOwnQuestion)
{
    auto view = open<PercentOfView>(u"Percent Of"_qs);
    EXPECT_EQ(view->questionLine()->text(), u"What is X% of Y?"_qs);
    enter(*view, u"15"_qs, u"200"_qs);
    // The visible question keeps X and Y, while its screen-reader name carries the typed numbers.
    EXPECT_EQ(view->questionLine()->accessibleName(), u"Question: What is 15% of 200?"_qs);
    EXPECT_EQ(view->resultCard()->figure()->text(), u"30"_qs);

    // The other question starts from empty fields with the X card renamed.
    click(view->modePicker()->segment(1));
    EXPECT_EQ(view->mode(), PercentOfMode::xIsWhatPercentOfY);
    EXPECT_TRUE(view->firstCard()->text().isEmpty());
    EXPECT_TRUE(view->secondCard()->text().isEmpty());
    EXPECT_TRUE(view->firstCard()->lineEdit()->hasFocus());
    EXPECT_EQ(view->firstCard()->label(), u"PART VALUE (X)"_qs);
    EXPECT_EQ(view->firstCard()->lineEdit()->placeholderText(), u"e.g. 30"_qs);
    EXPECT_EQ(view->questionLine()->text(), u"X is what % of Y?"_qs);

    type(view->firstCard()->lineEdit(), u"30"_qs);
    // With Y at 0 there is no figure, and the message names the zero whole value.
    type(view->secondCard()->lineEdit(), u"0"_qs);
    EXPECT_EQ(view->resultCard()->figure()->text(), u"-"_qs);
    EXPECT_EQ(view->resultCard()->message()->text(), u"Whole value (Y) cannot be zero"_qs);
    EXPECT_TRUE(view->resultCard()->message()->isVisible());
    type(view->secondCard()->lineEdit(), u".0"_qs);
    EXPECT_FALSE(view->resultCard()->message()->isVisible());
    view->secondCard()->setText(u"200"_qs);
    // 30 of 200 is 15%, and Copy puts exactly the shown figure on the pasteboard.
    EXPECT_EQ(view->resultCard()->figure()->text(), u"15%"_qs);
    click(view->resultCard()->copyButton());
    EXPECT_EQ(pasteboard.string(), u"15%"_qs);

    // Clear keeps the mode.
    click(view->clearButton());
    EXPECT_EQ(view->mode(), PercentOfMode::xIsWhatPercentOfY);
    EXPECT_EQ(view->questionLine()->text(), u"X is what % of Y?"_qs);
}

}  // namespace
