/*
 * Checks the string escape screen: one input and four rows (JavaScript, HTML, SQL, JSON string)
 * that update on each keystroke, with no pause. A mode picker in the header switches between
 * escaping and unescaping and keeps the input text. The tests read each row through its value
 * view's accessible name and description. They also check that a row's copy button puts the full
 * value on the clipboard, even when the row shows only four lines.
 */
#include "tools/developer-encoders/screens/StringEscapeView.h"

#include "EncoderScreenTesting.h"
#include "toolkit/InlineCopyButton.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/TextView.h"
#include "toolkit/ToolHeader.h"
#include "toolkit/WrappingTextView.h"

#include <QToolButton>

namespace {
class StringEscapeViewTest : public EncoderScreenTest {};

// What a screen reader hears for each row: its label and its value.
QStringList spokenRows(const StringEscapeView& view)
{
    QStringList rows;
    // The four rows are read in screen order, 0 to 3.
    for (int i = 0; i < 4; ++i) {
        const WrappingTextView* value = view.row(i)->valueView();
        // The row's label is the accessible name and its value is the accessible description,
        // which reads "-" while the input is empty.
        rows << value->accessibleName() + QStringLiteral(" = ") + value->accessibleDescription();
    }
    return rows;
}
}  // namespace

TEST_F(StringEscapeViewTest, EscapesForEveryDialectAndSwitchesModeKeepingTheText)
{
    bool wentBack = false;
    auto view = open<StringEscapeView>(QStringLiteral("String Escape"), [&] { wentBack = true; });
    // The picker stands in the title's place; nothing has focus and nothing can be cleared yet.
    EXPECT_FALSE(view->header()->titleLabel()->isVisible());
    EXPECT_TRUE(view->modePicker()->isVisible());
    EXPECT_FALSE(view->input()->isFocused());
    EXPECT_FALSE(view->clearButton()->isEnabled());
    EXPECT_EQ(spokenRows(*view), (QStringList{"JAVASCRIPT = -", "HTML = -", "SQL = -", "JSON STRING = -"}));
    EXPECT_FALSE(view->row(0)->copyButton()->isEnabled());

    view->input()->setFocused(true);
    // For a'b<\t, JavaScript escapes the quote and the tab, HTML turns the quote into &#39; and <
    // into &lt; and keeps the tab, SQL doubles the quote, and JSON escapes only the tab.
    typeHere(QStringLiteral("a'b<\t"));
    EXPECT_TRUE(view->clearButton()->isEnabled());
    EXPECT_EQ(spokenRows(*view), (QStringList{"JAVASCRIPT = a\\'b<\\t", "HTML = a&#39;b&lt;\t", "SQL = a''b<\t",
                                              "JSON STRING = a'b<\\t"}));
    view->row(1)->copyButton()->click();
    EXPECT_EQ(clipboard.string(), QStringLiteral("a&#39;b&lt;\t"));

    // Segment 1 is unescape. The heading and placeholder change, but the typed text stays.
    view->modePicker()->segment(1)->click();
    EXPECT_EQ(view->mode(), StringEscape::EscapeMode::unescape);
    EXPECT_EQ(view->headingLabel()->text(), QStringLiteral("Unescaped Output"));
    EXPECT_EQ(view->input()->text(), QStringLiteral("a'b<\t"));
    EXPECT_EQ(view->input()->editor()->placeholderText(), QStringLiteral("Enter escaped text…"));

    // Clear empties the input but keeps the unescape mode.
    view->clearButton()->click();
    EXPECT_TRUE(view->input()->text().isEmpty());
    EXPECT_EQ(view->mode(), StringEscape::EscapeMode::unescape);
    EXPECT_FALSE(view->clearButton()->isEnabled());

    // Unescaping reads sequences once, from the left, and leaves unknown ones as typed.
    view->input()->setFocused(true);
    typeHere(QStringLiteral("\\\\n \\u0041 \\' it''s &lt;b&gt;"));
    EXPECT_EQ(view->row(0)->value(), QStringLiteral("\\n \\u0041 ' it''s &lt;b&gt;"));
    EXPECT_EQ(view->row(1)->value(), QStringLiteral("\\\\n \\u0041 \\' it''s <b>"));
    EXPECT_EQ(view->row(2)->value(), QStringLiteral("\\\\n \\u0041 \\' it's &lt;b&gt;"));
    EXPECT_EQ(view->row(3)->value(), QStringLiteral("\\n \\u0041 \\' it''s &lt;b&gt;"));

    view->header()->backButton()->click();
    EXPECT_TRUE(wentBack);
}

TEST_F(StringEscapeViewTest, LongValueShowsFourLinesButCopiesWhole)
{
    auto view = open<StringEscapeView>(QStringLiteral("String Escape"));
    // Twelve lines with no quotes or markup, so the SQL row's value equals the input.
    const QString text = QStringLiteral("line\n").repeated(12);
    view->input()->setText(text);
    const WrappingTextView* sql = view->row(2)->valueView();
    // The row shows at most four lines of its own font.
    EXPECT_EQ(sql->height(), 4 * sql->fontMetrics().lineSpacing());
    view->row(2)->copyButton()->click();
    EXPECT_EQ(clipboard.string(), text);
}
