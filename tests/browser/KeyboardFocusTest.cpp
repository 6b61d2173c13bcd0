#include "BrowserFixture.h"
#include "EveryToolScreen.h"
#include "support/WindowGeometry.h"

#include "app/UpdaterController.h"
#include "app/BuildInfo.h"
#include "settings/SettingsView.h"
#include "theme/ProgramStyle.h"
#include "theme/Style.h"
#include "tools/math/screens/MathInputCard.h"

#include <gtest/gtest.h>

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include <functional>

namespace {

// The program's style with carets of no width: a caret is drawn while a field has the focus, but it
// is not what tells a user where the focus is, so it must not count as the focus being shown.
class CaretlessStyle final : public QProxyStyle {
public:
    CaretlessStyle() : QProxyStyle(new ProgramStyle) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        return metric == PM_TextCursorWidth ? 0 : QProxyStyle::pixelMetric(metric, option, widget);
    }
};

struct CaretlessApplication {
    CaretlessApplication() { QApplication::setStyle(new CaretlessStyle); }
    ~CaretlessApplication() { QApplication::setStyle(new ProgramStyle); }
};

// Lets the focus settle: queued calls run and every animation that ends has ended.
void settle(QWidget* window)
{
    testing_support::drainEvents();
    testing_support::waitUntil([&] {
        for (QAbstractAnimation* animation : window->findChildren<QAbstractAnimation*>())
            if (animation->state() == QAbstractAnimation::Running && animation->loopCount() >= 0)
                return false;
        return true;
    });
    testing_support::drainEvents();
}

// The part of `widget` its containers let show, in window coordinates.
QRect shownPart(const QWidget* widget)
{
    QRect shown = testing_support::inWindow(widget);
    for (const QWidget* ancestor = widget->parentWidget(); ancestor && !ancestor->isWindow(); ancestor = ancestor->parentWidget())
        shown &= testing_support::inWindow(ancestor);
    return shown & widget->window()->rect();
}

// Whether what differs between the two pictures runs round `box`: along each of its sides, within a
// few pixels of the edge (inside or out), over most of the side's length. A caret, a selection or a
// changed value inside the box does not; a ring round it does.
bool ringedRound(const QImage& with, const QImage& without, const QRect& box)
{
    if (box.width() < 4 || box.height() < 4)
        return false;
    constexpr int outside = 4, inside = 3;
    const auto differs = [&](int x, int y) { return with.rect().contains(x, y) && with.pixel(x, y) != without.pixel(x, y); };
    const auto side = [&](bool horizontal, int across0, int across1, int along0, int along1) {
        int hits = 0;
        for (int along = along0; along <= along1; ++along)
            for (int across = across0; across <= across1; ++across)
                if (horizontal ? differs(along, across) : differs(across, along)) {
                    ++hits;
                    break;
                }
        return hits * 5 >= (along1 - along0 + 1) * 3;
    };
    return side(true, box.top() - outside, box.top() + inside - 1, box.left(), box.right()) &&
           side(true, box.bottom() - inside + 1, box.bottom() + outside, box.left(), box.right()) &&
           side(false, box.left() - outside, box.left() + inside - 1, box.top(), box.bottom()) &&
           side(false, box.right() - inside + 1, box.right() + outside, box.top(), box.bottom());
}

QString describeStop(const QWidget* widget)
{
    QString name = widget->accessibleName();
    if (name.isEmpty())
        if (auto* button = qobject_cast<const QAbstractButton*>(widget))
            name = button->text();
    if (name.isEmpty())
        name = widget->objectName();
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(widget->metaObject()->className()), name);
}

// What the mouse can press: buttons, and custom controls that offer a screen reader a press or a
// toggle. Scroll bars are left out: the keyboard scrolls the view they belong to.
bool clickable(QWidget* widget)
{
    if (qobject_cast<QScrollBar*>(widget))
        return false;
    if (qobject_cast<QAbstractButton*>(widget))
        return true;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    if (!iface || iface->object() != widget || !iface->actionInterface())
        return false;
    const QStringList actions = iface->actionInterface()->actionNames();
    return actions.contains(QAccessibleActionInterface::pressAction()) ||
           actions.contains(QAccessibleActionInterface::toggleAction());
}

// Walks the window's Tab chain from where the focus is. At each stop the window is drawn with the
// focus there and with no focus at all: the stop (or the control it is part of) must be ringed. Then
// every control the mouse can press must have been one of the stops.
void checkKeyboardFocus(QWidget* window)
{
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(testing_support::waitUntil([&] { return window->isActiveWindow(); }));
    settle(window);
    QList<QPointer<QWidget>> stops;
    QSet<QWidget*> seen;
    for (int guard = 0; guard < 400; ++guard) {
        QWidget* before = QApplication::focusWidget();
        QTest::keyClick(before ? before : window, Qt::Key_Tab);
        // A date field's Tab steps through its day, month and year before it leaves.
        for (int section = 0; section < 8 && before && QApplication::focusWidget() == before &&
                              qobject_cast<QAbstractSpinBox*>(before);
             ++section)
            QTest::keyClick(before, Qt::Key_Tab);
        // Editors that take Tab as a character let Ctrl+Tab leave.
        if (before && QApplication::focusWidget() == before)
            QTest::keyClick(before, Qt::Key_Tab, Qt::ControlModifier);
        settle(window);
        QWidget* stop = QApplication::focusWidget();
        ASSERT_NE(stop, nullptr) << "Tab leaves the window";
        ASSERT_NE(stop, before) << "Tab stays on " << describeStop(stop).toStdString();
        if (seen.contains(stop))
            break;
        seen.insert(stop);
        stops << stop;
        SCOPED_TRACE(describeStop(stop).toStdString());
        const QImage with = window->grab().toImage();
        stop->clearFocus();
        settle(window);
        const QImage without = window->grab().toImage();
        stop->setFocus(Qt::TabFocusReason);
        settle(window);
        // Round the control, the field box or card it belongs to, or the body it draws inside the room
        // it keeps for a shadow.
        bool ringed = false;
        for (QWidget* part = stop; part && !part->isWindow() && !ringed; part = part->parentWidget())
            for (int inset = 0; inset <= 12 && !ringed; ++inset)
                ringed = ringedRound(with, without, shownPart(part).adjusted(inset, inset, -inset, -inset));
        EXPECT_TRUE(ringed) << "the focus does not show on " << describeStop(stop).toStdString();
    }
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible() || !widget->isEnabled() || !clickable(widget))
            continue;
        // A month calendar's own buttons: its grid, which Tab reaches, turns the months with Page Up
        // and Page Down and takes a typed date.
        if (auto* calendar = qobject_cast<QCalendarWidget*>(widget->parentWidget()->parentWidget());
            calendar && seen.contains(calendar->findChild<QAbstractItemView*>()))
            continue;
        QWidget* target = widget;
        while (target->focusProxy())
            target = target->focusProxy();
        EXPECT_TRUE(seen.contains(target)) << "Tab never reaches " << describeStop(widget).toStdString();
    }
}

}  // namespace

TEST(KeyboardFocus, EveryToolScreenShowsEachTabStopAndReachesEveryControl)
{
    CaretlessApplication caretless;
    for (const Tool& tool : Tool::allTools()) {
        SCOPED_TRACE(tool.name.toStdString());
        StillWorld world;
        std::unique_ptr<QWidget> screen = world.open(tool);
        checkKeyboardFocus(screen.get());
    }
}

TEST(KeyboardFocus, TheHomeGridShowsEachTabStopAndReachesEveryControl)
{
    CaretlessApplication caretless;
    BrowserFixture f;
    auto view = f.makeContentView();
    {
        SCOPED_TRACE("Favorites");
        checkKeyboardFocus(view.get());
    }
    SCOPED_TRACE("All");
    view->setShowingFavorites(false);
    checkKeyboardFocus(view.get());
}

TEST(KeyboardFocus, EverySettingsPaneShowsEachTabStopAndReachesEveryControl)
{
    CaretlessApplication caretless;
    BrowserFixture f;
    UpdaterController updater(*f.defaults, UpdaterController::Options{{}, "Farrowby", BuildInfo::version(), false, false});
    SettingsView view(*f.appState, *f.settings, updater);
    view.resize(600, 480);
    view.show();
    for (SettingsSection section : SettingsSections::allCases()) {
        SCOPED_TRACE(SettingsSections::rawValue(section).toStdString());
        view.setSelectedSection(section);
        checkKeyboardFocus(&view);
    }
}

// A number field of the math tools shows its focus as one outline on its own rounded edge: tabbing into
// it changes the field's edge all round and nothing outside the field (no second ring round it, none
// round the caption above it).
TEST(KeyboardFocus, ANumberFieldShowsItsFocusOnItsOwnEdgeOnly)
{
    CaretlessApplication caretless;
    for (const char* name : {"Percent Change", "Percent Of", "Percent Difference", "Number Bases", "Roman Numerals",
                             "Unit Converter", "Unix Timestamp"}) {
        SCOPED_TRACE(name);
        const std::optional<Tool> tool = Tool::named(QString::fromLatin1(name));
        ASSERT_TRUE(tool);
        StillWorld world;
        std::unique_ptr<QWidget> screen = world.open(*tool);
        QApplication::setActiveWindow(screen.get());
        ASSERT_TRUE(testing_support::waitUntil([&] { return screen->isActiveWindow(); }));
        settle(screen.get());
        int fields = 0;
        for (MathField* field : screen->findChildren<MathField*>()) {
            if (!field->isVisible())
                continue;
            ++fields;
            SCOPED_TRACE(field->lineEdit()->accessibleName().toStdString());
            if (QWidget* focused = QApplication::focusWidget())
                focused->clearFocus();
            settle(screen.get());
            const QImage without = screen->grab().toImage();
            field->lineEdit()->setFocus(Qt::TabFocusReason);
            settle(screen.get());
            const QImage with = screen->grab().toImage();
            const QRect box = testing_support::inWindow(field);
            int outside = 0;
            for (int y = 0; y < with.height(); ++y)
                for (int x = 0; x < with.width(); ++x)
                    if (!box.contains(x, y) && with.pixel(x, y) != without.pixel(x, y))
                        ++outside;
            EXPECT_EQ(outside, 0) << "pixels changed outside the field";
            EXPECT_TRUE(ringedRound(with, without, box));
            // A field outlined in red for a value it cannot read still shows when it has the focus.
            field->setInvalid(true);
            field->lineEdit()->clearFocus();
            settle(screen.get());
            const QImage invalidWithout = screen->grab().toImage();
            field->lineEdit()->setFocus(Qt::TabFocusReason);
            settle(screen.get());
            EXPECT_TRUE(ringedRound(screen->grab().toImage(), invalidWithout, box)) << "in red";
            field->setInvalid(false);
        }
        EXPECT_GT(fields, 0);
    }
}
