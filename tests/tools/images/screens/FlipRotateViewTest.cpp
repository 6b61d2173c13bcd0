/*
 * Checks the Flip & Rotate screen against the engine's applyTransform. Each button press is
 * mirrored on an expected image, and both the preview and the saved PNG must equal that image. The
 * sequences include orders that give different results and long mixes, so each move must apply to
 * the current picture, not the loaded one. A second test fixes the turning direction with a red
 * top edge. It also shows that Reset follows whether moves were made, not whether the picture
 * looks changed.
 */
#include "ImageScreenTesting.h"

#include "toolkit/PicturePreview.h"
#include "tools/images/screens/FlipRotateView.h"

#include <vector>

using images::PictureTransform;
using FlipRotate = ImageScreenTest;

TEST_F(FlipRotate, MovesBuildOnEachOtherAndTheSavedPictureIsTheirExactComposition)
{
    auto view = openScreen<FlipRotateView>(QStringLiteral("Flip & Rotate"));
    // At 5 × 3 the picture is not square, so each quarter turn changes the size and a wrong
    // orientation also shows as a size mismatch.
    const QImage picture = patternImage(5, 3);
    const QString file = writeImage(QStringLiteral("holiday.png"), picture);
    constexpr auto H = PictureTransform::flipHorizontal;
    constexpr auto V = PictureTransform::flipVertical;
    constexpr auto L = PictureTransform::rotateLeft;
    constexpr auto R = PictureTransform::rotateRight;
    // {H, R} against {R, H} tests that order matters; the longer mixes catch errors that pile up
    // over many moves.
    const std::vector<std::vector<PictureTransform>> sequences = {
        {H}, {V}, {L}, {R}, {L, L}, {H, R}, {R, H}, {V, L}, {H, V, R}, {R, V, L, H, R, R, V}, {L, L, L, H},
    };
    for (const auto& moves : sequences) {
        SCOPED_TRACE(moves.size());
        // Dropping the same file each round reloads the original, so Reset must be off before the
        // moves start.
        drop(*view, {file});
        settle(*view);
        EXPECT_FALSE(view->resetButton()->isEnabled());
        QImage expected = picture;
        for (PictureTransform move : moves) {
            view->transformButton(move)->click();
            expected = images::applyTransform(expected, move);
        }
        EXPECT_TRUE(view->resetButton()->isEnabled());
        EXPECT_EQ(view->preview()->image(), expected);
        const QImage written = QImage::fromData(saveAs(*view, view->saveButton(), path(QStringLiteral("out.png"))), "PNG");
        // Converting to RGB32 removes any format difference from decoding, so only the pixels are
        // compared.
        EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), expected);
    }
    // The suggested name keeps the stem and extension of holiday.png and inserts "_edited".
    EXPECT_EQ(panels.lastSave.suggestedName, QStringLiteral("holiday_edited.png"));
}

TEST_F(FlipRotate, RotateRightTurnsClockwiseAndResetStaysOnAfterARoundTrip)
{
    auto view = openScreen<FlipRotateView>(QStringLiteral("Flip & Rotate"));
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::black);
    for (int x = 0; x < 4; ++x)
        picture.setPixel(x, 0, qRgb(255, 0, 0));  // the top edge is red
    choose(*view, writeImage(QStringLiteral("edge.png"), picture));

    EXPECT_EQ(view->preview()->accessibleDescription(), QStringLiteral("4 x 3 px"));
    view->transformButton(PictureTransform::rotateRight)->click();
    QImage shown = view->preview()->image();
    ASSERT_EQ(shown.size(), QSize(3, 4));
    EXPECT_EQ(view->preview()->accessibleDescription(), QStringLiteral("3 x 4 px"));
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(shown.pixel(2, y), qRgb(255, 0, 0));  // now the right edge
    // Two left turns after one right turn add up to a net left turn, so red ends on column 0.
    view->transformButton(PictureTransform::rotateLeft)->click();
    view->transformButton(PictureTransform::rotateLeft)->click();
    shown = view->preview()->image();
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(shown.pixel(0, y), qRgb(255, 0, 0));  // turned the other way: the left edge

    // Back to the loaded arrangement by moves: still a new picture, so Reset stays on.
    view->transformButton(PictureTransform::rotateRight)->click();
    // R, L, L, R brings back the loaded pixels, yet Reset stays enabled.
    EXPECT_EQ(view->preview()->image(), picture);
    EXPECT_TRUE(view->resetButton()->isEnabled());
    view->transformButton(PictureTransform::flipHorizontal)->click();
    // Reset restores the loaded picture and switches itself off; the saved file must then equal
    // the original.
    view->resetButton()->click();
    EXPECT_EQ(view->preview()->image(), picture);
    EXPECT_FALSE(view->resetButton()->isEnabled());
    EXPECT_EQ(QImage::fromData(saveAs(*view, view->saveButton(), path(QStringLiteral("same.png")))).convertToFormat(
                  QImage::Format_RGB32),
              picture);
}
