#pragma once

#include "platform/Pasteboard.h"
#include "platform/UserDefaults.h"
#include "platform/core/Clock.h"
#include "support/ScreenTesting.h"
#include "toolkit/ToolServices.h"
#include "tools/clock/screens/Tween.h"

#include <QAccessible>
#include <QDateTimeEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimeZone>
#include <QVariantAnimation>

// Screens of the clock area with a clock, clipboard and preferences of the test's own.
class ClockScreenTest : public ::testing::Test {
protected:
    static QDateTime start() { return QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC); }

    ToolContext context(const QString& name) { return toolContext(name, [this] { ++backs; }, &services); }

    // What a screen reader hears for the widget.
    static QString spoken(QWidget* widget)
    {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        return face ? face->text(QAccessible::Name) : QString();
    }

    // Selects all of a date field's text by keyboard and types a whole date over it, then leaves it.
    static void typeOver(QDateTimeEdit* field, const QString& date)
    {
        field->window()->activateWindow();
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, date);
        QTest::keyClick(field, Qt::Key_Tab);
    }

    // Moves a running tween to `ms` into its run, as the animation timer would.
    static void moveTween(Tween* tween, int ms) { tween->animation()->setCurrentTime(ms); }
    static void settleTween(Tween* tween) { moveTween(tween, tween->animation()->duration()); }

    // Whether the screen's scrolling column shows its vertical and its horizontal scroll bar.
    static std::pair<bool, bool> scrollBarsShown(QWidget* screen)
    {
        auto* area = screen->findChild<QScrollArea*>();
        return {area->verticalScrollBar()->isVisible(), area->horizontalScrollBar()->isVisible()};
    }

    FixedClock clock{start(), "Europe/Berlin"};
    MemoryPasteboard pasteboard;
    MemoryUserDefaults preferences;
    ToolServices services{ToolServices::Parts{&pasteboard, &preferences, nullptr, nullptr, nullptr, &clock, nullptr}};
    int backs = 0;
};
