#pragma once

#include "platform/Pasteboard.h"
#include "support/TestSupport.h"
#include "toolkit/TextView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

// Swaps the clipboard for an in-memory one for the length of a widget test.
class TextToolScreenTest : public ::testing::Test {
protected:
    void SetUp() override { Pasteboard::setGeneral(&pasteboard); }
    void TearDown() override { Pasteboard::setGeneral(nullptr); }

    // Shows the screen as the main window would and makes it the active window.
    static void present(QWidget& screen)
    {
        screen.resize(780, 520);
        screen.show();
        QApplication::setActiveWindow(&screen);
        testing_support::waitUntil([&] { return screen.isActiveWindow(); }, 1000);
        testing_support::drainEvents();
    }

    // Types the text key by key, as a keyboard with every character on it would.
    static void type(QWidget* target, const QString& text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype width = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QString key = text.sliced(i, width);
            i += width - 1;
            if (key == QStringLiteral("\n")) {
                QTest::keyClick(target, Qt::Key_Return);
                continue;
            }
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, key);
            QApplication::sendEvent(target, &press);
            QApplication::sendEvent(target, &release);
        }
    }

    MemoryPasteboard pasteboard;
};
