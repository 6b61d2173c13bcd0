/*
 * Drives the image resizer screen through the shared image-screen fixture, using generated pattern
 * pictures of known size. Each test opens the screen, loads a picture by the fake open dialog or
 * by a drop, edits the width, height or percent field, and checks the derived side, the result
 * label, the save button and the bytes that saving writes. Fields change either by key clicks
 * through retype or through the accessibility editable-text interface, so both input paths reach
 * the same lock logic. Steps run in order, and each one relies on the field values and switch
 * states the previous step left.
 */
#include "ImageScreenTesting.h"

#include "toolkit/ToggleSwitch.h"
#include "tools/images/screens/ImageResizerView.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>

namespace {

// Replaces the field's text key by key, as a user selecting it all and typing would.
void retype(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    // Backspace on the full selection empties the field in one key, so the typed text never mixes
    // with the old value.
    QTest::keyClick(field, Qt::Key_Backspace);
    type(field, text);
}

}  // namespace

using Resizer = ImageScreenTest;

TEST_F(Resizer, TheAspectLockWritesTheOtherSideOnceAndSavingWritesExactlyThoseSides)
{
    auto view = openScreen<ImageResizerView>(QStringLiteral("Image Resizer"));
    choose(*view, writeImage(QStringLiteral("holiday.JPEG"), patternImage(1920, 1080), "JPEG", 80));
    ASSERT_TRUE(view->hasImage());
    EXPECT_EQ(view->originalSizeLabel()->accessibleName(), QStringLiteral("Original Size: 1920 x 1080"));
    EXPECT_EQ(view->widthField()->text(), QStringLiteral("1920"));
    EXPECT_EQ(view->heightField()->text(), QStringLiteral("1080"));

    retype(view->widthField(), QStringLiteral("1000"));
    EXPECT_EQ(view->widthField()->text(), QStringLiteral("1000"));
    // The height follows the source ratio: 1080 × 1000 / 1920 is 562.5, and the expected 562 shows
    // that the fraction is dropped, not rounded up.
    EXPECT_EQ(view->heightField()->text(), QStringLiteral("562"));
    EXPECT_EQ(view->resultLabel()->accessibleName(), QStringLiteral("Result: 1920 x 1080 to 1000 x 562"));
    EXPECT_TRUE(view->saveButton()->isEnabled());

    // A width of 1 makes the height 0: nothing to save.
    retype(view->widthField(), QStringLiteral("1"));
    // The same ratio gives 1080 × 1 / 1920 = 0.5625, which also drops to 0.
    EXPECT_EQ(view->heightField()->text(), QStringLiteral("0"));
    EXPECT_FALSE(view->saveButton()->isEnabled());

    // Unlocked, the sides are independent; switching the lock back on changes neither.
    view->aspectSwitch()->click();
    // The click just above turned the lock off, so typing 800 and then 600 leaves each side as
    // typed.
    retype(view->widthField(), QStringLiteral("800"));
    retype(view->heightField(), QStringLiteral("600"));
    // Turning the lock back on recomputes neither side; the 800 × 600 pair now sets the ratio for
    // later edits.
    view->aspectSwitch()->click();
    EXPECT_EQ(view->widthField()->text(), QStringLiteral("800"));
    EXPECT_EQ(view->heightField()->text(), QStringLiteral("600"));

    // saveAs answers the save dialog with the path, clicks save, waits for the screen to go idle
    // and reads the file back.
    const QImage written = QImage::fromData(saveAs(*view, view->saveButton(), path(QStringLiteral("out.jpg"))), "JPEG");
    // The stem comes from the source, the size from the fields, and the extension is written as
    // lower-case jpg, although the source was .JPEG.
    EXPECT_EQ(panels.lastSave.suggestedName, QStringLiteral("holiday_800x600.jpg"));
    EXPECT_EQ(panels.lastSave.nameFilters.join(' '), QStringLiteral("JPEG image (*.jpg *.jpeg)"));
    EXPECT_EQ(written.size(), QSize(800, 600));

    // Past the limit the note says so and saving is off.
    view->aspectSwitch()->click();
    // With the lock on again at 800 × 600, a width of 100000 makes the height 75000, past the
    // pixel limit.
    retype(view->widthField(), QStringLiteral("100000"));
    EXPECT_TRUE(view->limitNoteLabel()->isVisibleTo(view.get()));
    EXPECT_FALSE(view->saveButton()->isEnabled());
}

TEST_F(Resizer, ASideSetByAScreenReaderLocksTheOtherAsTypingDoes)
{
    auto view = openScreen<ImageResizerView>(QStringLiteral("Image Resizer"));
    choose(*view, writeImage(QStringLiteral("wide.png"), patternImage(1920, 1080), "PNG"));
    ASSERT_TRUE(view->hasImage());
    // AT-SPI sets a field's text through the editable-text interface: no key is typed.
    QAccessibleInterface* width = QAccessible::queryAccessibleInterface(view->widthField());
    // Replacing from 0 to the character count swaps the whole current text, so no keystroke is
    // involved.
    width->editableTextInterface()->replaceText(0, width->textInterface()->characterCount(), QStringLiteral("1000"));
    EXPECT_EQ(view->widthField()->text(), QStringLiteral("1000"));
    EXPECT_EQ(view->heightField()->text(), QStringLiteral("562"));
    EXPECT_EQ(view->resultLabel()->accessibleName(), QStringLiteral("Result: 1920 x 1080 to 1000 x 562"));
    QAccessibleInterface* height = QAccessible::queryAccessibleInterface(view->heightField());
    height->editableTextInterface()->replaceText(0, height->textInterface()->characterCount(), QStringLiteral("540"));
    // The lock also works from height to width: 540 × 1920 / 1080 = 960.
    EXPECT_EQ(view->widthField()->text(), QStringLiteral("960"));
}

TEST_F(Resizer, APercentageIsCappedAndNeverMisreadAndANewImageResetsTheFields)
{
    auto view = openScreen<ImageResizerView>(QStringLiteral("Image Resizer"));
    choose(*view, writeImage(QStringLiteral("scan.png"), patternImage(1920, 1080)));
    // Percentage mode hides the width and height fields and starts at 100 %.
    view->percentageSwitch()->click();
    EXPECT_FALSE(view->widthField()->isVisibleTo(view.get()));
    EXPECT_EQ(view->percentField()->text(), QStringLiteral("100"));

    struct Case {
        const char* typed;
        const char* shown;  // what the field holds afterwards
        const char* result;
        bool canSave;
    };
    // Sizes truncate: 33.3 % gives 1920 × 0.333 = 639.36 → 639 and 1080 × 0.333 = 359.64 → 359.
    // Text that is no number, such as nan or word, falls back to the source size and still saves.
    // Negative and zero percentages show their size but disable saving.
    const Case cases[] = {
        {"50", "50", "960 x 540", true},
        {"33.3", "33.3", "639 x 359", true},
        {"1500", "1000", "19200 x 10800", false},  // ten times the source is past the pixel limit
        {"-50", "-50", "-960 x -540", false},
        {"0", "0", "0 x 0", false},
        {"nan", "nan", "1920 x 1080", true},
        {"1e400", "1000", "19200 x 10800", false},  // beyond a double: infinity, capped
        {"-inf", "-inf", "-- x --", false},          // no size at all, never a cast of infinity
        {"word", "word", "1920 x 1080", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        retype(view->percentField(), QString::fromUtf8(c.typed));
        EXPECT_EQ(view->percentField()->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(view->resultLabel()->text(), QString::fromUtf8(c.result));
        EXPECT_EQ(view->saveButton()->isEnabled(), c.canSave);
    }

    // At 50 % the saved file and the suggested name both carry 960 × 540.
    retype(view->percentField(), QStringLiteral("50"));
    const QImage written = QImage::fromData(saveAs(*view, view->saveButton(), path(QStringLiteral("half.png"))), "PNG");
    EXPECT_EQ(panels.lastSave.suggestedName, QStringLiteral("scan_960x540.png"));
    EXPECT_EQ(written.size(), QSize(960, 540));

    // A second image, dropped on the editor: its size in the fields, 100 %, switches as they were.
    drop(*view, {writeImage(QStringLiteral("small.png"), patternImage(40, 30))});
    // The drop loads off the UI thread, so the test waits for the screen to go idle before it
    // reads the fields.
    settle(*view);
    EXPECT_EQ(view->percentField()->text(), QStringLiteral("100"));
    EXPECT_EQ(view->widthField()->text(), QStringLiteral("40"));
    EXPECT_EQ(view->heightField()->text(), QStringLiteral("30"));
    EXPECT_TRUE(view->percentageSwitch()->isChecked());
    EXPECT_TRUE(view->aspectSwitch()->isChecked());
}
