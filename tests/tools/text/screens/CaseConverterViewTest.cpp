/*
 * Drives CaseConverterView through the shared screen fixture. It checks that the six case rows
 * follow the editor as text is typed or set, and that a row with no value shows a dash and cannot
 * be copied. It also checks that clear and back work, and that copying a row whose value is cut
 * short on screen still puts the full value on the pasteboard.
 */
#include "tools/text/screens/CaseConverterView.h"

#include "support/ScreenTesting.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/ToolHeader.h"
#include "toolkit/RowCopyButton.h"
#include "toolkit/TextView.h"

#include <QPushButton>

namespace {
class CaseConverterViewTest : public TextToolScreenTest {};

// Reads the full value of each of the six rows, in the same order as the variants.
std::vector<QString> values(const CaseConverterView& view)
{
    std::vector<QString> out;
    for (int i = 0; i < 6; ++i)
        out.push_back(view.row(i)->value());
    return out;
}
}  // namespace

TEST_F(CaseConverterViewTest, ShowsTheSixStylesLive)
{
    bool wentBack = false;
    // The back callback only sets a flag, so the test can see that the header's back button
    // reached it.
    CaseConverterView view(toolContext(QStringLiteral("Case Converter"), [&] { wentBack = true; }));
    present(view);
    ASSERT_EQ(view.variants().size(), 6u);
    EXPECT_EQ(view.variants()[0].label, QStringLiteral("UPPERCASE"));
    EXPECT_EQ(view.variants()[5].label, QStringLiteral("kebab-case"));

    TextView* editor = view.editor()->editor();
    EXPECT_TRUE(editor->hasFocus());
    // Before any typing, every row shows the dash and its copy button is off.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(view.row(i)->shownValue(), QStringLiteral("-"));
        EXPECT_FALSE(view.row(i)->copyButton()->isEnabled());
    }
    EXPECT_FALSE(view.clearButton()->isEnabled());

    type(editor, QStringLiteral("hello world"));
    EXPECT_EQ(values(view), (std::vector<QString>{QStringLiteral("HELLO WORLD"), QStringLiteral("hello world"),
                                                  QStringLiteral("Hello World"), QStringLiteral("helloWorld"),
                                                  QStringLiteral("hello_world"), QStringLiteral("hello-world")}));

    // Spaces alone: the first three rows keep them, the word styles have nothing.
    view.editor()->setText(QStringLiteral("   "));
    // Row 2 holds only the spaces but still counts as a value, so it can be copied.
    EXPECT_TRUE(view.row(2)->copyButton()->isEnabled());
    EXPECT_FALSE(view.row(3)->copyButton()->isEnabled());
    EXPECT_EQ(view.row(4)->shownValue(), QStringLiteral("-"));

    view.clearButton()->click();
    EXPECT_EQ(view.row(0)->shownValue(), QStringLiteral("-"));
    // Clearing gives focus back to the editor, so typing can go on without a click.
    EXPECT_TRUE(editor->hasFocus());

    view.header()->backButton()->click();
    EXPECT_TRUE(wentBack);
}

TEST_F(CaseConverterViewTest, CopiesTheWholeValueEvenWhenCutShort)
{
    CaseConverterView view(toolContext(QStringLiteral("Case Converter"), nullptr));
    present(view);
    // Four copies of a long sentence plus a second line are far too wide for the column, so row 1
    // is shown cut off with an ellipsis.
    const QString text = QStringLiteral("a rather long sentence that cannot fit in the narrow column ").repeated(4) +
                         QStringLiteral("\nsecond line");
    view.editor()->setText(text);
    EXPECT_TRUE(view.row(1)->shownValue().endsWith(QChar(0x2026)));
    RowCopyButton* copy = view.row(4)->copyButton();
    copy->click();
    // The pasteboard must hold the snake_case value built from the whole text, not the shortened
    // text on screen.
    EXPECT_EQ(pasteboard.string(), joinLowercasedWords(text, u"_"));
    EXPECT_TRUE(copy->copied());
    // The copied state clears by itself after a delay; waitUntil polls until it does.
    EXPECT_TRUE(testing_support::waitUntil([&] { return !copy->copied(); }));
}
