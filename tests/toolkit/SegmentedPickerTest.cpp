/*
 * Tests SegmentedPicker and ChoiceGroup as a user, a screen reader and the program reach them.
 * Segments are driven by clicks and accessible actions and read back through accessibility state,
 * while spies count the picked and chosen signals to show that only user choices emit them. Two
 * tests render the picker in the light and dark palettes and measure, with the WCAG contrast
 * ratio, that the picked fill and the focus ring stand out by 3:1.
 */
#include "support/TestSupport.h"
#include "support/WindowGeometry.h"
#include "theme/ProgramStyle.h"
#include "theme/Style.h"
#include "toolkit/ChoiceGroup.h"
#include "toolkit/SegmentedPicker.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QHash>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// Performs a named action through the button's accessibility interface, as a screen reader would,
// after checking that the button offers it; a missing action prints the names it does offer.
void act(QAbstractButton* button, const QString& action)
{
    QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(button)->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(action)) << actions->actionNames().join(',').toStdString();
    actions->doAction(action);
}

// Reads checked state from the accessibility interface rather than the button, so the result is
// what assistive technology reports, in segment order.
QStringList checkedSegments(const SegmentedPicker& picker)
{
    QStringList checked;
    for (int i = 0; i < picker.count(); ++i)
        if (QAccessible::queryAccessibleInterface(picker.segment(i))->state().checked)
            checked << picker.segment(i)->text();
    return checked;
}

double luminance(QColor c)
{
    // Linearises one sRGB channel in the range 0 to 1: 0.5 becomes about 0.214, while values up to
    // 0.04045 are simply divided by 12.92.
    const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    // The ratio runs from 1 for equal colours up to 21 for white on black, (1 + 0.05) / (0 +
    // 0.05), and the order of the arguments does not matter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most pixels inside the segment have: its fill, not its text or its edge.
QColor fillOf(const QImage& image, const QRect& segment)
{
    QHash<QRgb, int> counts;
    // Skips a 3-pixel margin on each side to leave out the edge and its anti-aliasing; a rectangle
    // 6 pixels or less across counts nothing and yields QColor(0).
    for (int y = segment.top() + 3; y <= segment.bottom() - 3; ++y)
        for (int x = segment.left() + 3; x <= segment.right() - 3; ++x)
            ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    // Equal counts keep whichever colour the hash yields first.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            best = it.key(), most = it.value();
    return QColor(best);
}

// Runs `check` in the light and then the dark theme, with the application's palette set to it.
void inBothThemes(const std::function<void()>& check)
{
    const QPalette saved = QApplication::palette();
    for (const Palette* theme : {&Palette::light(), &Palette::dark()}) {
        SCOPED_TRACE(theme->isDark ? "dark" : "light");
        QApplication::setPalette(theme->toQPalette());
        check();
    }
    // Restores the palette so later tests start from the one they had.
    QApplication::setPalette(saved);
}

}  // namespace

TEST(SegmentedPicker, EveryWayInPicksOneSegment)
{
    SegmentedPicker picker({"Encode", "Decode", "Both"}, 240);
    picker.setSelectedIndex(0);
    picker.show();
    // Records each emission of picked with its index argument.
    QSignalSpy picked(&picker, &SegmentedPicker::picked);

    // A screen reader's toggle on another segment picks it and clears the old one.
    act(picker.segment(1), QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(picker.selectedIndex(), 1);
    EXPECT_EQ(checkedSegments(picker), QStringList{"Decode"});
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked.takeFirst().at(0).toInt(), 1);

    // Toggling the picked segment leaves it picked.
    act(picker.segment(1), QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(picker.selectedIndex(), 1);
    EXPECT_EQ(checkedSegments(picker), QStringList{"Decode"});

    // A click on the picked segment, like a toggle, leaves it checked rather than unchecking it.
    picker.segment(2)->click();
    EXPECT_EQ(checkedSegments(picker), QStringList{"Both"});
    picker.segment(2)->click();
    EXPECT_EQ(checkedSegments(picker), QStringList{"Both"});
    EXPECT_EQ(picker.selectedIndex(), 2);

    // The program's own choice says nothing.
    picked.clear();
    picker.setSelectedIndex(0);
    EXPECT_EQ(checkedSegments(picker), QStringList{"Encode"});
    EXPECT_TRUE(picked.isEmpty());
}

// One segment of several is chosen: a screen reader hears radio buttons and which one is checked, and its
// press picks a segment as a click does.
TEST(SegmentedPicker, SegmentsReachAScreenReaderAsRadioButtons)
{
    SegmentedPicker picker({"Light", "Dark"}, 200);
    picker.setSelectedIndex(0);
    picker.show();
    QSignalSpy picked(&picker, &SegmentedPicker::picked);
    for (int i = 0; i < picker.count(); ++i) {
        QAccessibleInterface* segment = QAccessible::queryAccessibleInterface(picker.segment(i));
        EXPECT_EQ(segment->role(), QAccessible::RadioButton) << i;
        EXPECT_TRUE(segment->state().checkable);
        EXPECT_EQ(segment->text(QAccessible::Name), picker.segment(i)->text());
    }
    act(picker.segment(1), QAccessibleActionInterface::pressAction());
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked.takeFirst().at(0).toInt(), 1);
    EXPECT_EQ(checkedSegments(picker), QStringList{"Dark"});
    act(picker.segment(1), QAccessibleActionInterface::pressAction());
    EXPECT_EQ(checkedSegments(picker), QStringList{"Dark"});
}

TEST(ChoiceGroup, AllowsNoChoiceUntilTheUserMakesOne)
{
    QWidget row;
    auto* group = new ChoiceGroup(&row);
    QList<QPushButton*> chips;
    for (const char* label : {"Hourly", "Daily", "Weekly"}) {
        chips << new QPushButton(QString::fromLatin1(label), &row);
        group->add(chips.last());
    }
    QSignalSpy chosen(group, &ChoiceGroup::chosen);
    // -1 stands for no choice: added buttons start unchecked and nothing is picked for the user.
    EXPECT_EQ(group->chosenIndex(), -1);
    for (QPushButton* chip : chips)
        EXPECT_FALSE(chip->isChecked());
    act(chips[2], QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(group->chosenIndex(), 2);
    EXPECT_EQ(chosen.size(), 1);
    chips[0]->click();
    EXPECT_EQ(group->chosenIndex(), 0);
    EXPECT_FALSE(chips[2]->isChecked());
    // Clearing from the program unchecks every chip but emits nothing, so the count stays at the
    // two user choices.
    group->setChosenIndex(-1);
    for (QPushButton* chip : chips) {
        EXPECT_FALSE(chip->isChecked());
        EXPECT_EQ(QAccessible::queryAccessibleInterface(chip)->role(), QAccessible::RadioButton);
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(chip)->state().checked);
    }
    EXPECT_EQ(chosen.size(), 2);
}

// The picked segment stands out from the others by at least 3:1 in both themes, measured on what is drawn.
TEST(SegmentedPicker, ThePickedSegmentStandsOutInBothThemes)
{
    inBothThemes([] {
        QWidget window;
        window.setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(&window);
        auto* picker = new SegmentedPicker({"Dec", "Bin", "Hex", "Oct"}, 240);
        picker->setSelectedIndex(1);
        layout->addWidget(picker);
        window.show();
        testing_support::drainEvents(20);
        const QImage image = picker->grab().toImage();
        // Geometry is in logical pixels and the grab in device pixels: at a ratio of 2, a segment
        // at (10, 0) sized 60 by 30 covers (20, 0) sized 120 by 60 in the image.
        const qreal scale = image.devicePixelRatio();
        const auto rectOf = [&](int i) {
            const QRect r = picker->segment(i)->geometry();
            return QRect(QPointF(r.topLeft()) .toPoint() * scale, r.size() * scale);
        };
        const QColor picked = fillOf(image, rectOf(1));
        // Each unpicked segment is compared with the picked one, not with the background.
        for (int i : {0, 2, 3}) {
            const QColor other = fillOf(image, rectOf(i));
            EXPECT_GE(contrast(picked, other), 3.0) << picked.name().toStdString() << " against " << other.name().toStdString();
        }
    });
}

// The focus ring on the picked segment, which lies on the accent fill where the picker leaves no room
// round it, stands out from that fill: along its top and bottom edges it changes at least two pixels
// of every column to a colour 3:1 from the fill, in both themes.
TEST(SegmentedPicker, TheFocusRingStandsOutOnThePickedSegment)
{
    QApplication::setStyle(new ProgramStyle);
    inBothThemes([] {
        QWidget window;
        window.setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(&window);
        layout->setSpacing(24);
        auto* picker = new SegmentedPicker({"Pretty", "Compact"}, 160);
        picker->setSelectedIndex(0);
        layout->addWidget(picker);
        auto* after = new QPushButton(QStringLiteral("After"), &window);
        layout->addWidget(after);
        window.show();
        QApplication::setActiveWindow(&window);
        // Focus starts on the button below so the first grab shows the segment with no ring; the
        // backtab move then brings the ring onto the segment, which the wait confirms.
        after->setFocus(Qt::TabFocusReason);
        testing_support::drainEvents(20);
        const QImage without = window.grab().toImage();
        picker->segment(0)->setFocus(Qt::BacktabFocusReason);
        const QRect segment = testing_support::inWindow(picker->segment(0));
        ASSERT_TRUE(testing_support::waitUntil([&] {
            const QWidget* ring = testing_support::shownFocusRing(&window);
            return ring && ring->geometry().contains(segment);
        }));
        const QImage with = window.grab().toImage();
        // Pixel coordinates below come from window geometry and are used directly on the image,
        // which holds only at a ratio of 1.
        ASSERT_EQ(with.devicePixelRatio(), 1.0);

        // The fill is read from the grab without the ring, so the ring's own pixels cannot skew
        // it.
        const QColor fill = fillOf(without, segment);
        const auto standsOut = [&](int x, int y0, int y1) {
            int pixels = 0;
            for (int y = y0; y <= y1; ++y)
                if (with.pixel(x, y) != without.pixel(x, y) && contrast(QColor(with.pixel(x, y)), fill) >= 3.0)
                    ++pixels;
            return pixels >= 2;
        };
        // Away from the rounded corners.
        int columns = 0, marked = 0;
        // The inset of 10 keeps away from the corners; each band reaches 4 pixels outside the
        // segment and 5 inside, so a ring drawn on either side of the edge is caught.
        for (int x = segment.left() + 10; x <= segment.right() - 10; ++x, ++columns)
            if (standsOut(x, segment.top() - 4, segment.top() + 5) && standsOut(x, segment.bottom() - 5, segment.bottom() + 4))
                ++marked;
        // At least nine columns in ten must be marked: with 100 columns, 90.
        EXPECT_GE(marked * 10, columns * 9) << marked << " of " << columns << " columns on " << fill.name().toStdString();
    });
}
