/*
 * Tests the word counter screen through its seven statistic rows. It covers typing and clearing,
 * copy buttons that copy the ungrouped digits, a large text whose newest edit must win over an
 * earlier one, and rows whose figures fit their column and are read out by screen readers. The
 * fixture's in-memory pasteboard receives every copy.
 */
#include "tools/text/screens/WordCounterView.h"

#include "support/ScreenTesting.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/ToolHeader.h"
#include "toolkit/RowCopyButton.h"
#include "toolkit/TextView.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Collects the value shown in each of the seven rows in row order, so a whole screen can be
// compared in one assertion; row 6 shows "-" when the text is empty.
std::vector<QString> shown(const WordCounterView& view)
{
    std::vector<QString> values;
    for (int i = 0; i < 7; ++i)
        values.push_back(view.row(i)->shownValue());
    return values;
}

// Turns UTF-8 literals into QStrings so that expected rows can be written inline.
std::vector<QString> texts(std::initializer_list<const char*> list)
{
    std::vector<QString> out;
    for (const char* text : list)
        out.push_back(QString::fromUtf8(text));
    return out;
}

class WordCounterViewTest : public TextToolScreenTest {};

}  // namespace

TEST_F(WordCounterViewTest, CountsWhatTheUserTypesAndClears)
{
    bool wentBack = false;
    WordCounterView view(toolContext(QStringLiteral("Word Counter"), [&] { wentBack = true; }));
    present(view);

    TextView* editor = view.editor()->editor();
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(editor->placeholderText(), QStringLiteral("Paste or type your text here…"));
    EXPECT_EQ(shown(view), texts({"0", "0", "0", "0", "0", "0", "-"}));
    EXPECT_FALSE(view.clearButton()->isEnabled());

    type(editor, QStringLiteral("Hello world"));
    // "Hello world" gives 2 words, 11 characters, 10 without the space, 1 on each of the next
    // three rows, and a reading time under a minute.
    EXPECT_EQ(shown(view), texts({"2", "11", "10", "1", "1", "1", "< 1 min"}));
    EXPECT_TRUE(view.clearButton()->isEnabled());

    editor->clear();
    // Text made only of spaces and newlines counts the same as empty text on every row.
    type(editor, QStringLiteral("  \n \n"));
    EXPECT_EQ(shown(view), texts({"0", "0", "0", "0", "0", "0", "-"}));

    type(editor, QStringLiteral("More words."));
    view.clearButton()->click();
    EXPECT_TRUE(view.editor()->text().isEmpty());
    EXPECT_EQ(shown(view), texts({"0", "0", "0", "0", "0", "0", "-"}));
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_FALSE(view.clearButton()->isEnabled());

    view.header()->backButton()->click();
    EXPECT_TRUE(wentBack);
}

TEST_F(WordCounterViewTest, CopiesPlainDigitsAndTurnsBack)
{
    WordCounterView view(toolContext(QStringLiteral("Word Counter"), nullptr));
    present(view);
    RowCopyButton* readingCopy = view.row(6)->copyButton();
    readingCopy->click();
    EXPECT_EQ(pasteboard.string(), QStringLiteral("-"));

    // 12345 copies of "word " are shown grouped as "12,345", but the copy button puts the plain
    // digits on the pasteboard.
    view.editor()->setText(QStringLiteral("word ").repeated(12345));
    EXPECT_EQ(view.row(0)->shownValue(), QStringLiteral("12,345"));
    RowCopyButton* words = view.row(0)->copyButton();
    EXPECT_EQ(words->toolTip(), QStringLiteral("Copy words"));
    words->click();
    EXPECT_EQ(pasteboard.string(), QStringLiteral("12345"));
    EXPECT_TRUE(words->copied());
    // The copied state only lasts for a while, so the test waits for it to reset.
    EXPECT_TRUE(testing_support::waitUntil([&] { return !words->copied(); }));
    EXPECT_EQ(view.row(2)->copyButton()->toolTip(), QStringLiteral("Copy characters (no spaces)"));
}

TEST_F(WordCounterViewTest, LargeTextIsCountedOffTheUiThreadAndTheNewestEditWins)
{
    WordCounterView view(toolContext(QStringLiteral("Word Counter"), nullptr));
    present(view);
    // 30000 copies of "alpha beta. " make 60000 words, and appending "gamma" makes 60001. Waiting
    // for that count and then draining events checks that a late result from the first edit does
    // not overwrite the second.
    const QString large = QStringLiteral("alpha beta. ").repeated(30000);
    view.editor()->setText(large);
    view.editor()->setText(large + QStringLiteral("gamma"));
    ASSERT_TRUE(testing_support::waitUntil([&] { return view.statistics().words == 60001; }));
    testing_support::drainEvents(50);
    EXPECT_EQ(view.statistics(), textStatistics(large + QStringLiteral("gamma")));
    EXPECT_EQ(view.row(0)->shownValue(), QStringLiteral("60,001"));
}

TEST_F(WordCounterViewTest, CaptionsAndFiguresFitTheColumnAndScreenReadersHearTheFigures)
{
    WordCounterView view(toolContext(QStringLiteral("Word Counter"), nullptr));
    present(view);
    // For each text, the check waits until the statistics match, then requires every value label
    // to be as wide as its text, its accessible name after ": " to equal the shown value, and its
    // caption to be shown whole.
    const auto showAndCheck = [&](const QString& text) {
        view.editor()->setText(text);
        ASSERT_TRUE(testing_support::waitUntil([&] { return view.statistics() == textStatistics(text); }));
        testing_support::drainEvents(50);
        for (int i = 0; i < 7; ++i) {
            StatRow* row = view.row(i);
            QLabel* value = row->valueLabel();
            EXPECT_GE(value->width(), value->fontMetrics().horizontalAdvance(value->text())) << i;
            EXPECT_EQ(value->accessibleName().section(QStringLiteral(": "), 1), row->shownValue());
            EXPECT_TRUE(row->captionShownWhole()) << i;
        }
    };
    // Characters: 12345 × 5 = 61725, plus 1000 × 100 = 100000, gives 161,725. Words: 12345 + 1000
    // = 13,345.
    showAndCheck(QStringLiteral("word ").repeated(12345) + (QStringLiteral("x").repeated(99) + '\n').repeated(1000));
    EXPECT_EQ(view.row(1)->shownValue(), QStringLiteral("161,725"));
    EXPECT_EQ(view.row(0)->valueLabel()->accessibleName(), QStringLiteral("Words: 13,345"));
    // 12000 lines of 100 characters give 1,200,000, the widest figure this test tries to fit.
    showAndCheck((QStringLiteral("x").repeated(99) + '\n').repeated(12000));
    EXPECT_EQ(view.row(1)->shownValue(), QStringLiteral("1,200,000"));
}
