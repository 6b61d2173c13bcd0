#include "ImageScreenTesting.h"

#include "toolkit/ElidedLabel.h"
#include "toolkit/FileNameRow.h"
#include "toolkit/PlainTextButton.h"
#include "tools/images/screens/ColorToBlackWhiteView.h"
#include "tools/images/screens/CropImageView.h"
#include "tools/images/screens/FlipRotateView.h"
#include "tools/images/screens/FormatConverterView.h"
#include "tools/images/screens/ImageCompressorView.h"
#include "tools/images/screens/ImageResizerView.h"
#include "tools/images/screens/StripEXIFView.h"
#include "tools/images/screens/WatermarkView.h"

#include <QLabel>
#include <QLineEdit>

#include "theme/Style.h"

#include <csignal>
#include <sys/resource.h>

namespace {

// A PNG header claiming 20000 × 20000 pixels, and nothing behind it: a decompression bomb's start.
// (Its checksum is left blank: the size is refused before any checksum is looked at.)
QByteArray bombPng()
{
    return QByteArray::fromHex("89504e470d0a1a0a"
                               "0000000d" "49484452" "00004e20" "00004e20" "0806000000" "00000000"
                               "00000000" "49454e44" "ae426082");
}

QString labelText(const QWidget* root, const QString& text)
{
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (label->isVisibleTo(root) && label->text() == text)
            return label->text();
    }
    return {};
}

}  // namespace

using Frame = ImageScreenTest;

TEST_F(Frame, EmptyStateOpensThroughTheDialogAndIgnoresCancelAndUndecodableFiles)
{
    auto view = openScreen<ColorToBlackWhiteView>(QStringLiteral("Black & White"));
    EXPECT_FALSE(view->frame()->showsContent());
    EXPECT_EQ(labelText(view.get(), QStringLiteral("Select an image to convert to black & white")),
              QStringLiteral("Select an image to convert to black & white"));
    EXPECT_FALSE(labelText(view.get(), QStringLiteral("or drop image here")).isEmpty());

    // Cancelled: nothing changes. A .png that holds no picture: nothing at all, not even a banner.
    choose(*view, QString());
    EXPECT_EQ(panels.opens, 1);
    EXPECT_TRUE(panels.lastOpen.nameFilters.join(' ').contains(QStringLiteral("*.png")));
    EXPECT_FALSE(panels.lastOpen.multiple);
    choose(*view, writeBytes(QStringLiteral("fake.png"), "not a picture"));
    EXPECT_FALSE(view->hasImage());
    EXPECT_FALSE(bannerShows(*view));

    choose(*view, writeImage(QStringLiteral("holiday.beach.jpeg"), patternImage(64, 48), "JPEG"));
    ASSERT_TRUE(view->hasImage());
    EXPECT_TRUE(view->frame()->showsContent());
    EXPECT_EQ(view->fileRow()->fileName(), QStringLiteral("holiday.beach.jpeg"));
    EXPECT_EQ(view->fileRow()->nameLabel()->accessibleName(), QStringLiteral("File: holiday.beach.jpeg"));
}

TEST_F(Frame, DropsTakeTheFirstFileAndRefuseOthersWithABanner)
{
    auto view = openScreen<FlipRotateView>(QStringLiteral("Flip & Rotate"));
    const QString first = writeImage(QStringLiteral("first.png"), patternImage(30, 20));
    const QString second = writeImage(QStringLiteral("second.png"), patternImage(20, 30));
    EXPECT_FALSE(drop(*view, {}));
    EXPECT_TRUE(drop(*view, {first, second}));
    ASSERT_TRUE(settle(*view));
    EXPECT_EQ(view->source().fileName, QStringLiteral("first.png"));
    EXPECT_FALSE(bannerShows(*view));

    // A refused file shows the banner for 4 seconds, and then it goes: a timer of that length started
    // right after the drop fires after the banner's own hide.
    QElapsedTimer clock;
    clock.start();
    drop(*view, {writeBytes(QStringLiteral("notes.txt"), "hello")});
    EXPECT_TRUE(bannerShows(*view));
    std::optional<bool> shownAfterLifetime;
    testing_support::AfterTimer afterLifetime(images::bannerLifetimeMs, [&] { shownAfterLifetime = bannerShows(*view); });
    EXPECT_TRUE(testing_support::waitUntil([&] { return !bannerShows(*view); }));
    EXPECT_GE(clock.elapsed(), images::bannerLifetimeMs - 50);
    EXPECT_TRUE(afterLifetime.waitFired());
    EXPECT_EQ(shownAfterLifetime, false);

    // Refused by name: the banner, and the picture shown stays.
    struct Case {
        const char* name;
        QByteArray bytes;
        QString message;
    };
    const Case refused[] = {
        {"notes.txt", "hello", images::unsupportedFileMessage()},
        {"README", "hello", images::unsupportedFileMessage()},
        {"bomb.png", bombPng(), images::tooLargeMessage()},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        drop(*view, {writeBytes(QString::fromUtf8(c.name), c.bytes)});
        settle(*view);
        EXPECT_TRUE(bannerShows(*view));
        EXPECT_EQ(bannerText(*view), c.message);
        EXPECT_EQ(view->source().fileName, QStringLiteral("first.png"));
    }
    // A .png that is no picture is ignored without a word (the banner above is the bomb's).
    drop(*view, {writeBytes(QStringLiteral("broken.png"), "\x89PNG garbage")});
    settle(*view);
    EXPECT_EQ(view->source().fileName, QStringLiteral("first.png"));

}

TEST_F(Frame, SavesIntoDownloadsWithTheProposedNameAndNothingOnCancel)
{
    auto view = openScreen<ColorToBlackWhiteView>(QStringLiteral("Black & White"));
    choose(*view, writeImage(QStringLiteral("holiday.beach.jpeg"), patternImage(640, 480), "JPEG"));
    ASSERT_FALSE(view->grayscaleImage().isNull());

    const QString target = path(QStringLiteral("out.png"));
    EXPECT_TRUE(saveAs(*view, view->saveButton(), QString()).isEmpty());
    EXPECT_EQ(panels.saves, 1);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(panels.lastSave.suggestedName, QStringLiteral("holiday.beach_bw.png"));
    EXPECT_EQ(panels.lastSave.directory, FilePanels::downloadsDirectory());
    EXPECT_EQ(panels.lastSave.nameFilters, QStringList{QStringLiteral("PNG image (*.png)")});

    const QImage written = QImage::fromData(saveAs(*view, view->saveButton(), target), "PNG");
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(written.size(), QSize(640, 480));
    EXPECT_TRUE(written.isGrayscale());
    EXPECT_FALSE(alertShows(*view));
}

TEST_F(Frame, AFailedSaveShowsTheAlertLeavesNoFileAndKeepsTheOldOne)
{
    auto view = openScreen<ColorToBlackWhiteView>(QStringLiteral("Black & White"));
    choose(*view, writeImage(QStringLiteral("scan.tiff"), patternImage(200, 150), "TIFF"));
    ASSERT_FALSE(view->grayscaleImage().isNull());

    // A folder that cannot take files (its path runs through a file).
    const QString blocker = writeBytes(QStringLiteral("blocker"), "a file, not a folder");
    saveAs(*view, view->saveButton(), blocker + QStringLiteral("/scan_bw.png"));
    ASSERT_TRUE(alertShows(*view));
    QMessageBox* alert = view->frame()->alert();
    EXPECT_EQ(alert->text(), QStringLiteral("Save Failed"));
    EXPECT_EQ(alert->informativeText(), QStringLiteral("The file could not be saved. Please try again."));
    ASSERT_EQ(alert->buttons().size(), 1);
    EXPECT_EQ(alert->buttons().first()->text(), QStringLiteral("OK"));
    EXPECT_EQ(alert->windowModality(), Qt::WindowModal);
    EXPECT_EQ(readBytes(blocker), QByteArray("a file, not a folder"));
    alert->buttons().first()->click();
    testing_support::drainEvents();
    EXPECT_FALSE(alertShows(*view));

    // A write that breaks off (the file-size limit stands in for a full disk): the file that was there
    // stays as it was, and no half-written file or leftover is left beside it.
    const QString existing = writeBytes(QStringLiteral("keep.png"), "old contents");
    const QStringList before = QDir(folder.path()).entryList(QDir::Files);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    panels.saveAnswer = existing;
    view->saveButton()->click();
    settle(*view);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_TRUE(alertShows(*view));
    EXPECT_EQ(readBytes(existing), QByteArray("old contents"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), before);
    view->frame()->alert()->buttons().first()->click();
    testing_support::drainEvents();

    // Saving again works at once.
    EXPECT_FALSE(QImage::fromData(saveAs(*view, view->saveButton(), existing)).isNull());
    EXPECT_FALSE(alertShows(*view));
}

// Every image screen, closed while it opens a large picture: the work stops or finishes without
// touching the screen that went away.
TEST_F(Frame, BackWhileAPictureOpensLeavesNothingBehind)
{
    const QString large = writeImage(QStringLiteral("large.jpg"), patternImage(3000, 2000), "JPEG", 90);
    const auto closeWhileOpening = [&](auto view) {
        panels.openAnswer = large;
        view->frame()->emptyState()->chooseButton()->click();
        EXPECT_TRUE(view->isBusy());
        view.reset();
        common::workPool().waitForDone();
        testing_support::drainEvents();
    };
    closeWhileOpening(openScreen<ColorToBlackWhiteView>(QStringLiteral("Black & White")));
    closeWhileOpening(openScreen<ImageResizerView>(QStringLiteral("Image Resizer")));
    closeWhileOpening(openScreen<FormatConverterView>(QStringLiteral("Format Converter")));
    closeWhileOpening(openScreen<ImageCompressorView>(QStringLiteral("Image Compressor")));
    closeWhileOpening(openScreen<CropImageView>(QStringLiteral("Crop Image")));
    closeWhileOpening(openScreen<FlipRotateView>(QStringLiteral("Flip & Rotate")));
    closeWhileOpening(openScreen<StripEXIFView>(QStringLiteral("Strip EXIF")));
    closeWhileOpening(openScreen<WatermarkView>(QStringLiteral("Watermark")));
}

// The colours a screen bakes into its buttons and fields follow a theme switch at once.
TEST_F(Frame, FollowsAThemeSwitchAtOnce)
{
    const QPalette before = QApplication::palette();
    auto view = openScreen<WatermarkView>(QStringLiteral("Watermark"));
    choose(*view, writeImage(QStringLiteral("photo.png"), patternImage(60, 40)));
    const auto sheets = [&] {
        return view->selectNewButton()->styleSheet() + view->textField()->styleSheet();
    };
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark);
        QApplication::setPalette(Palette::forTheme(dark).toQPalette());
        testing_support::drainEvents();
        EXPECT_TRUE(sheets().contains(Palette::forTheme(dark).control.name()) ||
                    sheets().contains(Palette::faded(QColor(Qt::white), 0.12).name(QColor::HexArgb)));
        EXPECT_TRUE(sheets().contains(Palette::forTheme(dark).label.name(QColor::HexArgb)));
        EXPECT_FALSE(sheets().contains(Palette::forTheme(!dark).label.name(QColor::HexArgb)));
    }
    QApplication::setPalette(before);
}
