/*
 * Drives the slugify screen the way a user would and checks the shown slug, its character count,
 * the full address and both copy buttons against the fixture's in-memory pasteboard. It then
 * checks how the address row hides, that Clear resets the screen, and that the back button calls
 * the context's callback.
 */
#include "tools/text/screens/SlugifyView.h"

#include "support/ScreenTesting.h"
#include "toolkit/InlineCopyButton.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/ToolHeader.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
class SlugifyViewTest : public TextToolScreenTest {};
}  // namespace

TEST_F(SlugifyViewTest, SlugAndAddressFollowTheInputs)
{
    bool wentBack = false;
    SlugifyView view(toolContext(QStringLiteral("Slugify"), [&] { wentBack = true; }));
    present(view);
    EXPECT_TRUE(view.editor()->editor()->hasFocus());
    EXPECT_EQ(view.shownSlug(), QStringLiteral("slug-will-appear-here"));
    EXPECT_FALSE(view.slugRowVisible());
    EXPECT_FALSE(view.addressVisible());
    EXPECT_FALSE(view.clearButton()->isEnabled());

    // "Crème Brûlée!" must become "creme-brulee": the accented letters lose their accents, the
    // space turns into a hyphen and the "!" is dropped, which leaves the 12 characters counted
    // below.
    type(view.editor()->editor(), QStringLiteral("Crème Brûlée!"));
    EXPECT_EQ(view.shownSlug(), QStringLiteral("creme-brulee"));
    EXPECT_EQ(view.shownCount(), QStringLiteral("12 chars"));
    EXPECT_TRUE(view.slugRowVisible());
    EXPECT_FALSE(view.addressVisible());

    view.slugCopyButton()->click();
    EXPECT_EQ(pasteboard.string(), QStringLiteral("creme-brulee"));

    // Leading spaces are trimmed, the scheme is lower-cased while the host keeps its case, and the
    // trailing "//" becomes a single slash before the slug.
    type(view.domainField(), QStringLiteral("  HTTPS://Example.com//"));
    EXPECT_TRUE(view.addressVisible());
    EXPECT_EQ(view.fullAddress(), QStringLiteral("https://Example.com/creme-brulee"));
    view.addressCopyButton()->click();
    EXPECT_EQ(pasteboard.string(), QStringLiteral("https://Example.com/creme-brulee"));

    // A domain without a slug shows no address; it fades out.
    view.editor()->setText(QStringLiteral("!!!"));
    // "!!!" yields no slug, so the address text empties at once, but the row only fades out, hence
    // the polling wait.
    EXPECT_TRUE(view.fullAddress().isEmpty());
    EXPECT_TRUE(testing_support::waitUntil([&] { return !view.addressVisible(); }));
    EXPECT_FALSE(view.slugRowVisible());

    // The domain field still holds its earlier text, so a new slug brings the address back
    // straight away.
    view.editor()->setText(QStringLiteral("again"));
    EXPECT_TRUE(view.addressVisible());
    // Clear must empty both the editor and the domain field, and give focus back to the editor.
    view.clearButton()->click();
    EXPECT_TRUE(testing_support::waitUntil([&] { return !view.addressVisible(); }));
    EXPECT_TRUE(view.editor()->text().isEmpty());
    EXPECT_TRUE(view.domainField()->text().isEmpty());
    EXPECT_TRUE(view.editor()->editor()->hasFocus());
    EXPECT_FALSE(view.clearButton()->isEnabled());

    view.header()->backButton()->click();
    EXPECT_TRUE(wentBack);
}
