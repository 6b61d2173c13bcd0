#pragma once

#include "platform/Pasteboard.h"
#include "support/TestSupport.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/TextOutputPanel.h"
#include "toolkit/TextView.h"
#include "toolkit/ToolContext.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QTest>
#include <QWidget>

#include <memory>

// Helpers for widget tests of tool screens.

// The program's locale for the life of one test, as LANG sets it at start. Qt reads LANG (LC_ALL,
// LC_TIME) itself and carries the locales' data, so none has to be installed on the machine: C.UTF-8
// gives Qt's C locale, en_US.UTF-8 and de_DE.UTF-8 the locales of those names.
class ScopedDefaultLocale {
public:
    explicit ScopedDefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~ScopedDefaultLocale() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

// Shows a screen as the main window would and makes it the active window.
inline void present(QWidget& screen)
{
    screen.resize(780, 520);
    screen.show();
    QApplication::setActiveWindow(&screen);
    EXPECT_TRUE(testing_support::waitUntil([&] { return screen.isActiveWindow(); }));
    testing_support::drainEvents();
}

// A tool screen as the router makes it, shown in its own window.
template <typename View>
std::unique_ptr<View> showScreen(const QString& toolName = QString())
{
    auto view = std::make_unique<View>(toolContext(toolName));
    present(*view);
    return view;
}

// What the user pastes into the editor: one edit.
inline void paste(TextInputPanel* panel, const QString& text)
{
    panel->editor()->insertText(text);
}

// The output panel's header text (its output area is named after it).
inline QString headerOf(const TextOutputPanel* panel)
{
    return panel->outputView()->accessibleName();
}

// Types the text key by key, as a keyboard with every character on it would.
inline void type(QWidget* target, const QString& text)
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

// An in-memory clipboard for the life of a test.
struct MemoryClipboard {
    MemoryClipboard() { Pasteboard::setGeneral(&board); }
    ~MemoryClipboard() { Pasteboard::setGeneral(nullptr); }
    MemoryPasteboard board;
};

// A fixture that swaps the clipboard for an in-memory one for the length of a widget test.
class TextToolScreenTest : public ::testing::Test {
protected:
    void SetUp() override { Pasteboard::setGeneral(&pasteboard); }
    void TearDown() override { Pasteboard::setGeneral(nullptr); }

    static void present(QWidget& screen) { ::present(screen); }
    static void type(QWidget* target, const QString& text) { ::type(target, text); }

    MemoryPasteboard pasteboard;
};
