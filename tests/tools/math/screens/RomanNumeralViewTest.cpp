/*
 * Drives the Roman numeral screen through its widgets the way a user would and checks what it
 * shows. The fixture builds one view per test and presents it in SetUp. Its back callback only
 * records that it ran. Each test then types or sets text in the input field and reads the result
 * label, error label, input box and buttons. Between them the tests cover both directions of
 * conversion, the fitted size of a long result and the reference table that opens and closes.
 */
#include "tools/math/screens/RomanNumeralView.h"

#include "support/ScreenTesting.h"
#include "toolkit/PlainTextButton.h"
#include "tools/math/screens/MathInputCard.h"
#include "toolkit/SegmentedPicker.h"
#include "tools/math/screens/ShrinkingLabel.h"
#include "toolkit/ToolHeader.h"
#include "tools/math/engine/MathTestSupport.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QToolButton>

namespace {

class RomanNumeralViewTest : public TextToolScreenTest {
protected:
    // The back callback captures the fixture. wentBack is declared before view, so it already
    // holds false when the view is built, and the back-button check at the end of the first test
    // relies on that.
    RomanNumeralViewTest() : view(toolContext(QStringLiteral("Roman Numerals"), [this] { wentBack = true; })) {}
    void SetUp() override
    {
        TextToolScreenTest::SetUp();
        present(view);
    }

    bool wentBack = false;
    RomanNumeralView view;
};

TEST_F(RomanNumeralViewTest, ConvertsNumbersAndExplainsWhatIsWrong)
{
    EXPECT_TRUE(view.modePicker()->segment(0)->isChecked());
    EXPECT_EQ(view.modePicker()->segment(0)->text(), QStringLiteral("Number → Roman"));
    EXPECT_TRUE(view.inputField()->hasFocus());
    EXPECT_EQ(view.inputField()->placeholderText(), QStringLiteral("e.g. 2024"));
    EXPECT_EQ(view.resultLabel()->text(), QStringLiteral("-"));
    EXPECT_FALSE(view.errorLabel()->isVisible());
    EXPECT_FALSE(view.clearButton()->isEnabled());
    EXPECT_FALSE(view.copyButton()->isVisible());

    // type enters the text as keystrokes. The later cases use setText instead, which is enough
    // because the view converts on every change of text.
    type(view.inputField(), QStringLiteral("2024"));
    EXPECT_EQ(view.resultLabel()->text(), QStringLiteral("MMXXIV"));
    EXPECT_EQ(view.resultLabel()->accessibleName(), QStringLiteral("Roman numeral: MMXXIV"));
    EXPECT_TRUE(view.copyButton()->isVisible());
    view.copyButton()->click();
    EXPECT_EQ(pasteboard.string(), QStringLiteral("MMXXIV"));
    // The label still reads Copy after a click, so this screen shows no copied state.
    EXPECT_EQ(view.copyButton()->text(), QStringLiteral("Copy"));

    struct Case {
        QString typed;
        const char* result;
        const char* message;  // nullptr: none
    };
    // Input is trimmed, no-break spaces included, and a leading plus is allowed. Values outside 1
    // to 3999 get a range message. Decimals, inner spaces and a number too long to read get the
    // generic one. Text made only of spaces counts as empty: the result is - and no message shows.
    const Case cases[] = {
        {u" 42\t"_qs, "XLII", nullptr},
        {u"\u00A042\u00A0"_qs, "XLII", nullptr},
        {u"+7"_qs, "VII", nullptr},
        {u"0"_qs, "-", "Must be ≥ 1"},
        {u"-5"_qs, "-", "Must be ≥ 1"},
        {u"4000"_qs, "-", "Must be ≤ 3999"},
        {u"12.5"_qs, "-", "Enter a whole number (1–3999)"},
        {u"1 000"_qs, "-", "Enter a whole number (1–3999)"},
        {u"99999999999999999999"_qs, "-", "Enter a whole number (1–3999)"},
        {u"   "_qs, "-", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        view.inputField()->setText(c.typed);
        EXPECT_EQ(view.resultLabel()->text(), QString::fromUtf8(c.result));
        EXPECT_EQ(view.errorLabel()->isVisible(), c.message != nullptr);
        // An error shows in two places, the label and the box's invalid look, and both follow the
        // same message.
        EXPECT_EQ(view.inputBox()->isInvalid(), c.message != nullptr);
        if (c.message) {
            EXPECT_EQ(view.errorLabel()->text(), QString::fromUtf8(c.message));
        }
    }
    // Spaces alone are no error, but there is something to clear.
    EXPECT_TRUE(view.clearButton()->isEnabled());
    // Focus is taken away first, so the next checks prove that clearing hands focus back to the
    // field.
    view.inputField()->clearFocus();
    view.clearButton()->click();
    EXPECT_TRUE(view.inputField()->text().isEmpty());
    EXPECT_TRUE(view.inputField()->hasFocus());
    EXPECT_FALSE(view.clearButton()->isEnabled());

    view.header()->backButton()->click();
    EXPECT_TRUE(wentBack);
}

TEST_F(RomanNumeralViewTest, SwitchingTheModeEmptiesTheFieldAndReadsNumerals)
{
    type(view.inputField(), QStringLiteral("2024"));
    // Segment 1 is the Roman-to-number direction. Switching to it empties the field and swaps the
    // captions and the placeholder.
    view.modePicker()->segment(1)->click();
    EXPECT_EQ(view.mode(), RomanMode::fromRoman);
    EXPECT_TRUE(view.inputField()->text().isEmpty());
    EXPECT_TRUE(view.inputField()->hasFocus());
    EXPECT_EQ(view.inputCaptionLabel()->text(), QStringLiteral("ROMAN NUMERAL"));
    EXPECT_EQ(view.outputCaptionLabel()->text(), QStringLiteral("NUMBER"));
    EXPECT_EQ(view.inputField()->placeholderText(), QStringLiteral("e.g. MMXXIV"));

    // Reading ignores case and surrounding spaces: MmXxIv gives 2024.
    type(view.inputField(), QStringLiteral(" MmXxIv "));
    EXPECT_EQ(view.resultLabel()->text(), QStringLiteral("2024"));
    EXPECT_EQ(view.resultLabel()->accessibleName(), QStringLiteral("Number: 2024"));
    view.copyButton()->click();
    EXPECT_EQ(pasteboard.string(), QStringLiteral("2024"));
    // Four of a kind, V before X, more than three thousands, an inner space and plain digits all
    // fail with the same message.
    for (const char* invalid : {"IIII", "VX", "MMMM", "X I", "2024"}) {
        SCOPED_TRACE(invalid);
        view.inputField()->setText(QString::fromUtf8(invalid));
        EXPECT_EQ(view.resultLabel()->text(), QStringLiteral("-"));
        EXPECT_EQ(view.errorLabel()->text(), QStringLiteral("Not a valid Roman numeral"));
    }

    // Picking the segment already chosen changes nothing; the other one empties the field again.
    view.inputField()->setText(QStringLiteral("IV"));
    view.modePicker()->segment(1)->click();
    EXPECT_EQ(view.inputField()->text(), QStringLiteral("IV"));
    view.modePicker()->segment(0)->click();
    EXPECT_TRUE(view.inputField()->text().isEmpty());
    EXPECT_EQ(view.inputCaptionLabel()->text(), QStringLiteral("NUMBER"));
}

TEST_F(RomanNumeralViewTest, ALongNumeralShrinksIntoTwoLinesAtMost)
{
    // 3888 gives the longest numeral in range, 15 letters, so it is the hardest one to fit.
    type(view.inputField(), QStringLiteral("3888"));
    ASSERT_EQ(view.resultLabel()->text(), QStringLiteral("MMMDCCCLXXXVIII"));
    // The font is fitted after layout, so pending events are processed before the drawn size is
    // read.
    testing_support::drainEvents();
    const int size = view.resultLabel()->drawnPixelSize();
    EXPECT_LE(size, 48);
    EXPECT_GE(size, 15);
    QFont font = view.resultLabel()->font();
    font.setPixelSize(size);
    // At the fitted size the numeral needs no more than two lines of the label's width.
    EXPECT_LE(QFontMetrics(font).horizontalAdvance(view.resultLabel()->text()), 2 * view.resultLabel()->contentsRect().width());
    EXPECT_LE(view.resultLabel()->height(), 2 * QFontMetrics(font).height() + 1);

    // A narrow window shrinks it further, never below 30 % of its size.
    view.resize(560, 440);
    testing_support::drainEvents();
    EXPECT_LE(view.resultLabel()->drawnPixelSize(), size);
    EXPECT_GE(view.resultLabel()->drawnPixelSize(), 15);
}

TEST_F(RomanNumeralViewTest, TheQuickReferenceOpensAndCloses)
{
    EXPECT_FALSE(view.referenceTable()->isVisible());
    EXPECT_EQ(view.referenceToggle()->accessibleDescription(), QStringLiteral("Collapsed"));
    view.referenceToggle()->click();
    ASSERT_TRUE(view.referenceTable()->isVisible());
    EXPECT_EQ(view.referenceToggle()->accessibleDescription(), QStringLiteral("Expanded"));
    QStringList rows;
    // Only direct children with an accessible name count as rows, so unnamed children stay out of
    // the count of 15.
    for (const QWidget* row : view.referenceTable()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!row->accessibleName().isEmpty())
            rows.append(row->accessibleName());
    EXPECT_EQ(rows.size(), 15);
    EXPECT_EQ(rows.first(), QStringLiteral("I = 1"));
    EXPECT_EQ(rows.last(), QStringLiteral("MMMCMXCIX = 3999"));
    const QList<QLabel*> labels = view.referenceTable()->findChildren<QLabel*>();
    EXPECT_EQ(labels.last()->text(), QStringLiteral("Valid range: 1 – 3999"));
    view.referenceToggle()->click();
    EXPECT_FALSE(view.referenceTable()->isVisible());
}

}  // namespace
