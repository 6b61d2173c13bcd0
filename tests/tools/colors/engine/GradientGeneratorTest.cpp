/*
 * Covers the gradient tool's pure helpers and its exporter. The helpers checked are stylesheet and
 * caption text, the export aspect presets and their pixel sizes, the parsing of typed custom
 * sizes, the gradient line in unit and pixel coordinates, image rendering and PNG encoding.
 * GradientExporter is started with the two colours, an angle and a size. It reports through its
 * pngReady or failed signal, and the tests poll with waitUntil and drain common::workPool. Pure
 * red and blue ends make each channel of a rendered pixel show how far it lies along the gradient.
 */
#include "common/WorkPool.h"
#include "tools/colors/engine/GradientExporter.h"
#include "tools/colors/engine/GradientGenerator.h"

#include "ColorTestSupport.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const ColorF red{1, 0, 0};
const ColorF blue{0, 0, 1};

// 0.005 absorbs the rounding of expected coordinates written to two decimals.
void expectNear(QPointF actual, QPointF expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 0.005);
    EXPECT_NEAR(actual.y(), expected.y(), 0.005);
}

}  // namespace

TEST(GradientGenerator, StylesheetTextAndCaptions)
{
    EXPECT_EQ(cssGradientString(90, red, blue), "linear-gradient(90deg, #FF0000, #0000FF)");
    EXPECT_EQ(cssGradientString(360, blue, red), "linear-gradient(360deg, #0000FF, #FF0000)");
    // The angle is cut to whole degrees, so 45.9 prints as 45, and 360 is not wrapped to 0.
    EXPECT_EQ(cssGradientString(45.9, red, red), "linear-gradient(45deg, #FF0000, #FF0000)");
    EXPECT_EQ(angleText(90), QString::fromUtf8("90°"));
    // The caption rounds: 0.5 · 255 = 127.5 → 0x80, while 0.498 · 255 ≈ 127.0 → 0x7F.
    EXPECT_EQ(gradientHexString({0.5, 0, 0}), "#800000");
    EXPECT_EQ(gradientHexString({0.498, 0, 0}), "#7F0000");
    // A colour without channels reads black, in the caption and in the stylesheet text.
    EXPECT_EQ(cssGradientString(std::nan(""), {std::nan(""), 0, 0}, red), "linear-gradient(0deg, #000000, #FF0000)");
    // Only the pair returned for false is checked here, through its stylesheet text.
    const auto [light1, light2] = defaultGradientColors(false);
    EXPECT_EQ(cssGradientString(90, light1, light2), "linear-gradient(90deg, #007AFF, #AF52DE)");
}

// The title doubles as the raw value, so each preset must read back from its own title.
TEST(GradientGenerator, AspectsAndTheirSizes)
{
    struct Case {
        ExportAspect aspect;
        const char* title;
        const char* sizeText;
        const char* fileName;
    } cases[] = {
        {ExportAspect::square, "1:1", "1024 x 1024 px", "gradient_1024x1024.png"},
        {ExportAspect::wide16x9, "16:9", "1920 x 1080 px", "gradient_1920x1080.png"},
        {ExportAspect::tall9x16, "9:16", "1080 x 1920 px", "gradient_1080x1920.png"},
        {ExportAspect::standard4x3, "4:3", "1600 x 1200 px", "gradient_1600x1200.png"},
        {ExportAspect::photo3x2, "3:2", "1800 x 1200 px", "gradient_1800x1200.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rawValue(c.aspect), c.title);
        EXPECT_EQ(exportAspectFromRawValue(QString::fromLatin1(c.title)), c.aspect);
        ASSERT_TRUE(exportSize(c.aspect));
        EXPECT_EQ(exportSizeText(*exportSize(c.aspect)), c.sizeText);
        EXPECT_EQ(proposedGradientFileName(*exportSize(c.aspect)), c.fileName);
    }
    // Six in all: the five presets above plus custom.
    EXPECT_EQ(std::size(allExportAspects), 6u);
    EXPECT_EQ(rawValue(ExportAspect::custom), "Custom");
    EXPECT_EQ(exportSize(ExportAspect::custom), std::nullopt);
    // Reading a raw value is exact: no trimming, no case folding, and unknown ratios are refused.
    for (const char* text : {"custom", " 1:1", "1:1 ", "16:10", ""})
        EXPECT_EQ(exportAspectFromRawValue(QString::fromLatin1(text)), std::nullopt) << text;
}

// Only plain digits pass, with an optional '+' and leading zeros. The limits shown are 16384 per
// side and 8192 · 8192 = 67,108,864 pixels in all: 16384 × 4096 is exactly that and passes, but
// 16384 × 4097 and 8193 × 8192 are too large. 2^63 − 1 still reads as a number and is too large,
// while 2^63 no longer parses and is ignored.
TEST(GradientGenerator, ChoosesTheExportSize)
{
    using Outcome = ExportSizeChoice::Outcome;
    struct Case {
        const char* width;
        const char* height;
        Outcome outcome;
        QSize size;
    } cases[] = {
        {"+800", "0600", Outcome::ready, {800, 600}},
        {"1", "1", Outcome::ready, {1, 1}},
        {"8192", "8192", Outcome::ready, {8192, 8192}},
        {"16384", "4096", Outcome::ready, {16384, 4096}},
        {"", "600", Outcome::ignored, {}},
        {" 800", "600", Outcome::ignored, {}},
        {"800 ", "600", Outcome::ignored, {}},
        {"800.0", "600", Outcome::ignored, {}},
        {"8e2", "600", Outcome::ignored, {}},
        {"0", "600", Outcome::ignored, {}},
        {"800", "-600", Outcome::ignored, {}},
        {"800", "9223372036854775808", Outcome::ignored, {}},
        {"16385", "1", Outcome::tooLarge, {}},
        {"1", "9223372036854775807", Outcome::tooLarge, {}},
        {"16384", "4097", Outcome::tooLarge, {}},
        {"8193", "8192", Outcome::tooLarge, {}},
    };
    for (const Case& c : cases) {
        const ExportSizeChoice choice =
            chooseExportSize(ExportAspect::custom, QString::fromLatin1(c.width), QString::fromLatin1(c.height));
        EXPECT_EQ(choice.outcome, c.outcome) << c.width << " x " << c.height;
        EXPECT_EQ(choice.size, c.size) << c.width << " x " << c.height;
    }
    // A preset ignores the custom texts, which keep whatever was typed.
    const ExportSizeChoice preset = chooseExportSize(ExportAspect::standard4x3, u"x", u"");
    EXPECT_EQ(preset.outcome, Outcome::ready);
    EXPECT_EQ(preset.size, QSize(1600, 1200));
    // The file name carries whatever size it is given, preset or not.
    EXPECT_EQ(proposedGradientFileName({640, 480}), "gradient_640x480.png");
    EXPECT_TRUE(exportTooLargeMessage().contains("16384"));
}

// Angle 0 runs bottom to top and 90 left to right, and 360 gives the same line as 0.
TEST(GradientGenerator, DirectionInUnitAndExportCoordinates)
{
    struct Case {
        double angle;
        QPointF start;
        QPointF end;
    } cases[] = {
        {0, {0.5, 1}, {0.5, 0}},  // bottom to top
        {90, {0, 0.5}, {1, 0.5}},
        {180, {0.5, 0}, {0.5, 1}},
        {270, {1, 0.5}, {0, 0.5}},
        {360, {0.5, 1}, {0.5, 0}},
    };
    for (const Case& c : cases) {
        const GradientLine line = unitGradientLine(c.angle);
        expectNear(line.start, c.start);
        expectNear(line.end, c.end);
    }
    // The export line is centred on the image: its ends lie (678.82, 381.84) either side of (960,
    // 540), in the 1920:1080 proportion.
    const GradientLine slanted = exportGradientLine(45, QSizeF(1920, 1080));
    expectNear(slanted.start, {281.18, 158.16});
    expectNear(slanted.end, {1638.82, 921.84});
}

TEST(GradientGenerator, RendersTheGradientOverTheWholeImage)
{
    // Alpha is masked off so pixels can be compared with plain 0xRRGGBB values.
    const auto pixel = [](const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
    // Left to right: the ends are nearly pure, the middle halfway.
    const QImage across = renderGradientImage(red, blue, 90, {64, 8});
    ASSERT_EQ(across.size(), QSize(64, 8));
    EXPECT_EQ(across.format(), QImage::Format_RGB32);
    EXPECT_GE(qRed(across.pixel(0, 4)), 250);
    EXPECT_GE(qBlue(across.pixel(63, 4)), 250);
    // Halfway across, red has fallen to about half of 255.
    EXPECT_NEAR(qRed(across.pixel(32, 4)), 124, 4);
    // At 90 degrees colour depends on x alone, so the top and bottom of a column match.
    EXPECT_EQ(across.pixel(10, 0), across.pixel(10, 7));

    // Angle 0 puts the first colour at the bottom; 270 puts it on the right.
    const QImage upward = renderGradientImage(red, blue, 0, {8, 64});
    EXPECT_GE(qRed(upward.pixel(4, 63)), 250);
    EXPECT_GE(qBlue(upward.pixel(4, 0)), 250);
    const QImage leftward = renderGradientImage(red, blue, 270, {64, 8});
    EXPECT_GE(qRed(leftward.pixel(63, 4)), 250);

    // Slanted: the corners beyond the ends show the pure end colours.
    const QImage slanted = renderGradientImage(red, blue, 45, {192, 108});
    EXPECT_EQ(pixel(slanted, 0, 107), 0xFF0000u);
    EXPECT_EQ(pixel(slanted, 191, 0), 0x0000FFu);

    // A size with no area, or one past the 16384 side limit, gives a null image instead of a
    // picture.
    EXPECT_TRUE(renderGradientImage(red, blue, 90, {0, 10}).isNull());
    EXPECT_TRUE(renderGradientImage(red, blue, 90, {16385, 1}).isNull());
}

TEST(GradientGenerator, PngKeepsEveryPixel)
{
    const QImage image = renderGradientImage(red, blue, 30, {300, 200});
    const auto png = encodePng(image);
    ASSERT_TRUE(png);
    // The eight bytes every PNG file begins with.
    EXPECT_TRUE(png->startsWith("\x89PNG\r\n\x1a\n"));
    const QImage decoded = QImage::fromData(*png, "png").convertToFormat(QImage::Format_RGB32);
    // Decoding restores every pixel of the RGB32 source, so the encoding loses nothing.
    EXPECT_EQ(decoded, image);
    EXPECT_EQ(encodePng(QImage()), std::nullopt);
}

TEST(GradientExporter, OneExportAtATimeDeliveredOnTheUiThread)
{
    GradientExporter exporter;
    QSignalSpy ready(&exporter, &GradientExporter::pngReady);
    QSignalSpy failed(&exporter, &GradientExporter::failed);
    ASSERT_TRUE(exporter.start({red, blue, 90, {300, 200}}));
    EXPECT_TRUE(exporter.isBusy());
    // A second start is refused while the first export is still running.
    EXPECT_FALSE(exporter.start({red, blue, 90, {10, 10}}));
    ASSERT_TRUE(testing_support::waitUntil([&] { return !ready.isEmpty(); }));
    EXPECT_FALSE(exporter.isBusy());
    EXPECT_EQ(ready.count(), 1);
    // pngReady carries the PNG bytes first and the pixel size second.
    EXPECT_EQ(ready.first().at(1).toSize(), QSize(300, 200));
    EXPECT_EQ(QImage::fromData(ready.first().at(0).toByteArray(), "png").size(), QSize(300, 200));

    // An image that cannot be made is a failure the user hears about.
    ASSERT_TRUE(exporter.start({red, blue, 90, {0, 0}}));
    ASSERT_TRUE(testing_support::waitUntil([&] { return !failed.isEmpty(); }));
    EXPECT_EQ(ready.count(), 1);
}

TEST(GradientExporter, ResultForAScreenAlreadyGoneIsDropped)
{
    auto* exporter = new GradientExporter;
    ASSERT_TRUE(exporter->start({red, blue, 90, {400, 400}}));
    delete exporter;
    // Waiting for the pool and then draining events delivers any late result now, after the
    // exporter is gone; the test passes if that does no harm.
    common::workPool().waitForDone();
    testing_support::drainEvents();
}
