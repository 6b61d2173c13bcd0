/*
 * Exercises the watermark screen through the ImageScreenTest helpers: open the screen, choose an
 * image written to disk, change its controls, settle, then read the preview, the value labels and
 * the saved bytes. The first test checks the defaults, that the preview is a reduced copy while
 * the saved file keeps the full size, and that cleared text leaves the plain picture. The second
 * test injects a text rasterizer that blocks on a Gate for one text, so a newer render finishes
 * before an older one, and checks that the older result is dropped.
 */
#include "ImageScreenTesting.h"

#include "common/WorkPool.h"
#include "toolkit/ActivitySpinner.h"
#include "tools/images/screens/WatermarkView.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

using namespace images::watermark;
using Watermark = ImageScreenTest;

TEST_F(Watermark, PreviewsOnAScreenCopyAndSavesAtTheFullSize)
{
    auto view = openScreen<WatermarkView>(QStringLiteral("Watermark"));
    QImage picture(2400, 1600, QImage::Format_RGB32);
    picture.fill(qRgb(20, 40, 60));
    choose(*view, writeImage(QStringLiteral("photo.jpeg"), picture, "PNG"));
    ASSERT_TRUE(view->hasImage());
    // The first render: the defaults, shown in the value texts.
    EXPECT_EQ(view->previewSettings().text, QStringLiteral("Sample"));
    EXPECT_EQ(view->previewSettings().position, WatermarkPosition::tiled);
    EXPECT_EQ(view->fontSizeLabel()->accessibleName(), QStringLiteral("Font Size: 24 pt"));
    EXPECT_EQ(view->opacityLabel()->accessibleName(), QStringLiteral("Opacity: 50%"));
    // The 2400 x 1600 picture previews at 1200 x 800, half of each side, while the save below must
    // still give 2400 x 1600.
    EXPECT_EQ(view->previewImage().size(), QSize(1200, 800));
    EXPECT_FALSE(view->spinner()->isVisibleTo(view.get()));
    EXPECT_TRUE(view->saveButton()->isEnabled());

    // The menu index is taken from the enum value, so this relies on the menu listing positions in
    // WatermarkPosition order.
    view->positionMenu()->setCurrentIndex(int(WatermarkPosition::bottomRight));
    view->fontSizeSlider()->setValue(72);
    view->opacitySlider()->setValue(view->opacitySlider()->maximum());
    // Waits for the render started by these three changes before the labels and settings are read.
    settle(*view);
    EXPECT_EQ(view->fontSizeLabel()->text(), QStringLiteral("72 pt"));
    EXPECT_EQ(view->opacityLabel()->text(), QStringLiteral("100%"));
    EXPECT_EQ(view->previewSettings().position, WatermarkPosition::bottomRight);

    // The file is named photo.jpeg but holds PNG data; the suggested name keeps the base name and
    // adds "_watermarked.png".
    const QImage written = QImage::fromData(saveAs(*view, view->saveButton(), path(QStringLiteral("marked.png"))), "PNG");
    EXPECT_EQ(panels.lastSave.suggestedName, QStringLiteral("photo_watermarked.png"));
    ASSERT_EQ(written.size(), QSize(2400, 1600));
    // White text in the bottom-right corner only.
    int lit = 0;
    // Samples every fourth pixel each way, 600 x 400 samples; the background red is 20, so any red
    // above 200 is text, and it must lie in the right half and the bottom 200 rows.
    for (int y = 0; y < 1600; y += 4) {
        for (int x = 0; x < 2400; x += 4) {
            if (qRed(written.pixel(x, y)) > 200) {
                ++lit;
                ASSERT_TRUE(x > 1200 && y > 1400) << x << "," << y;
            }
        }
    }
    // At least one lit sample in the corner, so an empty result cannot pass the bounds check.
    EXPECT_GT(lit, 50);

    // No text at all: the picture alone, and it can still be saved.
    view->textField()->clear();
    settle(*view);
    // (600, 400) is the centre and (1150, 750) lies near the bottom-right corner of the 1200 x 800
    // preview; both keep the fill colour.
    EXPECT_EQ(view->previewImage().pixel(600, 400), qRgb(20, 40, 60));
    EXPECT_EQ(view->previewImage().pixel(1150, 750), qRgb(20, 40, 60));
    EXPECT_TRUE(view->saveButton()->isEnabled());
}

TEST_F(Watermark, AStaleRenderNeverReplacesANewerPreview)
{
    auto view = openScreen<WatermarkView>(QStringLiteral("Watermark"));
    // Shared ownership lets the rasterizer lambda, running on a pool thread, keep the gate alive.
    auto gate = std::make_shared<Gate>();
    view->setTextRasterizer([gate](const QString& text, double size) {
        if (text == QStringLiteral("slow"))
            gate->wait();
        return rasterizeText(text, size);
    });
    choose(*view, writeImage(QStringLiteral("photo.png"), patternImage(400, 300)));
    // Until the first render of a picture ends, there is nothing to save.
    EXPECT_TRUE(view->saveButton()->isEnabled());

    view->textField()->setText(QStringLiteral("slow"));
    // Once the worker waits in the gate, the "slow" render is surely in flight while "fast" is
    // typed.
    ASSERT_TRUE(testing_support::waitUntil([&] { return gate->isWaiting(); }));
    EXPECT_TRUE(view->spinner()->isVisibleTo(view.get()));
    EXPECT_TRUE(view->saveButton()->isEnabled());  // the last finished preview can be saved meanwhile
    view->textField()->setText(QStringLiteral("fast"));
    settle(*view);
    EXPECT_EQ(view->previewSettings().text, QStringLiteral("fast"));
    // The blocked "slow" render is no longer counted as generating once the newer one has
    // finished.
    EXPECT_FALSE(view->isGenerating());
    gate->open();
    // Opening the gate, waiting for the pool and draining events delivers the stale "slow" result;
    // the preview must still show "fast".
    common::workPool().waitForDone();
    testing_support::drainEvents();
    EXPECT_EQ(view->previewSettings().text, QStringLiteral("fast"));
    EXPECT_FALSE(view->spinner()->isVisibleTo(view.get()));
}
