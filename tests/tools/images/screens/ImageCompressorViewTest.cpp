/*
 * Exercises the Image Compressor screen. Loading a JPEG compresses it at the starting 70% quality
 * and shows the original size, the compressed size and the savings. Slider moves recompress only
 * once the value rests, and at the top quality the file's own bytes are kept. A second test checks
 * which files are accepted. A TIFF or GIF raises the banner, and the GIF leaves the loaded PNG in
 * place. A PNG hides the quality section, shows a note, and must round-trip pixel for pixel.
 */
#include "ImageScreenTesting.h"

#include "toolkit/FileNameRow.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/ToneLabel.h"
#include "tools/images/engine/ImageDecoder.h"
#include "tools/images/screens/ImageCompressorView.h"

#include <QSlider>

namespace {

// A photo-like picture: smooth gradients with a little texture, which JPEG squeezes well.
QImage photo(int width, int height)
{
    // Red rises across and green rises downward; (x ^ y) & 31 times 4 adds a small blue texture
    // between 0 and 124.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 255) / width, (y * 255) / height, ((x ^ y) & 31) * 4));
    return image;
}

}  // namespace

using Compressor = ImageScreenTest;

TEST_F(Compressor, CompressesAJpegTowardTheBudgetAfterTheSliderRests)
{
    auto view = openScreen<ImageCompressorView>(QStringLiteral("Image Compressor"));
    // At quality 98 the source file is large, so compressing at 70 should shrink it.
    const QString file = writeImage(QStringLiteral("photo.jpg"), photo(400, 300), "JPEG", 98);
    const std::int64_t size = QFileInfo(file).size();
    choose(*view, file);
    ASSERT_TRUE(view->compressedData().has_value());
    EXPECT_EQ(view->originalSizeLabel()->accessibleName(), QStringLiteral("Original Size: ") + images::fileSizeText(size));
    EXPECT_EQ(view->qualityLabel()->text(), QStringLiteral("70%"));
    EXPECT_FALSE(view->pngNote()->isVisibleTo(view.get()));
    // The 70% size is kept as a baseline to show that the drag below recompresses only after it
    // settles.
    const std::int64_t at70 = view->compressedData()->size();
    EXPECT_LT(at70, size);
    EXPECT_EQ(view->compressedSizeLabel()->accessibleName(), QStringLiteral("Compressed Size: ") + images::fileSizeText(at70));
    EXPECT_EQ(view->savingsLabel()->accessibleName(),
              QStringLiteral("Savings: ") + images::savingsText(size, at70));
    // Green marks a real saving.
    EXPECT_EQ(view->savingsLabel()->tone(), TextTone::green);

    // A drag: nothing is compressed until the value rests.
    for (int position : {13, 10, 8, 6})
        view->qualitySlider()->setValue(position);
    EXPECT_EQ(view->qualityLabel()->text(), QStringLiteral("30%"));
    EXPECT_EQ(view->compressedData()->size(), at70);
    // Settling lets the deferred compression run at the resting value.
    settle(*view);
    EXPECT_LT(view->compressedData()->size(), at70);

    const QByteArray written = saveAs(*view, view->saveButton(), path(QStringLiteral("small.jpg")));
    // Saving writes exactly the previewed bytes, not a fresh encode.
    EXPECT_EQ(written, *view->compressedData());
    EXPECT_EQ(panels.lastSave.suggestedName, QStringLiteral("photo_compressed.jpg"));
    EXPECT_EQ(images::decodeBytes(written).image.size(), QSize(400, 300));

    // At 100 the file itself is saved: no savings, in the label colour.
    view->qualitySlider()->setValue(view->qualitySlider()->maximum());
    settle(*view);
    // At the maximum, the data equals the file's bytes, so the savings read 0% in the plain label
    // tone.
    EXPECT_EQ(*view->compressedData(), readBytes(file));
    EXPECT_EQ(view->savingsLabel()->text(), QStringLiteral("0%"));
    EXPECT_EQ(view->savingsLabel()->tone(), TextTone::label);
}

TEST_F(Compressor, TakesOnlyJpegPngAndHeicAndSavesAPngLosslessly)
{
    auto view = openScreen<ImageCompressorView>(QStringLiteral("Image Compressor"));
    // Both ways in test the type: the dialog and a drop.
    EXPECT_TRUE(panels.lastOpen.nameFilters.isEmpty());
    choose(*view, writeImage(QStringLiteral("scan.tiff"), patternImage(20, 20), "TIFF"));
    EXPECT_FALSE(view->hasImage());
    EXPECT_TRUE(bannerShows(*view));
    EXPECT_EQ(bannerText(*view), QStringLiteral("Unsupported format. Please use JPEG, PNG, or HEIC."));
    EXPECT_FALSE(panels.lastOpen.nameFilters.join(' ').contains(QStringLiteral("*.gif")));

    const QString png = writeImage(QStringLiteral("logo.png"), patternImage(64, 64, true));
    drop(*view, {png});
    settle(*view);
    ASSERT_TRUE(view->hasImage());
    EXPECT_TRUE(view->pngNote()->isVisibleTo(view.get()));
    EXPECT_FALSE(view->qualitySection()->isVisibleTo(view.get()));
    const QByteArray written = saveAs(*view, view->saveButton(), path(QStringLiteral("logo-small.png")));
    EXPECT_EQ(panels.lastSave.suggestedName, QStringLiteral("logo_compressed.png"));
    // Both sides are compared in premultiplied ARGB, so fully clear pixels match whatever colour
    // they carry; only visible content and alpha count.
    EXPECT_EQ(images::decodeBytes(written).image.convertToFormat(QImage::Format_ARGB32_Premultiplied),
              patternImage(64, 64, true).convertToFormat(QImage::Format_ARGB32_Premultiplied));

    // A GIF dropped later: the banner, and the PNG with its figures stays.
    drop(*view, {writeBytes(QStringLiteral("anim.gif"), "GIF89a")});
    // After the rejected drop, the earlier PNG, its file name and its compressed data all remain.
    settle(*view);
    EXPECT_EQ(view->fileRow()->fileName(), QStringLiteral("logo.png"));
    EXPECT_TRUE(view->compressedData().has_value());
}
