#include "ImageScreenTesting.h"

#include "tools/images/engine/CropGeometry.h"
#include "tools/images/screens/CropArea.h"
#include "tools/images/screens/CropImageView.h"

#include <QLabel>

namespace {

void mouse(QWidget* target, QEvent::Type type, QPointF at)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A drag on the area from `from` to `to`, in the area's own coordinates.
void drag(CropArea* area, QPointF from, QPointF to)
{
    mouse(area, QEvent::MouseButtonPress, from);
    mouse(area, QEvent::MouseMove, (from + to) / 2);
    mouse(area, QEvent::MouseMove, to);
    mouse(area, QEvent::MouseButtonRelease, to);
}

}  // namespace

using Crop = ImageScreenTest;

TEST_F(Crop, ADragSelectsInPointsAndTheSavedCropIsExactlyThosePixels)
{
    auto view = openScreen<CropImageView>(QStringLiteral("Crop Image"));
    const QImage picture = patternImage(800, 600);
    choose(*view, writeImage(QStringLiteral("photo.jpeg"), picture, "PNG"));
    ASSERT_TRUE(view->hasImage());
    CropArea* area = view->cropArea();
    const QPointF origin = area->imageOrigin();
    const QSizeF shown = area->imageDisplaySize();
    ASSERT_GT(shown.width(), 100);
    EXPECT_NEAR(shown.width() / shown.height(), 800.0 / 600.0, 0.01);
    EXPECT_EQ(view->imageSizeLabel()->text(), QStringLiteral("Image: 800 x 600 px"));
    EXPECT_EQ(view->selectionLabel()->text(), QStringLiteral("Drag on image to select crop area"));
    EXPECT_FALSE(view->cropButton()->isEnabled());
    EXPECT_FALSE(view->resetButton()->isEnabled());

    // A click without movement selects nothing.
    drag(area, origin + QPointF(30, 30), origin + QPointF(30.5, 30));
    EXPECT_TRUE(area->cropRect().isEmpty());

    // Dragged from lower right to upper left, and beyond the picture's top-left corner: clamped.
    drag(area, origin + QPointF(shown.width() / 2, shown.height() / 2), origin - QPointF(40, 40));
    EXPECT_EQ(area->cropRect(), QRectF(0, 0, shown.width() / 2, shown.height() / 2));
    const std::optional<QRect> pixels = view->pixelCropRect();
    ASSERT_TRUE(pixels.has_value());
    EXPECT_EQ(*pixels, QRect(0, 0, 400, 300));
    EXPECT_EQ(view->selectionLabel()->text(), QStringLiteral("Selection: 400 x 300 px"));
    EXPECT_EQ(area->accessibleDescription(), QStringLiteral("Selection: 400 x 300 px"));
    EXPECT_EQ(view->selectionLabel()->accessibleName(), QStringLiteral("Selection: 400 x 300 px"));
    EXPECT_EQ(view->imageSizeLabel()->accessibleName(), QStringLiteral("Image: 800 x 600 px"));
    EXPECT_TRUE(view->cropButton()->isEnabled());

    drag(area, origin + QPointF(10, 20), origin + QPointF(110, 95));
    const QRect cut = *view->pixelCropRect();
    const QImage written = QImage::fromData(saveAs(*view, view->cropButton(), path(QStringLiteral("cut.png"))), "PNG");
    EXPECT_EQ(panels.lastSave.suggestedName, QStringLiteral("photo_cropped.png"));
    ASSERT_EQ(written.size(), cut.size());
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), picture.copy(cut));

    view->resetButton()->click();
    EXPECT_TRUE(area->cropRect().isEmpty());
    EXPECT_FALSE(view->cropButton()->isEnabled());
}

TEST_F(Crop, TheKeyboardSelectsMovesAndSizesTheSelectionInsideThePicture)
{
    auto view = openScreen<CropImageView>(QStringLiteral("Crop Image"));
    choose(*view, writeImage(QStringLiteral("k.png"), patternImage(800, 600)));
    CropArea* area = view->cropArea();
    EXPECT_EQ(area->focusPolicy(), Qt::StrongFocus);
    area->setFocus();
    const QSizeF shown = area->imageDisplaySize();

    // Arrows do nothing without a selection; Ctrl+A takes the whole picture, exactly its pixels.
    QTest::keyClick(area, Qt::Key_Right);
    EXPECT_TRUE(area->cropRect().isEmpty());
    QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(*view->pixelCropRect(), QRect(0, 0, 800, 600));
    EXPECT_TRUE(view->cropButton()->isEnabled());

    // A whole-picture selection cannot move; its edges can, and then it moves up to the far edge.
    QTest::keyClick(area, Qt::Key_Right);
    EXPECT_EQ(area->cropRect(), QRectF(QPointF(0, 0), shown));
    QTest::keyClick(area, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(area, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(area->cropRect(), QRectF(0, 0, shown.width() - 10, shown.height() - 10));
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(area, Qt::Key_Right);
        QTest::keyClick(area, Qt::Key_Down);
    }
    EXPECT_EQ(area->cropRect(), QRectF(10, 10, shown.width() - 10, shown.height() - 10));
    EXPECT_TRUE(view->isValidCrop());
    // Growing stops at the picture's edge.
    QTest::keyClick(area, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(area->cropRect().right(), shown.width());
}

// The selection belongs to the picture: whatever moves the picture on the screen afterwards (the
// selection label taking its other font, a grown window) leaves the same pixels selected.
TEST_F(Crop, TheSelectionStaysOnTheSamePixelsWhenThePictureMovesOnTheScreen)
{
    auto view = openScreen<CropImageView>(QStringLiteral("Crop Image"));
    choose(*view, writeImage(QStringLiteral("a.png"), patternImage(800, 600)));
    CropArea* area = view->cropArea();
    area->setFocus();

    // The first Ctrl+A, then the layout settles.
    QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
    testing_support::drainEvents();
    EXPECT_EQ(view->selectionLabel()->text(), QStringLiteral("Selection: 800 x 600 px"));
    EXPECT_EQ(view->pixelCropRect(), QRect(0, 0, 800, 600));
    EXPECT_TRUE(view->cropButton()->isEnabled());

    // A quick drag from the top-left corner to past the bottom-right one.
    view->resetButton()->click();
    testing_support::drainEvents();
    const QPointF origin = area->imageOrigin();
    const QSizeF shown = area->imageDisplaySize();
    drag(area, origin, origin + QPointF(shown.width() + 30, shown.height() + 30));
    testing_support::drainEvents();
    EXPECT_EQ(view->pixelCropRect(), QRect(0, 0, 800, 600));
    EXPECT_TRUE(view->cropButton()->isEnabled());

    // A part of the picture stays on its pixels while the window grows and shrinks.
    drag(area, area->imageOrigin() + QPointF(5, 5), area->imageOrigin() + QPointF(105, 80));
    const QRect before = *view->pixelCropRect();
    for (const QSize grow : {QSize(300, 200), QSize(-450, -250), QSize(150, 50)}) {
        view->resize(view->size() + grow);
        testing_support::drainEvents();
        EXPECT_EQ(view->pixelCropRect(), before);
        EXPECT_TRUE(view->isValidCrop());
    }

    drop(*view, {writeImage(QStringLiteral("b.png"), patternImage(300, 500))});
    settle(*view);
    EXPECT_TRUE(area->cropRect().isEmpty());
    EXPECT_EQ(view->imageSizeLabel()->text(), QStringLiteral("Image: 300 x 500 px"));
}
