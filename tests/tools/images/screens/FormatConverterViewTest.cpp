/*
 * Walks the Format Converter screen through one picture with transparency and then an opaque JPEG.
 * It checks the dimensions label in points, the size label against the file size, the JPEG-only
 * warning and quality block, and how slider positions read as percent. For each of the four picker
 * segments it checks the suggested name and the save panel's filter. It also checks that the
 * written bytes decode at full pixel size in the container the name implies. The chosen format and
 * quality must carry over to the next picture.
 */
#include "ImageScreenTesting.h"

#include "toolkit/SegmentedPicker.h"
#include "tools/images/engine/ImageDecoder.h"
#include "tools/images/screens/FormatConverterView.h"

#include <QLabel>
#include <QSlider>
#include <QToolButton>

using Converter = ImageScreenTest;

TEST_F(Converter, ShowsTheFiguresAndTheJpegChoicesAndWritesEachFormat)
{
    auto view = openScreen<FormatConverterView>(QStringLiteral("Format Converter"));
    QImage picture = patternImage(120, 80, true);
    // Stored at 144 dpi: its size in points is half its pixels.
    picture.setDotsPerMeterX(5669);
    picture.setDotsPerMeterY(5669);
    // The name holds two dots; the cases below expect only the last extension to be replaced, as
    // in holiday.photo.jpg.
    const QString file = writeImage(QStringLiteral("holiday.photo.png"), picture);
    choose(*view, file);
    ASSERT_TRUE(view->hasImage());
    // 120 × 80 pixels at 144 dpi give 60 × 40 points.
    EXPECT_EQ(view->dimensionsLabel()->accessibleName(), QStringLiteral("Dimensions: 60 x 40"));
    EXPECT_EQ(view->sizeLabel()->accessibleName(), QStringLiteral("Size: ") + images::fileSizeText(QFileInfo(file).size()));

    // PNG first: no warning, no quality.
    EXPECT_EQ(view->convertButton()->title(), QStringLiteral("Convert & Save as PNG"));
    EXPECT_FALSE(view->transparencyWarning()->isVisibleTo(view.get()));
    EXPECT_FALSE(view->qualityBlock()->isVisibleTo(view.get()));

    // JPEG of a picture with transparency: the warning and the quality, 85 % to start.
    view->formatPicker()->segment(0)->click();
    EXPECT_EQ(view->convertButton()->title(), QStringLiteral("Convert & Save as JPEG"));
    EXPECT_TRUE(view->transparencyWarning()->isVisibleTo(view.get()));
    EXPECT_TRUE(view->qualityBlock()->isVisibleTo(view.get()));
    EXPECT_EQ(view->qualityLabel()->accessibleName(), QStringLiteral("Quality: 85%"));
    // The readings fit 5 percent per slider position: position 10 reads 50%, and the ends read 10%
    // and 100%.
    view->qualitySlider()->setValue(view->qualitySlider()->minimum());
    EXPECT_EQ(view->qualityLabel()->text(), QStringLiteral("10%"));
    view->qualitySlider()->setValue(view->qualitySlider()->maximum());
    EXPECT_EQ(view->qualityLabel()->text(), QStringLiteral("100%"));
    view->qualitySlider()->setValue(10);
    EXPECT_EQ(view->qualityLabel()->text(), QStringLiteral("50%"));

    struct Case {
        int segment;
        const char* name;
        const char* filter;
    };
    const Case cases[] = {
        {0, "holiday.photo.jpg", "JPEG image (*.jpg *.jpeg)"},
        {1, "holiday.photo.png", "PNG image (*.png)"},
        {2, "holiday.photo.heic", "HEIC image (*.heic)"},
        {3, "holiday.photo.gif", "GIF image (*.gif)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->formatPicker()->segment(c.segment)->click();
        const QString target = path(QStringLiteral("out-") + QString::fromUtf8(c.name));
        const QByteArray written = saveAs(*view, view->convertButton(), target);
        EXPECT_EQ(panels.lastSave.suggestedName, QString::fromUtf8(c.name));
        EXPECT_EQ(panels.lastSave.nameFilters.join(' '), QString::fromUtf8(c.filter));
        const images::DecodedImage read = images::decodeBytes(written);
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(read.image.size(), QSize(120, 80));
        // The sniffed container must match the one its file name implies, so the content agrees
        // with the extension.
        EXPECT_EQ(images::sniffContainer(written), images::containerForFileName(QString::fromUtf8(c.name)));
    }
    // The JPEG is white where the picture was clear.
    const QImage jpeg(path(QStringLiteral("out-holiday.photo.jpg")));
    // (5, 40) is clear in the source; JPEG has no alpha, so the area is expected to be white, with
    // a margin for compression.
    EXPECT_GT(qRed(jpeg.pixel(5, 40)), 240);
    EXPECT_GT(qBlue(jpeg.pixel(5, 40)), 240);

    // Format and quality carry over to the next picture; an opaque one shows no warning.
    view->formatPicker()->segment(0)->click();
    drop(*view, {writeImage(QStringLiteral("opaque.jpg"), patternImage(50, 50), "JPEG")});
    settle(*view);
    EXPECT_EQ(view->selectedFormat(), images::ImageFormat::jpg);
    EXPECT_EQ(view->qualityLabel()->text(), QStringLiteral("50%"));
    // The opaque source has no alpha, so there is nothing to warn about, but the JPEG quality
    // stays visible.
    EXPECT_FALSE(view->transparencyWarning()->isVisibleTo(view.get()));
    EXPECT_TRUE(view->qualityBlock()->isVisibleTo(view.get()));
    EXPECT_EQ(view->dimensionsLabel()->text(), QStringLiteral("50 x 50"));
}
