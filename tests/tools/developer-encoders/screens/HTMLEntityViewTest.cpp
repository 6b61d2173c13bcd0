/*
 * Checks the HTML entity screen in both directions. Encoding escapes characters and counts the
 * references it wrote. Decoding turns references back into characters and counts only those it
 * understood. The input survives a mode switch and is re-read the other way, and clear empties it
 * while keeping the mode. The count row and the clear button are shown only while there is input.
 */
#include "tools/developer-encoders/screens/HTMLEntityView.h"

#include "support/ScreenTesting.h"
#include "tools/developer-encoders/engine/EncodersTestSupport.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/TextView.h"
#include "toolkit/ToolHeader.h"

#include <QPushButton>
#include <QToolButton>

namespace {
class HTMLEntityViewTest : public TextToolScreenTest {};
}  // namespace

TEST_F(HTMLEntityViewTest, ConvertsBothWaysAndCountsTheReferences)
{
    bool wentBack = false;
    HTMLEntityView view(toolContext(QStringLiteral("HTML Entities"), [&] { wentBack = true; }));
    present(view);
    // Nothing takes the focus by itself here, and nothing counts yet.
    EXPECT_FALSE(view.input()->isFocused());
    EXPECT_EQ(headerOf(view.output()), QStringLiteral("Encoded output"));
    EXPECT_FALSE(view.countRow()->isVisible());
    EXPECT_FALSE(view.clearButton()->isVisible());
    EXPECT_EQ(view.inputHeader()->text(), QStringLiteral("INPUT - plain text"));

    // '<' becomes "&lt;", so three typed characters give six output characters and one counted
    // reference.
    type(view.input()->editor(), QStringLiteral("a<b"));
    EXPECT_EQ(view.output()->output(), QStringLiteral("a&lt;b"));
    EXPECT_EQ(headerOf(view.output()), QStringLiteral("6 characters encoded"));
    EXPECT_TRUE(view.countRow()->isVisible());
    EXPECT_EQ(view.countLabel()->accessibleName(), QStringLiteral("1 entities"));
    EXPECT_TRUE(view.clearButton()->isVisible());
    view.output()->copyButton()->click();
    EXPECT_EQ(pasteboard.string(), QStringLiteral("a&lt;b"));

    // Switching keeps the input and reads it the other way.
    view.input()->setText(QStringLiteral("&lt;"));
    EXPECT_EQ(view.output()->output(), QStringLiteral("&amp;lt;"));
    view.modeSwitch()->segment(1)->click();
    // The mode is a plain int here; 1 is decode.
    EXPECT_EQ(view.mode(), 1);
    EXPECT_EQ(view.inputHeader()->text(), QStringLiteral("INPUT - HTML entities"));
    EXPECT_EQ(view.input()->editor()->accessibleName(), QStringLiteral("Paste HTML with entities to decode…"));
    EXPECT_EQ(view.output()->output(), QStringLiteral("<"));
    EXPECT_EQ(headerOf(view.output()), QStringLiteral("1 character decoded"));

    // "&amp;lt;" is decoded once to "&lt;" and not again. The uppercase "&#X41;" is left as it is,
    // so only two references count. A surrogate and 1114112, one past the last code point, stay
    // literal and count zero.
    struct Case {
        const char16_t* input;
        const char16_t* output;
        const char16_t* count;
    } cases[] = {
        {u"&amp;lt;", u"&lt;", u"1 entities decoded"},  // decoded once, never twice
        {u"&#x41;&#65;&#X41;", u"AA&#X41;", u"2 entities decoded"},
        {u"&#xD800;&#1114112;", u"&#xD800;&#1114112;", u"0 entities decoded"},
        {u"plain", u"plain", u"0 entities decoded"},
    };
    for (const Case& c : cases) {
        view.input()->setText(QString::fromUtf16(c.input));
        EXPECT_EQ(view.output()->output(), QString::fromUtf16(c.output));
        EXPECT_EQ(view.countLabel()->accessibleName(), QString::fromUtf16(c.count));
    }

    // Clear keeps decode mode, so the output header reads "Decoded output", and the count row and
    // clear button hide again.
    view.clearButton()->click();
    EXPECT_TRUE(view.input()->text().isEmpty());
    EXPECT_EQ(view.mode(), 1);
    EXPECT_EQ(headerOf(view.output()), QStringLiteral("Decoded output"));
    EXPECT_FALSE(view.countRow()->isVisible());
    EXPECT_FALSE(view.clearButton()->isVisible());

    view.header()->backButton()->click();
    EXPECT_TRUE(wentBack);
}
