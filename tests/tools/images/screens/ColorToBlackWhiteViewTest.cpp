/*
 * Drives the Black & White screen through the shared image-screen fixture. Choosing a file starts
 * a conversion, and the finished result enables Save; the written PNG is then checked against the
 * engine's tone curve. setFilter swaps in a conversion that a Gate can hold back, so the tests can
 * fix the order of events. A newer picture must win over a slower older conversion, and choosing
 * the same file again must drop the shown result. Destroying the view mid-conversion must leave
 * nothing running behind it.
 */
#include "ImageScreenTesting.h"

#include "common/WorkPool.h"
#include "toolkit/FileNameRow.h"
#include "toolkit/PicturePreview.h"
#include "toolkit/PlainTextButton.h"
#include "tools/images/engine/MonoEffect.h"
#include "tools/images/screens/ColorToBlackWhiteView.h"

using BlackAndWhite = ImageScreenTest;

TEST_F(BlackAndWhite, ConvertsAtFullSizeKeepingTransparency)
{
    auto view = openScreen<ColorToBlackWhiteView>(QStringLiteral("Black & White"));
    // With no picture chosen, there is nothing to save.
    EXPECT_FALSE(view->saveButton()->isEnabled());
    // The third argument asks for a pattern with transparency; (10, 10) is expected to be clear in
    // it below.
    choose(*view, writeImage(QStringLiteral("logo.png"), patternImage(300, 200, true)));
    ASSERT_FALSE(view->grayscaleImage().isNull());
    EXPECT_FALSE(view->isProcessing());
    EXPECT_TRUE(view->saveButton()->isEnabled());

    const QImage written = QImage::fromData(saveAs(*view, view->saveButton(), path(QStringLiteral("logo_bw.png"))));
    ASSERT_EQ(written.size(), QSize(300, 200));
    EXPECT_EQ(panels.lastSave.suggestedName, QStringLiteral("logo_bw.png"));
    // Clear where the source was clear; grey of the toned luminance elsewhere.
    EXPECT_EQ(qAlpha(written.pixel(10, 10)), 0);
    const QRgb source = patternImage(300, 200, true).pixel(250, 150);
    const QRgb grey = written.pixel(250, 150);
    EXPECT_EQ(qAlpha(grey), 255);
    EXPECT_EQ(qRed(grey), qGreen(grey));
    EXPECT_EQ(qGreen(grey), qBlue(grey));
    // These are the Rec. 709 luma weights; the tone curve is applied to them, and a tolerance of 1
    // allows for rounding in the conversion.
    const int luma = int(std::lround(0.2126 * qRed(source) + 0.7152 * qGreen(source) + 0.0722 * qBlue(source)));
    EXPECT_NEAR(qRed(grey), images::monoToneCurve(luma), 1);
}

TEST_F(BlackAndWhite, TheNewestImageWinsOverASlowedConversion)
{
    auto view = openScreen<ColorToBlackWhiteView>(QStringLiteral("Black & White"));
    // The first picture's conversion is held back until the second one's has landed.
    auto gate = std::make_shared<Gate>();
    view->setFilter([gate](const QImage& image, const LatestTask::CancelCheck& cancelled) {
        // Only the 120-pixel-wide first picture waits, so the 60-wide second one converts freely.
        if (image.width() == 120)
            gate->wait();
        return images::monoPhoto(image, cancelled);
    });
    panels.openAnswer = writeImage(QStringLiteral("first.png"), patternImage(120, 80));
    view->frame()->emptyState()->chooseButton()->click();
    // The worker sitting in the gate proves the first conversion has started and is still pending.
    ASSERT_TRUE(testing_support::waitUntil([&] { return gate->isWaiting(); }));
    EXPECT_TRUE(view->isProcessing());
    EXPECT_FALSE(view->saveButton()->isEnabled());

    // "Change Image" to another file while the first still converts.
    choose(*view, writeImage(QStringLiteral("second.png"), patternImage(60, 90)), view->fileRow()->changeButton());
    // The second result is already shown while the first conversion is still blocked.
    ASSERT_EQ(view->grayscaleImage().size(), QSize(60, 90));
    EXPECT_FALSE(view->isProcessing());
    // Releasing the stale conversion and waiting for the pool and the event queue lets its result
    // arrive; it must not replace the newer one.
    gate->open();
    common::workPool().waitForDone();
    testing_support::drainEvents();
    EXPECT_EQ(view->grayscaleImage().size(), QSize(60, 90));
    EXPECT_EQ(view->resultPreview()->image().size(), QSize(60, 90));
    EXPECT_EQ(view->fileRow()->fileName(), QStringLiteral("second.png"));

    // Choosing the same file again drops the result and converts it again.
    auto again = std::make_shared<Gate>();
    view->setFilter([again](const QImage& image, const LatestTask::CancelCheck& cancelled) {
        again->wait();
        return images::monoPhoto(image, cancelled);
    });
    // The same path as the loaded file is answered again.
    panels.openAnswer = path(QStringLiteral("second.png"));
    view->fileRow()->changeButton()->click();
    ASSERT_TRUE(testing_support::waitUntil([&] { return again->isWaiting(); }));
    EXPECT_TRUE(view->isProcessing());
    // The old result is cleared as soon as the reload starts, so an outdated grey image cannot be
    // saved.
    EXPECT_TRUE(view->grayscaleImage().isNull());
    EXPECT_FALSE(view->saveButton()->isEnabled());
    again->open();
    settle(*view);
    EXPECT_FALSE(view->grayscaleImage().isNull());
}

TEST_F(BlackAndWhite, BackDuringTheConversionLeavesNothingBehind)
{
    auto view = openScreen<ColorToBlackWhiteView>(QStringLiteral("Black & White"));
    auto gate = std::make_shared<Gate>();
    view->setFilter([gate](const QImage& image, const LatestTask::CancelCheck& cancelled) {
        gate->wait();
        return images::monoPhoto(image, cancelled);
    });
    panels.openAnswer = writeImage(QStringLiteral("photo.png"), patternImage(80, 60));
    view->frame()->emptyState()->chooseButton()->click();
    ASSERT_TRUE(testing_support::waitUntil([&] { return gate->isWaiting(); }));
    // The view is destroyed while the worker is blocked; finishing the pool and draining events
    // afterwards must not touch it.
    view.reset();
    gate->open();
    common::workPool().waitForDone();
    testing_support::drainEvents();
}
