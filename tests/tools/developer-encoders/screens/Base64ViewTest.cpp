/*
 * Checks the Base64 screen end to end. Typed text is encoded from its UTF-8 bytes as it changes,
 * and the decode switch keeps the same input and reads it as Base64. Clear empties the input but
 * keeps the current mode. The output header shows "-" when empty, a character count after
 * encoding, and "Decoded" or "Invalid Base64" after decoding.
 */
#include "tools/developer-encoders/screens/Base64View.h"

#include "support/ScreenTesting.h"
#include "tools/developer-encoders/engine/EncodersTestSupport.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/TextView.h"
#include "toolkit/ToolHeader.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {
class Base64ViewTest : public TextToolScreenTest {};
}  // namespace

TEST_F(Base64ViewTest, EncodesAndDecodesLiveAndKeepsTheInputAcrossModes)
{
    bool wentBack = false;
    Base64View view(toolContext(QStringLiteral("Base64 Codec"), [&] { wentBack = true; }));
    present(view);
    EXPECT_TRUE(view.input()->isFocused());
    EXPECT_EQ(headerOf(view.output()), QStringLiteral("-"));
    EXPECT_FALSE(view.clearButton()->isEnabled());

    // UTF-8 bytes in, and the header counts what came out.
    type(view.input()->editor(), QStringLiteral("héllo"));
    // 'é' takes two UTF-8 bytes, so "héllo" is six bytes. That is two groups of three, giving
    // eight characters and no padding.
    EXPECT_EQ(view.output()->output(), QStringLiteral("aMOpbGxv"));
    EXPECT_EQ(headerOf(view.output()), QStringLiteral("8 chars"));
    view.output()->copyButton()->click();
    EXPECT_EQ(pasteboard.string(), QStringLiteral("aMOpbGxv"));

    // Decode reads the typed text itself, not the encoded output.
    view.modeSwitch()->segment(1)->click();
    EXPECT_EQ(view.mode(), Base64View::Mode::decode);
    EXPECT_EQ(view.input()->text(), QStringLiteral("héllo"));
    EXPECT_EQ(view.input()->editor()->accessibleName(), QStringLiteral("Paste Base64 to decode…"));
    // The same typed text read as Base64 is rejected, leaving the output empty and its copy button
    // disabled.
    EXPECT_EQ(headerOf(view.output()), QStringLiteral("Invalid Base64"));
    EXPECT_TRUE(view.output()->output().isEmpty());
    EXPECT_FALSE(view.output()->copyButton()->isEnabled());

    struct Case {
        const char16_t* input;
        const char16_t* output;
        const char16_t* header;
    } cases[] = {
        {u"aMOp\nbGxv", u"héllo", u"Decoded"},       // split over lines
        {u"aGVs bG8=", u"hello", u"Decoded"},        // spaced groups
        {u"/w==", u"", u"Invalid Base64"},           // a lone 0xFF is no UTF-8
        {u"aGVsbG8", u"", u"Invalid Base64"},        // padding missing
        {u"a-G_V-s_bG8=", u"hello", u"Decoded"},     // URL-safe characters are skipped
    };
    // In the last case, dropping '-' and '_' leaves "aGVsbG8=", which decodes to hello. In the one
    // before, leaving out '=' makes the text invalid.
    for (const Case& c : cases) {
        view.input()->setText(QString::fromUtf16(c.input));
        EXPECT_EQ(view.output()->output(), QString::fromUtf16(c.output)) << QString::fromUtf16(c.input).toStdString();
        EXPECT_EQ(headerOf(view.output()), QString::fromUtf16(c.header)) << QString::fromUtf16(c.input).toStdString();
    }

    // Clear returns the header to "-" and disables itself, but stays in decode mode.
    view.clearButton()->click();
    EXPECT_TRUE(view.input()->text().isEmpty());
    EXPECT_EQ(headerOf(view.output()), QStringLiteral("-"));
    EXPECT_EQ(view.mode(), Base64View::Mode::decode);
    EXPECT_FALSE(view.clearButton()->isEnabled());

    view.header()->backButton()->click();
    EXPECT_TRUE(wentBack);
}
