#pragma once

#include "toolkit/TextInputPanel.h"
#include "toolkit/TextOutputPanel.h"
#include "platform/Pasteboard.h"
#include "toolkit/TextView.h"

#include <QTest>

#include <memory>

// A tool screen as the router makes it, shown in its own window.
template <typename View>
std::unique_ptr<View> showScreen()
{
    auto view = std::make_unique<View>([] {});
    view->resize(780, 520);
    view->show();
    QApplication::setActiveWindow(view.get());
    (void)QTest::qWaitForWindowActive(view.get());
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

// An in-memory clipboard for the life of a test.
struct MemoryClipboard {
    MemoryClipboard() { Pasteboard::setGeneral(&board); }
    ~MemoryClipboard() { Pasteboard::setGeneral(nullptr); }
    MemoryPasteboard board;
};
