#include "toolkit/ColorWell.h"

#include "support/ScreenTesting.h"

#include <QColorDialog>
#include <QSignalSpy>

TEST(ColorWell, OnlyTheUsersChoicesAreAnnouncedAndReadersHearTheHexText)
{
    ColorWell well(QStringLiteral("Base Color"));
    QSignalSpy picked(&well, &ColorWell::colorPicked);

    well.setColor(QColor(52, 152, 219));
    EXPECT_EQ(picked.count(), 0);
    EXPECT_EQ(well.accessibleName(), "Base Color: #3498DB");

    // Choosing the colour shown is no change; a colour with opacity is taken opaque.
    well.pick(QColor(52, 152, 219));
    EXPECT_EQ(picked.count(), 0);
    well.pick(QColor(255, 0, 0, 10));
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.first().first().value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(well.color().alpha(), 255);
    EXPECT_EQ(well.accessibleName(), "Base Color: #FF0000");
}

TEST(ColorWell, TheDialogFollowsAndFeedsTheWellLive)
{
    QWidget window;
    auto* well = new ColorWell(QStringLiteral("Color 1"), &window);
    present(window);
    QSignalSpy picked(well, &ColorWell::colorPicked);
    well->setColor(Qt::blue);

    well->click();
    QColorDialog* dialog = well->dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(dialog->testOption(QColorDialog::NoButtons));
    EXPECT_FALSE(dialog->testOption(QColorDialog::ShowAlphaChannel));
    EXPECT_EQ(dialog->currentColor(), QColor(Qt::blue));

    // Every step in the dialog reaches the well at once.
    dialog->setCurrentColor(QColor(10, 20, 30));
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(well->color(), QColor(10, 20, 30));
    // A colour the program sets shows in the open dialog without coming back as a choice.
    well->setColor(QColor(200, 100, 0));
    EXPECT_EQ(dialog->currentColor(), QColor(200, 100, 0));
    EXPECT_EQ(picked.count(), 1);

    dialog->close();
    testing_support::drainEvents();
    EXPECT_EQ(well->color(), QColor(200, 100, 0));
}
