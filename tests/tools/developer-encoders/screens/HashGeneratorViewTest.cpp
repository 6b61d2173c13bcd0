/*
 * Checks the hash screen's two modes over one shared text. Generate shows MD5, SHA-1, SHA-256,
 * SHA-512 and CRC32 rows for the text. Verify detects a pasted hash's algorithm and says whether
 * the text produces it. Text typed in either mode's editor appears in the other. Clear empties the
 * text and the pasted hash without changing the mode.
 */
#include "tools/developer-encoders/screens/HashGeneratorView.h"

#include "support/ScreenTesting.h"
#include "tools/developer-encoders/engine/EncodersTestSupport.h"
#include "toolkit/InlineCopyButton.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolHeader.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The view is built and presented once per test. The back lambda only records the click.
class HashGeneratorViewTest : public TextToolScreenTest {
protected:
    HashGeneratorViewTest() : view(toolContext(QStringLiteral("Hash Generator"), [this] { wentBack = true; })) { present(view); }

    bool wentBack = false;
    HashGeneratorView view;
};

// Expected rows for "abc", in screen order: MD5, SHA-1, SHA-256, SHA-512, CRC32. The SHA-512 hex
// is split over two literals that the compiler joins.
const char* const abcDigests[5] = {
    "MD5: 900150983cd24fb0d6963f7d28e17f72",
    "SHA-1: a9993e364706816aba3e25717850c26c9cd0d89d",
    "SHA-256: ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
    ("SHA-512: ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd"
     "454d4423643ce80e2a9ac94fa54ca49f"),
    "CRC32: 352441c2",
};

}  // namespace

TEST_F(HashGeneratorViewTest, ShowsTheFiveDigestsOfTheTypedTextAndCopiesOne)
{
    EXPECT_TRUE(view.generateEditor()->isFocused());
    // The title is hidden and the mode picker is shown in its place.
    EXPECT_FALSE(view.header()->titleLabel()->isVisible());
    EXPECT_TRUE(view.modeSwitch()->isVisible());
    // With no text, every row shows "-" and cannot be copied.
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(view.row(i)->valueLabel()->accessibleName().endsWith(QStringLiteral(": -")));
        EXPECT_FALSE(view.row(i)->copyButton()->isEnabled());
    }
    EXPECT_FALSE(view.clearButton()->isEnabled());

    type(view.generateEditor()->editor(), QStringLiteral("abc"));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(view.row(i)->valueLabel()->accessibleName(), QString::fromLatin1(abcDigests[i]));
    EXPECT_TRUE(view.clearButton()->isEnabled());

    // The SHA-512 value is cut short on screen, never on the clipboard.
    EXPECT_NE(view.row(3)->valueLabel()->text(), view.row(3)->value());
    view.row(3)->copyButton()->click();
    EXPECT_EQ(pasteboard.string(), view.row(3)->value());
    // 128 hex digits are the 64 bytes of SHA-512.
    EXPECT_EQ(pasteboard.string().size(), 128);

    // Clear resets every row to "-" and puts the focus back in the editor.
    view.clearButton()->click();
    EXPECT_EQ(view.row(4)->valueLabel()->accessibleName(), QStringLiteral("CRC32: -"));
    EXPECT_TRUE(view.generateEditor()->isFocused());
    EXPECT_FALSE(view.clearButton()->isEnabled());

    view.header()->backButton()->click();
    EXPECT_TRUE(wentBack);
}

TEST_F(HashGeneratorViewTest, VerifiesTheSameTextAgainstAPastedHash)
{
    type(view.generateEditor()->editor(), QStringLiteral("abc"));
    view.modeSwitch()->segment(1)->click();
    EXPECT_EQ(view.mode(), HashGeneratorView::Mode::verify);
    // Verify starts with the text typed in Generate.
    EXPECT_EQ(view.verifyEditor()->text(), QStringLiteral("abc"));
    EXPECT_FALSE(view.detectionLine()->isVisible());
    EXPECT_FALSE(view.verdictCard()->isVisible());

    // Going by these cases, detection follows the hex length after trimming, and letter case is
    // ignored: 8 digits is CRC32 and 40 is SHA-1. The "0x" prefix is not stripped, and 16 digits
    // fits none of the five lengths. A blank hash shows the unknown line but no verdict card.
    struct Case {
        const char* hash;
        const char* detection;  // "" when no line shows
        const char* title;      // "" when no card shows
        const char* detail;
    } cases[] = {
        {"  352441C2  ", "Detected: CRC32", "Match", "Hash matches using CRC32"},
        {"A9993E364706816ABA3E25717850C26C9CD0D89D", "Detected: SHA-1", "Match", "Hash matches using SHA-1"},
        {"0000000000000000000000000000000000000000", "Detected: SHA-1", "No Match", "The text does not produce this hash"},
        {"0x352441c2", "Unknown hash format", "No Match", "The text does not produce this hash"},
        {"0123456789abcdef", "Unknown hash format", "No Match", "The text does not produce this hash"},
        {"   ", "Unknown hash format", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hash);
        view.hashField()->setText(QString::fromLatin1(c.hash));
        EXPECT_EQ(view.detectionLine()->isVisible(), *c.detection != 0);
        EXPECT_EQ(view.detectionLine()->accessibleName(), QString::fromLatin1(c.detection));
        EXPECT_EQ(view.detectionLine()->tone(),
                  QByteArray(c.detection).startsWith("Unknown") ? TextTone::orange : TextTone::secondary);
        EXPECT_EQ(view.verdictCard()->isVisible(), *c.title != 0);
        if (*c.title) {
            EXPECT_EQ(view.verdictTitle()->text(), QString::fromLatin1(c.title));
            EXPECT_EQ(view.verdictDetail()->accessibleName(), QString::fromLatin1(c.detail));
        }
    }

    // A text typed here is the Generate screen's text too.
    view.hashField()->setText(QStringLiteral("352441c2"));
    view.verifyEditor()->setText(QStringLiteral("abcd"));
    EXPECT_EQ(view.verdictTitle()->text(), QStringLiteral("No Match"));
    view.modeSwitch()->segment(0)->click();
    EXPECT_EQ(view.generateEditor()->text(), QStringLiteral("abcd"));
    // Back in Generate, the rows reflect the text edited in Verify.
    EXPECT_EQ(view.row(4)->value(), QStringLiteral("ed82cd11"));

    // Clear empties the text and the hash and keeps the mode.
    view.modeSwitch()->segment(1)->click();
    // Clear in Verify empties both the hash and the shared text, and stays in verify mode.
    view.clearButton()->click();
    EXPECT_EQ(view.mode(), HashGeneratorView::Mode::verify);
    EXPECT_TRUE(view.hashField()->text().isEmpty());
    EXPECT_TRUE(view.verifyEditor()->text().isEmpty());
    EXPECT_FALSE(view.verdictCard()->isVisible());
    view.modeSwitch()->segment(0)->click();
    EXPECT_TRUE(view.generateEditor()->text().isEmpty());
    EXPECT_EQ(view.row(0)->value(), QString());
}
