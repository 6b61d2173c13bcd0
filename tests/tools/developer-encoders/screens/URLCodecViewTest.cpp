/*
 * Checks the URL codec screen in both modes. In encode mode a style picker chooses between
 * encoding only what breaks a URL's structure and encoding every reserved character. The output
 * panel's header shows a character count, "Decoded", "-" when empty, or a failure notice. The mode
 * switch hides the style picker and keeps both the typed text and the chosen style.
 */
#include "tools/developer-encoders/screens/URLCodecView.h"

#include "EncoderScreenTesting.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/TextOutputPanel.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/TextView.h"
#include "toolkit/ToolHeader.h"

#include <QPushButton>
#include <QToolButton>

namespace {
class URLCodecViewTest : public EncoderScreenTest {};
}  // namespace

TEST_F(URLCodecViewTest, EncodesInBothStrengthsAndDecodes)
{
    auto view = open<URLCodecView>(QStringLiteral("URL Codec"));
    EXPECT_TRUE(view->input()->isFocused());
    // With an empty input the output header reads "-".
    EXPECT_EQ(headerOf(view->output()), QStringLiteral("-"));
    EXPECT_FALSE(view->clearButton()->isEnabled());

    typeHere(QStringLiteral("a b&c=d"));
    // The first style encodes only the space: a%20b&c=d is 1 + 3 + 5 = 9 characters.
    EXPECT_EQ(view->output()->output(), QStringLiteral("a%20b&c=d"));
    EXPECT_EQ(headerOf(view->output()), QStringLiteral("9 chars"));
    EXPECT_EQ(view->styleDescription()->text(), QStringLiteral("Preserves URL structure, encodes query values"));

    view->stylePicker()->segment(1)->click();
    // Full encoding also turns & and = into %26 and %3D, which gives 13 characters.
    EXPECT_EQ(view->output()->output(), QStringLiteral("a%20b%26c%3Dd"));
    EXPECT_EQ(headerOf(view->output()), QStringLiteral("13 chars"));
    EXPECT_EQ(view->styleDescription()->text(), QStringLiteral("Encodes all chars including ://, ?, =, &"));
    view->output()->copyButton()->click();
    EXPECT_EQ(clipboard.string(), QStringLiteral("a%20b%26c%3Dd"));

    // Decoding hides the strength but keeps it for the way back; the text stays as typed.
    view->modePicker()->segment(1)->click();
    EXPECT_FALSE(view->stylePicker()->isVisible());
    EXPECT_FALSE(view->styleDescription()->isVisible());
    EXPECT_EQ(view->input()->editor()->placeholderText(), QStringLiteral("Paste percent-encoded URL to decode…"));
    EXPECT_EQ(view->input()->text(), QStringLiteral("a b&c=d"));

    view->clearButton()->click();
    EXPECT_TRUE(view->input()->text().isEmpty());
    EXPECT_EQ(headerOf(view->output()), QStringLiteral("-"));
    view->input()->setFocused(true);
    // Lower-case hex is accepted: %c3%a9 is the UTF-8 pair for é, "+" stays a plus, and %20
    // becomes a space.
    typeHere(QStringLiteral("%c3%a9+%20"));
    EXPECT_EQ(view->output()->output(), QStringLiteral("é+ "));
    EXPECT_EQ(headerOf(view->output()), QStringLiteral("Decoded"));

    view->modePicker()->segment(0)->click();
    EXPECT_TRUE(view->stylePicker()->isVisible());
    // Back in encode mode, the full-encode style chosen earlier is still selected.
    EXPECT_EQ(view->encodingStyle(), UrlCodec::EncodingStyle::fullEncode);
}

TEST_F(URLCodecViewTest, FailedDecodeIsHeadedAsSuchAndShowsTheInput)
{
    auto view = open<URLCodecView>(QStringLiteral("URL Codec"));
    view->modePicker()->segment(1)->click();
    // Three failures: a trailing percent sign, non-hex digits, and %FF, a byte that never appears
    // in UTF-8. Each shows the input unchanged under a failure header.
    for (const QString& input : {QStringLiteral("100%"), QStringLiteral("%zz"), QStringLiteral("%FF")}) {
        view->input()->setText(input);
        EXPECT_EQ(view->output()->output(), input);
        EXPECT_EQ(headerOf(view->output()), QStringLiteral("Invalid percent-encoding")) << input.toStdString();
    }
}
