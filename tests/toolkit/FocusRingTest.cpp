#include "support/TestSupport.h"
#include "support/WindowGeometry.h"
#include "theme/ProgramStyle.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// A captioned number field: the caption above a box that holds a bare field, the whole passing its
// focus on to the field. The ring goes round the box the user types in, never round the caption too.
TEST(FocusRing, GoesRoundTheFieldsBoxNotTheCaptionAboveIt)
{
    QApplication::setStyle(new ProgramStyle);
    QWidget window;
    window.resize(400, 200);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(24, 24, 24, 24);
    auto* card = new QWidget(&window);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    cardLayout->setSpacing(6);
    auto* caption = new QLabel(QStringLiteral("TO VALUE"), card);
    cardLayout->addWidget(caption);
    auto* box = new QFrame(card);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(14, 10, 14, 10);
    auto* field = new QLineEdit(box);
    field->setFrame(false);
    boxLayout->addWidget(field);
    box->setFocusProxy(field);
    card->setFocusProxy(box);
    cardLayout->addWidget(box);
    column->addWidget(card);
    column->addStretch(1);
    window.show();
    QApplication::setActiveWindow(&window);
    field->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(testing_support::waitUntil([&] { return testing_support::shownFocusRing(&window) != nullptr; }));
    testing_support::drainEvents();

    const QRect ring = testing_support::shownFocusRing(&window)->geometry();
    const QRect boxRect = testing_support::inWindow(box);
    // Just outside the box on every side, as round any field.
    EXPECT_TRUE(ring.contains(boxRect)) << ring.x() << "," << ring.y() << " " << ring.width() << "x" << ring.height();
    EXPECT_LE(ring.width() - boxRect.width(), 10);
    EXPECT_LE(ring.height() - boxRect.height(), 10);
    EXPECT_FALSE(ring.intersects(testing_support::inWindow(caption)));
}
