#pragma once

#include "platform/Pasteboard.h"
#include "platform/UserDefaults.h"
#include "platform/core/Clock.h"
#include "support/ScreenTesting.h"
#include "toolkit/ToolServices.h"

#include <QAccessible>
#include <QTimeZone>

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

    FixedClock clock{start(), "Europe/Berlin"};
    MemoryPasteboard pasteboard;
    MemoryUserDefaults preferences;
    ToolServices services{ToolServices::Parts{&pasteboard, &preferences, nullptr, nullptr, nullptr, &clock, nullptr}};
    int backs = 0;
};
