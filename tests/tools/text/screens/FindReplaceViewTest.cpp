/*
 * Drives one FindReplaceView session as a user would. The output and its header follow the editor,
 * the find field and the replace field as they change, and the case toggle narrows the matches.
 * Copy fills the pasteboard, Clear empties every field and returns the caret to the editor, and
 * the header's back button runs the context's callback.
 */
#include "tools/text/screens/FindReplaceView.h"

#include "support/ScreenTesting.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/TextOutputPanel.h"
#include "toolkit/ToolHeader.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
class FindReplaceViewTest : public TextToolScreenTest {};

// Takes the output panel's first QLabel child as its header; the checks read texts such as Preview
// or 3 replacements from it.
QString header(const FindReplaceView& view) { return view.output()->findChildren<QLabel*>().first()->text(); }
}  // namespace

TEST_F(FindReplaceViewTest, ReplacesLiveAndClears)
{
    bool wentBack = false;
    FindReplaceView view(toolContext(QStringLiteral("Find & Replace"), [&] { wentBack = true; }));
    present(view);
    EXPECT_TRUE(view.editor()->editor()->hasFocus());
    EXPECT_EQ(header(view), QStringLiteral("Preview"));
    EXPECT_FALSE(view.clearButton()->isEnabled());

    type(view.editor()->editor(), QStringLiteral("Cat CAT cat"));
    EXPECT_EQ(view.output()->output(), QStringLiteral("Cat CAT cat"));
    type(view.findField(), QStringLiteral("cat"));
    type(view.replaceField(), QStringLiteral("dog"));
    // Matching ignores case at first, so Cat, CAT and cat all become dog.
    EXPECT_EQ(view.output()->output(), QStringLiteral("dog dog dog"));
    EXPECT_EQ(header(view), QStringLiteral("3 replacements"));

    view.caseSensitiveToggle()->click();
    // With case sensitivity on, only the lowercase cat matches.
    EXPECT_EQ(view.output()->output(), QStringLiteral("Cat CAT dog"));
    EXPECT_EQ(header(view), QStringLiteral("1 replacement"));

    view.output()->copyButton()->click();
    EXPECT_EQ(pasteboard.string(), QStringLiteral("Cat CAT dog"));

    view.findField()->setText(QStringLiteral("x"));
    EXPECT_EQ(header(view), QStringLiteral("No matches"));

    view.clearButton()->click();
    EXPECT_TRUE(view.editor()->text().isEmpty());
    EXPECT_TRUE(view.findField()->text().isEmpty());
    EXPECT_TRUE(view.replaceField()->text().isEmpty());
    // Clear leaves the case toggle as it was, still checked.
    EXPECT_TRUE(view.caseSensitiveToggle()->isChecked());
    EXPECT_TRUE(view.editor()->editor()->hasFocus());
    EXPECT_FALSE(view.clearButton()->isEnabled());

    // A replacement text alone leaves nothing to clear.
    view.replaceField()->setText(QStringLiteral("y"));
    EXPECT_FALSE(view.clearButton()->isEnabled());

    view.header()->backButton()->click();
    EXPECT_TRUE(wentBack);
}
