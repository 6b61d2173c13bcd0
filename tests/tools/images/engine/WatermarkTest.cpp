#include "ImageFixtures.h"

#include "tools/images/engine/Watermark.h"

#include <gtest/gtest.h>

using namespace images::watermark;

namespace {
// Text stands in as a solid block of the asked height and three times as wide: the layout needs only
// the box, and the engine tests run without a font database.
TextMask blockText(const QString&, double pixelSize)
{
    const int height = int(std::lround(pixelSize));
    QImage coverage(3 * height + 4, height + 4, QImage::Format_Alpha8);
    coverage.fill(0);
    for (int y = 2; y < height + 2; ++y)
        std::fill(coverage.scanLine(y) + 2, coverage.scanLine(y) + 2 + 3 * height, uchar(255));
    return {coverage, QRectF(2, 2, 3 * height, height)};
}

QImage grey(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(100, 100, 100));
    return image;
}
}  // namespace

TEST(Watermark, PositionsAndTexts)
{
    QStringList raw, menu;
    for (WatermarkPosition position : allPositions()) {
        raw << rawValue(position);
        menu << menuText(position);
        EXPECT_EQ(positionFromRawValue(rawValue(position)), position);
    }
    EXPECT_EQ(raw, (QStringList{"tiled", "topLeft", "topRight", "center", "bottomLeft", "bottomRight"}));
    EXPECT_EQ(menu, (QStringList{"Tiled (Diagonal)", "Top Left", "Top Right", "Center", "Bottom Left", "Bottom Right"}));
    EXPECT_FALSE(positionFromRawValue(u"Tiled"));
    const WatermarkSettings defaults;
    EXPECT_EQ(defaults.text, u"Sample");
    EXPECT_EQ(fontSizeText(defaults.fontSize), u"24 pt");
    EXPECT_EQ(opacityText(defaults.opacity), u"50%");
    EXPECT_EQ(fontSizeText(72), u"72 pt");
    EXPECT_EQ(opacityText(0.1), u"10%");
    EXPECT_EQ(opacityText(1.0), u"100%");
    for (int step = 0; step <= 18; ++step)
        EXPECT_EQ(opacityText(0.1 + step * 0.05), QString::number(10 + 5 * step) + QStringLiteral("%"));
    EXPECT_EQ(proposedWatermarkName(u"photo.jpeg"), u"photo_watermarked.png");
    EXPECT_EQ(proposedWatermarkName(u"archive.tar.gz"), u"archive.tar_watermarked.png");
}

TEST(Watermark, AnchorsAreTheUpwardLayoutFlipped)
{
    // 400 × 300 with a text box of 100 × 30: in an upward y system the anchors draw at (20, 250),
    // (280, 250), (150, 135), (20, 20) and (280, 20); here y grows downward and the point is the box's top.
    const QSizeF canvas(400, 300), box(100, 30);
    const struct {
        WatermarkPosition position;
        QPointF topLeft;
    } cases[] = {
        {WatermarkPosition::topLeft, {20, 20}},     {WatermarkPosition::topRight, {280, 20}},
        {WatermarkPosition::center, {150, 135}},    {WatermarkPosition::bottomLeft, {20, 250}},
        {WatermarkPosition::bottomRight, {280, 250}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(anchorTopLeft(c.position, canvas, box), c.topLeft) << rawValue(c.position).toStdString();
    // Not clamped: a text wider than the picture starts outside it.
    EXPECT_EQ(anchorTopLeft(WatermarkPosition::topRight, canvas, {500, 30}).x(), -120);
    // At full resolution every length of the layout scales.
    EXPECT_EQ(anchorTopLeft(WatermarkPosition::bottomRight, {800, 600}, {200, 60}, 2), QPointF(560, 500));
}

TEST(Watermark, TiledGrid)
{
    const std::vector<QPointF> points = tiledTopLefts({400, 300}, {100, 30});
    // d = 500: rows at upward y = −250, −160, … 470 (nine), copies at x = −250, −70, 110, 290, 470 (five).
    ASSERT_EQ(points.size(), 45u);
    EXPECT_EQ(points.front(), QPointF(-250, 300 + 250 - 30));
    EXPECT_EQ(points[4], QPointF(470, 520));
    EXPECT_EQ(points.back(), QPointF(470, 300 - 470 - 30));
    EXPECT_EQ(tiledTopLefts({800, 600}, {200, 60}, 2).size(), 45u);
    EXPECT_TRUE(tiledTopLefts({400, 300}, {-200, 30}).empty());  // no endless loop on a degenerate step
}

TEST(Watermark, RenderStampsAtTheAnchorAtFullResolution)
{
    // A 144-dpi photo: 200 × 100 points on 400 × 200 pixels; a 12-point text is 24 pixels tall.
    const QImage picture = grey(400, 200);
    const WatermarkSettings settings{QStringLiteral("x"), WatermarkPosition::topLeft, 12, 1.0};
    const QImage out = renderWatermark(picture, {200, 100}, settings, blockText);
    ASSERT_EQ(out.size(), QSize(400, 200));
    // The block starts 20 points (40 pixels) in and is 72 × 24 pixels.
    EXPECT_EQ(qRed(out.pixel(45, 45)), 255);
    EXPECT_EQ(qRed(out.pixel(40 + 71, 40 + 23)), 255);
    EXPECT_EQ(qRed(out.pixel(35, 35)), 100);      // outside, before the shadow
    EXPECT_LT(qRed(out.pixel(40 + 72 + 1, 50)), 100);  // the shadow, down and right
    EXPECT_EQ(qRed(out.pixel(300, 150)), 100);
}

TEST(Watermark, OpacityAndEmptyText)
{
    const QImage picture = grey(200, 100);
    const QImage half = renderWatermark(picture, {200, 100}, {QStringLiteral("x"), WatermarkPosition::center, 20, 0.5},
                                        blockText);
    const int middle = qRed(half.pixel(100, 50));
    EXPECT_GT(middle, 150);
    EXPECT_LT(middle, 200);  // white at half opacity over grey and its shadow
    const QImage none = renderWatermark(picture, {200, 100}, {QString(), WatermarkPosition::tiled, 24, 0.5}, blockText);
    EXPECT_EQ(none.convertToFormat(QImage::Format_RGB32), picture);
}

TEST(Watermark, TiledCoversTheWholePicture)
{
    const QImage out = renderWatermark(grey(300, 300), {300, 300}, {QStringLiteral("x"), WatermarkPosition::tiled, 24, 1.0},
                                       blockText);
    // Every 100-pixel cell, corners included, holds some of the stamp (copies stand 80 and 60 apart).
    for (int cy = 0; cy < 300; cy += 100) {
        for (int cx = 0; cx < 300; cx += 100) {
            bool touched = false;
            for (int y = cy; y < cy + 100 && !touched; ++y)
                for (int x = cx; x < cx + 100 && !touched; ++x)
                    touched = qRed(out.pixel(x, y)) != 100;
            EXPECT_TRUE(touched) << cx << "," << cy;
        }
    }
    EXPECT_TRUE(renderWatermark(grey(300, 300), {300, 300}, {}, blockText, [] { return true; }).isNull());
}

TEST(Watermark, TextNeedsTheGuiApplication)
{
    // Engine tests run without a font database: the rasteriser says so with an empty mask.
    EXPECT_TRUE(rasterizeText(QStringLiteral("Sample"), 24).coverage.isNull());
}
