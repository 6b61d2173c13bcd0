/*
 * Tests the flip and rotate engine: exact pixel moves on a tiny picture, identities between
 * transforms, and the model's Reset and generation rules. FlipRotateModel accepts a transformed
 * image through applyResult, together with the generation read before the work began. This lets
 * the model drop results for a picture that a later load replaced. canReset follows applied edits,
 * not pixel equality.
 */
#include "ImageFixtures.h"

#include "tools/images/engine/FlipRotate.h"

#include <gtest/gtest.h>

using namespace images;

namespace {
// A 3 × 2 picture with six distinct pixels: a b c / d e f.
QImage tiny()
{
    QImage image(3, 2, QImage::Format_ARGB32);
    // The low byte numbers each pixel 1 to 6 so cells can trace where it went. Only pixel 6 is
    // half transparent, to check that alpha moves with it.
    const QRgb colours[6] = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004, 0xFF000005, 0x80000006};
    for (int i = 0; i < 6; ++i)
        image.setPixel(i % 3, i / 3, colours[i]);
    return image;
}
// Reads only the low byte, the number tiny gave each pixel, row by row.
QList<QList<int>> cells(const QImage& image)
{
    QList<QList<int>> rows;
    for (int y = 0; y < image.height(); ++y) {
        QList<int> row;
        for (int x = 0; x < image.width(); ++x)
            row << int(image.pixel(x, y) & 0xFF);
        rows << row;
    }
    return rows;
}
}  // namespace

// Each case lists the expected numbers by output row; the rotations produce a 2 x 3 picture.
TEST(FlipRotate, FourExactPixelMappings)
{
    const struct {
        PictureTransform transform;
        QList<QList<int>> expected;
    } cases[] = {
        {PictureTransform::flipHorizontal, {{3, 2, 1}, {6, 5, 4}}},
        {PictureTransform::flipVertical, {{4, 5, 6}, {1, 2, 3}}},
        // Counter-clockwise: the top edge (1 2 3) becomes the left edge, read upward.
        {PictureTransform::rotateLeft, {{3, 6}, {2, 5}, {1, 4}}},
        // Clockwise: the top edge becomes the right edge, read downward.
        {PictureTransform::rotateRight, {{4, 1}, {5, 2}, {6, 3}}},
    };
    for (const auto& c : cases) {
        const QImage out = applyTransform(tiny(), c.transform);
        EXPECT_EQ(cells(out), c.expected);
        // Pixels are moved whole: the half-clear one keeps its alpha.
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x)
                EXPECT_EQ(qAlpha(out.pixel(x, y)), (out.pixel(x, y) & 0xFF) == 6 ? 0x80 : 0xFF);
    }
}

TEST(FlipRotate, CompositionsRestoreOrMatch)
{
    // A non-square picture, so a single rotation changes its size to 5 x 7, as the last check
    // expects.
    const QImage image = fixtures::pattern(7, 5, true);
    const auto apply = [&](std::initializer_list<PictureTransform> steps) {
        QImage current = image;
        for (PictureTransform step : steps)
            current = applyTransform(current, step);
        return current;
    };
    using T = PictureTransform;
    EXPECT_EQ(apply({T::flipHorizontal, T::flipHorizontal}), image);
    EXPECT_EQ(apply({T::flipVertical, T::flipVertical}), image);
    EXPECT_EQ(apply({T::rotateLeft, T::rotateRight}), image);
    EXPECT_EQ(apply({T::rotateLeft, T::rotateLeft, T::rotateLeft, T::rotateLeft}), image);
    // Flipping both ways equals a half turn.
    EXPECT_EQ(apply({T::flipHorizontal, T::flipVertical}), apply({T::rotateLeft, T::rotateLeft}));
    EXPECT_EQ(apply({T::rotateLeft}).size(), QSize(5, 7));
}

TEST(FlipRotate, ResetIsEnabledByEditsNotByPixels)
{
    FlipRotateModel model;
    model.load(tiny());
    EXPECT_FALSE(model.canReset());
    // applyResult takes the generation read before the transform and keeps the edit only if no
    // load came in between.
    std::uint64_t generation = model.generation();
    ASSERT_TRUE(model.applyResult(generation, applyTransform(model.currentImage(), PictureTransform::flipHorizontal)));
    EXPECT_TRUE(model.canReset());
    generation = model.generation();
    ASSERT_TRUE(model.applyResult(generation, applyTransform(model.currentImage(), PictureTransform::flipHorizontal)));
    // Back to the loaded arrangement, yet a new picture: Reset stays enabled.
    EXPECT_EQ(model.currentImage(), model.sourceImage());
    EXPECT_TRUE(model.canReset());
    // reset returns to the source picture and disables Reset again.
    model.reset();
    EXPECT_FALSE(model.canReset());
    // A transform of a picture that a new load replaced is dropped.
    const std::uint64_t stale = model.generation();
    model.load(fixtures::pattern(4, 4));
    // applyResult returns false, and the newly loaded 4 x 4 picture stays, with no edit to reset.
    EXPECT_FALSE(model.applyResult(stale, tiny()));
    EXPECT_EQ(model.currentImage().size(), QSize(4, 4));
    EXPECT_FALSE(model.canReset());
}

TEST(FlipRotate, ButtonsInOrder)
{
    QStringList titles;
    // The titles are Latin-1 strings, listed in the order the buttons appear.
    for (const TransformButton& button : transformButtons())
        titles << QString::fromLatin1(button.title);
    EXPECT_EQ(titles, (QStringList{"Flip H", "Flip V", "Rotate Left", "Rotate Right"}));
}
