/*
 * Checks the random-number screen's draws, range validation, copy feedback and history against
 * scripted random bytes. The fixture opens one screen per test. generate scripts eight bytes and
 * presses the generate button. The scripted source's requests and exhausted show how many draws
 * read bytes, which proves that bad ranges are rejected before any bytes are read. History
 * clearing arrives through the fixture's notification centre.
 */
#include "tools/math/screens/RandomNumberView.h"

#include "MathScreenTesting.h"
#include "toolkit/PlainTextButton.h"
#include "tools/math/screens/ShrinkingLabel.h"
#include "toolkit/ToolHeader.h"
#include "tools/math/engine/RandomNumberModel.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

class RandomNumberViewTest : public MathScreenTest {
protected:
    RandomNumberViewTest() : view(open<RandomNumberView>(QStringLiteral("Random Number"))) {}

    QStringList chips() const
    {
        QStringList out;
        for (const QLabel* chip : view->historyChips())
            out.append(chip->text());
        return out;
    }
    // Draws with the next 8 bytes holding `offset`, which lands min + offset within the range.
    void generate(std::uint64_t offset)
    {
        // With the default range of 1 to 100, an offset of 41 gives 42.
        random.bytes(offset, 8);
        view->generateButton()->click();
    }

    std::unique_ptr<RandomNumberView> view;
};

TEST_F(RandomNumberViewTest, DrawsWithinTheRangeAndCopiesWithFeedback)
{
    EXPECT_EQ(view->minField()->text(), QStringLiteral("1"));
    EXPECT_EQ(view->maxField()->text(), QStringLiteral("100"));
    EXPECT_EQ(view->resultLabel()->text(), QStringLiteral("-"));
    EXPECT_FALSE(view->copyButton()->isVisible());
    EXPECT_FALSE(view->historySection()->isVisible());
    EXPECT_FALSE(view->errorLabel()->isVisible());

    generate(41);
    EXPECT_EQ(view->resultLabel()->text(), QStringLiteral("42"));
    EXPECT_EQ(view->resultLabel()->accessibleName(), QStringLiteral("Random number: 42"));
    EXPECT_TRUE(view->historySection()->isVisible());
    // The chip shows the bare number; its screen-reader name adds "History:".
    EXPECT_EQ(chips(), QStringList{"42"});
    EXPECT_EQ(view->historyChips()[0]->accessibleName(), QStringLiteral("History: 42"));

    // A negative range: the number and its copy carry a hyphen-minus.
    view->minField()->setText(QStringLiteral("-5"));
    view->maxField()->setText(QStringLiteral("5"));
    generate(0);
    EXPECT_EQ(view->resultLabel()->text(), QStringLiteral("-5"));
    ASSERT_TRUE(view->copyButton()->isVisible());
    view->copyButton()->click();
    EXPECT_EQ(pasteboard.string(), QStringLiteral("-5"));
    EXPECT_EQ(view->copyButton()->text(), QStringLiteral("Copied!"));
    EXPECT_TRUE(testing_support::waitUntil([&] { return view->copyButton()->text() == QStringLiteral("Copy"); }));

    // The whole 64-bit range draws without an error.
    view->minField()->setText(QStringLiteral("-9223372036854775808"));
    view->maxField()->setText(QStringLiteral("9223372036854775807"));
    generate(0);
    // Offset 0 on the full range gives the minimum, -2^63, and every scripted byte was read.
    EXPECT_EQ(view->resultLabel()->text(), QStringLiteral("-9223372036854775808"));
    EXPECT_FALSE(view->errorLabel()->isVisible());
    EXPECT_TRUE(random.exhausted());
}

TEST_F(RandomNumberViewTest, BadRangesShowTheirMessageAndKeepThePreviousNumber)
{
    // 1 plus 6 gives 7, the number that every bad case below must leave in place.
    generate(6);
    struct Case {
        const char* min;
        const char* max;
        const char* message;
    };
    // Reversed bounds get their own message. Empty text, a leading space, a fraction, a lone sign
    // and 2^63 count as invalid integers.
    const Case cases[] = {
        {"10", "1", "Min must be less than or equal to max."},
        {"", "5", "Enter valid integers for min and max."},
        {"1", " 5", "Enter valid integers for min and max."},
        {"1.5", "3", "Enter valid integers for min and max."},
        {"+", "3", "Enter valid integers for min and max."},
        {"1", "9223372036854775808", "Enter valid integers for min and max."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.min) + " .. " + c.max);
        view->minField()->setText(QString::fromUtf8(c.min));
        view->maxField()->setText(QString::fromUtf8(c.max));
        view->generateButton()->click();
        EXPECT_TRUE(view->errorLabel()->isVisible());
        EXPECT_EQ(view->errorLabel()->text(), QString::fromUtf8(c.message));
        EXPECT_EQ(view->resultLabel()->text(), QStringLiteral("7"));
        EXPECT_EQ(chips(), QStringList{"7"});
    }
    // Only the first draw asked for random bytes; no bad range asked for any.
    EXPECT_EQ(random.requests, 1);

    // A failing random source draws nothing and says so; the next good draw clears the message.
    view->minField()->setText(QStringLiteral("+5"));
    view->maxField()->setText(QStringLiteral("5"));
    // "+5" to 5 is a valid range, so the message comes from the failing source and not from
    // validation.
    random.failure();
    view->generateButton()->click();
    EXPECT_EQ(view->errorLabel()->text(), QStringLiteral("Failed to generate secure random number."));
    EXPECT_EQ(view->resultLabel()->text(), QStringLiteral("7"));
    generate(0);
    EXPECT_FALSE(view->errorLabel()->isVisible());
    // Chips list the newest first.
    EXPECT_EQ(chips(), (QStringList{"5", "7"}));
}

TEST_F(RandomNumberViewTest, HistoryKeepsTheLastTenAndEmptiesOnEveryClearRequest)
{
    for (std::uint64_t i = 0; i < 11; ++i)
        generate(i);
    // The draws give 1 to 11. Only the last ten stay, newest first, so 1 drops out.
    EXPECT_EQ(chips(), (QStringList{"11", "10", "9", "8", "7", "6", "5", "4", "3", "2"}));

    view->minField()->setText(QStringLiteral("x"));
    // The invalid min leaves an error showing, so the checks below can see that a clear request
    // does not touch it.
    view->generateButton()->click();
    // The request arrives twice per confirmation; only the history goes.
    center.post(Notifications::clearAllToolHistory);
    EXPECT_FALSE(view->historySection()->isVisible());
    EXPECT_TRUE(chips().isEmpty());
    center.post(Notifications::clearAllToolHistory);
    EXPECT_TRUE(chips().isEmpty());
    EXPECT_EQ(view->resultLabel()->text(), QStringLiteral("11"));
    EXPECT_EQ(view->errorLabel()->text(), QStringLiteral("Enter valid integers for min and max."));
    EXPECT_EQ(view->minField()->text(), QStringLiteral("x"));

    // Drawing the same number twice gives two chips.
    view->minField()->setText(QStringLiteral("3"));
    view->maxField()->setText(QStringLiteral("3"));
    generate(0);
    generate(0);
    EXPECT_EQ(chips(), (QStringList{"3", "3"}));

    // After Back the screen is gone and a later request reaches nothing.
    view->header()->backButton()->click();
    // Back calls the callback that the fixture passed in, which counts the press.
    EXPECT_EQ(backs, 1);
    view.reset();
    // The screen is destroyed, so these posts must return without reaching it.
    center.post(Notifications::clearAllToolHistory);
    center.post(Notifications::clearAllToolHistory);
}

}  // namespace
