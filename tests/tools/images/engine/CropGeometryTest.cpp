/*
 * Checks the crop screen's geometry helpers as plain functions. They fit a picture into the view,
 * turn a drag into a rectangle on the displayed picture and map that rectangle to source pixels.
 * They also set the size thresholds that show a selection or enable Reset, and cut the pixels.
 * Each table row gives the inputs and the exact expected value.
 */
#include "ImageFixtures.h"

#include "tools/images/engine/CropGeometry.h"

#include <gtest/gtest.h>

using namespace images;
using namespace images::crop;

TEST(CropGeometry, AspectFitAndOrigin)
{
    // Fitting keeps the aspect ratio and centres the picture. 800 x 600 in 500 x 300 scales by the
    // smaller ratio, 0.5, to 400 x 300, leaving (500 - 400) / 2 = 50 on each side. Smaller
    // pictures are scaled up, and a zero-width picture shows nothing at the area's centre.
    const struct {
        QSizeF image, area, displayed;
        QPointF origin;
    } cases[] = {
        {{800, 600}, {500, 300}, {400, 300}, {50, 0}},
        {{800, 600}, {400, 600}, {400, 300}, {0, 150}},
        {{100, 100}, {300, 300}, {300, 300}, {0, 0}},
        {{0, 100}, {300, 300}, {0, 0}, {150, 150}},
    };
    for (const auto& c : cases) {
        const QSizeF displayed = displayedImageSize(c.image, c.area);
        EXPECT_EQ(displayed, c.displayed);
        EXPECT_EQ(imageOrigin(displayed, c.area), c.origin);
    }
}

// Points are taken relative to the origin and clamped to the displayed picture. (60, 10) becomes
// (10, 10), and (30, 320) becomes (-20, 320), clamped to (0, 300), giving x 0 to 10 and y 10 to
// 300. Swapping start and current gives the same rectangle.
TEST(CropGeometry, DragIsClampedToThePictureInEitherDirection)
{
    const QPointF origin(50, 0);
    const QSizeF displayed(400, 300);
    const struct {
        QPointF start, current;
        QRectF rect;
    } cases[] = {
        {{60, 10}, {30, 320}, {0, 10, 10, 290}},
        {{30, 320}, {60, 10}, {0, 10, 10, 290}},
        {{100, 50}, {200, 150}, {50, 50, 100, 100}},
        {{200, 150}, {100, 50}, {50, 50, 100, 100}},
        {{0, -100}, {1000, 1000}, {0, 0, 400, 300}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dragRect(c.start, c.current, origin, displayed), c.rect);
}

// A picture of 800 x 600 shown at 400 x 300 scales by 2, so x 10.25 gives 20.5, which rounds to
// 21. A result can exist yet fail isValidCrop when it runs past the picture, as 600 + 300 > 800
// does.
TEST(CropGeometry, PointsToPixelsRoundHalvesAwayFromZero)
{
    const QSize pixels(800, 600);
    const QSizeF displayed(400, 300);
    const struct {
        QRectF selection;
        std::optional<QRect> result;
        bool valid;
    } cases[] = {
        {{10.25, 20, 100, 75}, QRect(21, 40, 200, 150), true},
        {{0, 0, 400, 300}, QRect(0, 0, 800, 600), true},
        {{0.25, 0.25, 2.25, 2.25}, QRect(1, 1, 5, 5), true},
        {{10, 10, 2, 50}, std::nullopt, false},  // 2 points wide is not a selection
        {{10, 10, 2.5, 50}, QRect(20, 20, 5, 100), true},
        {{300, 200, 150, 150}, QRect(600, 400, 300, 300), false},  // reaches past the picture
        {{1e300, 0, 10, 10}, std::nullopt, false},
    };
    for (const auto& c : cases) {
        const std::optional<QRect> result = pixelCropRect(c.selection, pixels, displayed);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(isValidCrop(result, pixels), c.valid);
    }
    // No result when the displayed width or the pixel size is zero.
    EXPECT_FALSE(pixelCropRect({0, 0, 100, 100}, pixels, {0, 300}));
    EXPECT_FALSE(pixelCropRect({0, 0, 100, 100}, QSize(), displayed));
    // After the window grows, the same selection covers fewer pixels.
    EXPECT_EQ(pixelCropRect({10.25, 20, 100, 75}, pixels, {800, 600}), QRect(10, 20, 100, 75));
}

TEST(CropGeometry, SelectionThresholds)
{
    // The two thresholds differ: 2 points wide enables Reset without showing a selection, while
    // 1.9 enables neither.
    EXPECT_FALSE(selectionShows({0, 0, 2, 50}));
    EXPECT_TRUE(resetEnabled({0, 0, 2, 50}));
    EXPECT_TRUE(selectionShows({0, 0, 2.5, 50}));
    EXPECT_FALSE(resetEnabled({0, 0, 1.9, 50}));
}

TEST(CropGeometry, CropCopiesExactPixelsTrimmedToThePicture)
{
    const QImage picture = fixtures::pattern(10, 8, true);
    const QImage cut = cropImage(picture, QRect(2, 3, 4, 2));
    ASSERT_EQ(cut.size(), QSize(4, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(cut.pixel(x, y), picture.pixel(x + 2, y + 3));
    // A rectangle starting before the picture keeps its size and moves to the edge. One running
    // past the far edge is cut: 8 + 5 is trimmed back to 10, leaving a width of 2.
    EXPECT_EQ(trimmedToImage(QRect(-2, -1, 5, 5), {10, 8}), QRect(0, 0, 5, 5));
    EXPECT_EQ(trimmedToImage(QRect(8, 6, 5, 5), {10, 8}), QRect(8, 6, 2, 2));
    EXPECT_EQ(cropImage(picture, QRect(0, 0, 20, 20)).size(), QSize(10, 8));
    // A rectangle entirely outside the picture gives a null image.
    EXPECT_TRUE(cropImage(picture, QRect(20, 20, 5, 5)).isNull());
    EXPECT_EQ(imageSizeText({800, 600}), u"Image: 800 x 600 px");
    EXPECT_EQ(selectionSizeText(QRect(21, 40, 200, 150)), u"Selection: 200 x 150 px");
}
