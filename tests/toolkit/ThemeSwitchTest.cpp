/*
 * Checks that tool-kit widgets keep up with the application palette. The picker, button, label and
 * editor recolour on a light/dark switch, and calling followTone twice replaces the follower
 * instead of adding another. An always-on scroll bar paints nothing until its content overflows,
 * and check boxes keep contrast and an accent fill on both themes. Tests that change the
 * process-wide palette save it first and restore it at the end, so later tests in the binary start
 * from the same theme. Widget checks come only after queued events are drained, so palette-change
 * events have been handled.
 */
#include "support/TestSupport.h"
#include "theme/Style.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/ToneLabel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Every self-coloured widget of the tool kit takes the new theme at once when the application's
// palette changes, the way the program switches between light and dark.
TEST(ThemeSwitch, SelfColouredWidgetsFollowTheApplicationPalette)
{
    // Kept so the shared application palette can be put back when the test ends.
    const QPalette saved = QApplication::palette();
    // Starting on dark makes the later switch to light a real change for every widget.
    QApplication::setPalette(Palette::dark().toQPalette());
    QWidget window;
    // The layout is parented to the window, and added widgets are reparented into it, so the
    // window owns and deletes them.
    auto* layout = new QVBoxLayout(&window);
    auto* picker = new SegmentedPicker({"Light", "Dark"}, 200);
    auto* button = new PlainTextButton("Clear");
    auto* label = new ToneLabel("Words", 12, QFont::Normal, TextTone::secondary);
    auto* editor = new TextInputPanel("Paste or type your text here…");
    layout->addWidget(editor);
    layout->addWidget(picker);
    layout->addWidget(button);
    layout->addWidget(label);
    window.show();
    // Lets show, polish and palette events run before any style sheet is read.
    testing_support::drainEvents(20);
    const QString darkSheet = picker->styleSheet();
    // Baseline: the picker must name the dark control colour in #AARRGGBB form first, or the light
    // check below could pass for a picker that never read the palette.
    EXPECT_TRUE(darkSheet.contains(Palette::dark().control.name(QColor::HexArgb)));

    QApplication::setPalette(Palette::light().toQPalette());
    testing_support::drainEvents(20);
    // On failure the whole sheet is printed, to show which colour it holds instead.
    EXPECT_TRUE(picker->styleSheet().contains(Palette::light().control.name(QColor::HexArgb))) << picker->styleSheet().toStdString();
    // Each widget is checked through what it actually paints with: a style sheet for the button,
    // the WindowText role for the label and the Base role for the editor.
    EXPECT_TRUE(button->styleSheet().contains(Palette::light().secondary.name(QColor::HexArgb)));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), Palette::light().secondary);
    EXPECT_EQ(editor->palette().color(QPalette::Base), Palette::light().control);
    // Switching back proves the editor follows every change, not only the first one.
    QApplication::setPalette(Palette::dark().toQPalette());
    testing_support::drainEvents(20);
    EXPECT_EQ(editor->palette().color(QPalette::Base), Palette::dark().control);

    QApplication::setPalette(saved);
}

}  // namespace

namespace {

TEST(ThemeSwitch, FollowingAToneTwiceChangesIt)
{
    QWidget parent;
    auto* label = new QLabel("x", &parent);
    new QObject(label);  // other children must not be taken for the follower
    // The second call, with another tone, must replace the first rather than stack a second
    // follower.
    followTone(label, TextTone::secondary);
    followTone(label, TextTone::accent);
    // The expected colour comes from toneColor with the label's own palette, so no theme is
    // hard-coded.
    EXPECT_EQ(label->palette().color(QPalette::WindowText), toneColor(TextTone::accent, Palette::of(label)));
    // Exactly two direct children: the plain QObject and one follower.
    EXPECT_EQ(label->findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly).size(), 2);
}

}  // namespace

namespace {

// True as soon as any pixel differs from the top-left one; an image of one flat colour counts as
// drawing nothing.
bool paintsAnything(QScrollBar* bar)
{
    const QImage image = bar->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0))
                return true;
    return false;
}

// A scroll bar kept on screen for a steady layout stays invisible until there is something to scroll.
TEST(ThemeSwitch, AScrollBarWithNothingToScrollDrawsNoHandle)
{
    QScrollArea area;
    // AlwaysOn keeps the bar in the layout even while the content fits.
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* content = new QWidget;
    // 100×50 content in a 200×200 area leaves nothing to scroll.
    content->setFixedSize(100, 50);
    area.setWidget(content);
    area.resize(200, 200);
    area.show();
    QApplication::processEvents();
    EXPECT_FALSE(paintsAnything(area.verticalScrollBar()));

    // Taller than the viewport, the bar gets a range and must now draw a handle.
    content->setFixedSize(100, 1000);
    QApplication::processEvents();
    EXPECT_TRUE(paintsAnything(area.verticalScrollBar()));
}

}  // namespace

namespace {

// The strongest lightness difference between the box's pixels and the window behind it.
int boxContrast(QCheckBox& box)
{
    const QImage image = box.grab().toImage();
    const int background = box.palette().color(QPalette::Window).lightness();
    // Only the leftmost 18 columns are scanned; lightness is on Qt's 0–255 scale.
    int strongest = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < qMin(image.width(), 18); ++x)
            strongest = qMax(strongest, qAbs(QColor(image.pixel(x, y)).lightness() - background));
    return strongest;
}

TEST(ThemeSwitch, CheckBoxesReadOnBothThemes)
{
    const QPalette saved = QApplication::palette();
    // The box is created after each palette is set, so it is polished for that theme.
    for (const Palette* palette : {&Palette::dark(), &Palette::light()}) {
        QApplication::setPalette(palette->toQPalette());
        QCheckBox box;
        // A filled background puts the window colour into the grab, so background pixels give zero
        // contrast.
        box.setAutoFillBackground(true);
        box.show();
        QApplication::processEvents();
        EXPECT_GE(boxContrast(box), 60) << "an unticked box all but vanishes";
        box.setChecked(true);
        const QImage ticked = box.grab().toImage();
        bool accent = false;
        // Looks for an exact match with the theme's accent in the same 18 columns and stops at the
        // first hit.
        for (int y = 0; y < ticked.height() && !accent; ++y)
            for (int x = 0; x < qMin(ticked.width(), 18) && !accent; ++x)
                accent = QColor(ticked.pixel(x, y)) == palette->accent;
        EXPECT_TRUE(accent) << "a ticked box is filled with the accent colour";
    }
    QApplication::setPalette(saved);
}

}  // namespace
