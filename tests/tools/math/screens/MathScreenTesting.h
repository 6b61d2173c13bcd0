#pragma once

#include "platform/NotificationCenter.h"
#include "platform/Pasteboard.h"
#include "platform/core/Clock.h"
#include "support/ScreenTesting.h"
#include "toolkit/ToolServices.h"
#include "tools/math/engine/MathTestSupport.h"

#include <QAbstractButton>
#include <QLocale>
#include <QTest>
#include <QTimeZone>

#include <memory>

// Types text as a keyboard sends it: Shift goes down, as a key of its own, before each character it makes.
inline void typeAsKeyboard(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        const bool shifted = c.isUpper() || QStringView(u":?!\"&*()_+<>{}|~@#$%^").contains(c);
        if (shifted)
            QTest::keyPress(widget, Qt::Key_Shift);
        QTest::keyClick(widget, c.toLatin1(), shifted ? Qt::ShiftModifier : Qt::NoModifier);
        if (shifted)
            QTest::keyRelease(widget, Qt::Key_Shift, Qt::ShiftModifier);
    }
}

// Screens of the math area opened the way the router opens them, with services the test controls: an
// in-memory clipboard, scripted random bytes, a clock standing at 15 June 2025 10:00 in Berlin and a
// notification centre of their own.
class MathScreenTest : public ::testing::Test {
protected:
    MathScreenTest()
        : clock(QDateTime(QDate(2025, 6, 15), QTime(10, 0), QTimeZone("Europe/Berlin")), "Europe/Berlin"),
          services(ToolServices::Parts{.clipboard = &pasteboard, .random = &random, .clock = &clock, .notifications = &center})
    {
        Pasteboard::setGeneral(&pasteboard);
    }
    ~MathScreenTest() override { Pasteboard::setGeneral(nullptr); }

    template <typename View>
    std::unique_ptr<View> open(const QString& toolName)
    {
        auto view = std::make_unique<View>(toolContext(toolName, [this] { ++backs; }, &services));
        present(*view);
        return view;
    }

    static void click(QAbstractButton* button)
    {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    MemoryPasteboard pasteboard;
    math_test::ScriptedRandom random;
    FixedClock clock;
    NotificationCenter center;
    ToolServices services;
    int backs = 0;
};
