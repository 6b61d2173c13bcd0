/*
 * Tests shortcut recording in two layers. The first is interpretRecorderKey, which turns one key
 * event into an action and a stored shortcut and is checked against a table. The second is a live
 * KeyRecorderField in a shown window, driven by simulated clicks and keys while a QSignalSpy
 * records each shortcutChanged. The table sets out the rules: Escape cancels with or without
 * modifiers, Backspace or Delete alone clears, and a plain key or a modifier key on its own is
 * ignored. The widget reports what it recorded, but its display comes from setCurrentShortcut.
 */
#include "settings/KeyRecorderField.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

using Action = RecorderKeyResult::Action;
// Short names keep each case of the table on one line; Super is Qt's Meta modifier.
constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto Shift = Qt::ShiftModifier;
constexpr auto Alt = Qt::AltModifier;
constexpr auto Super = Qt::MetaModifier;

// The first argument of the index-th emission; an empty optional means the shortcut was cleared.
std::optional<StoredShortcut> reported(const QSignalSpy& spy, int index)
{
    return spy.at(index).at(0).value<std::optional<StoredShortcut>>();
}

}  // namespace

TEST(KeyRecorderField, KeyDecisions)
{
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 scanCode;
        QString text;
        Action action;
        StoredShortcut shortcut;
    };
    // 1179648 and 0x120000 are the same number, so shift+super+w and shift+super+1 expect the same
    // flags. K with scan code 0 and with 45 both expect key code 40. The keypad case expects the
    // flags of Ctrl alone. F5, the arrows and Page Down carry no text yet still record.
    const Case cases[] = {
        {"ctrl+shift+k", Qt::Key_K, Ctrl | Shift, 0, "\x0b", Action::record, {0x60000, 40, "⌃⇧K"}},
        {"shift+super+w (X11 key code)", Qt::Key_W, Shift | Super, 25, "W", Action::record, {1179648, 13, "⇧⌘W"}},
        {"super+a", Qt::Key_A, Super, 0, "a", Action::record, {0x100000, 0, "⌘A"}},
        {"all four", Qt::Key_K, Ctrl | Alt | Shift | Super, 45, "K", Action::record, {0x1E0000, 40, "⌃⌥⇧⌘K"}},
        {"keypad flag is not a modifier", Qt::Key_5, Ctrl | Qt::KeypadModifier, 0, "5", Action::record, {0x40000, 0x17, "⌃5"}},
        {"alt+f5", Qt::Key_F5, Alt, 71, "", Action::record, {0x80000, 96, "⌥F5"}},
        {"ctrl+left", Qt::Key_Left, Ctrl, 113, "", Action::record, {0x40000, 0x7B, "⌃←"}},
        {"ctrl+return", Qt::Key_Return, Ctrl, 36, "\r", Action::record, {0x40000, 36, "⌃↩"}},
        {"ctrl+tab", Qt::Key_Tab, Ctrl, 23, "\t", Action::record, {0x40000, 48, "⌃⇥"}},
        {"ctrl+space", Qt::Key_Space, Ctrl, 65, " ", Action::record, {0x40000, 49, "⌃Space"}},
        {"ctrl+page down", Qt::Key_PageDown, Ctrl, 117, "", Action::record, {0x40000, 0x79, "⌃⇟"}},
        {"shift+super+1 keeps the shifted text", Qt::Key_Exclam, Shift | Super, 10, "!", Action::record, {0x120000, 0x12, "⇧⌘!"}},
        {"super+delete", Qt::Key_Backspace, Super, 22, "\b", Action::record, {0x100000, 51, "⌘⌫"}},
        {"escape", Qt::Key_Escape, {}, 9, "\x1b", Action::cancel, {}},
        {"escape with a modifier", Qt::Key_Escape, Ctrl, 9, "\x1b", Action::cancel, {}},
        {"delete alone", Qt::Key_Backspace, {}, 22, "\b", Action::clear, {}},
        {"forward delete alone", Qt::Key_Delete, {}, 119, "", Action::clear, {}},
        {"plain k", Qt::Key_K, {}, 45, "k", Action::ignore, {}},
        {"shift alone is no modifier combination", Qt::Key_Shift, Ctrl, 50, "", Action::ignore, {}},
        {"unknown key", Qt::Key_LaunchMail, Ctrl, 0, "", Action::ignore, {}},
    };
    for (const Case& c : cases) {
        const RecorderKeyResult result = interpretRecorderKey(c.key, c.modifiers, c.scanCode, c.text);
        EXPECT_EQ(result.action, c.action) << c.name;
        // Only recorded cases compare the shortcut; the others leave it default.
        if (c.action == Action::record) {
            EXPECT_EQ(result.shortcut, c.shortcut) << c.name << " got " << result.shortcut.displayString.toStdString()
                                                   << " " << result.shortcut.keyCode << " " << result.shortcut.modifierFlags;
        }
    }
}

TEST(KeyRecorderField, RecordsCancelsAndClears)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* recorder = new KeyRecorderField;
    auto* other = new QLineEdit;
    layout->addWidget(recorder);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    // The clicks and keys below need the window active; hangMs bounds the wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, testing_support::hangMs));
    QSignalSpy changed(recorder, &KeyRecorderField::shortcutChanged);

    EXPECT_EQ(recorder->displayedText(), "Click to record");
    EXPECT_EQ(recorder->accessibleName(), "Click to record");
    EXPECT_EQ(recorder->sizeHint(), QSize(130, 28));
    // Flags with an empty display string still show the prompt.
    recorder->setCurrentShortcut(StoredShortcut{0x100000, 0, ""});
    EXPECT_EQ(recorder->displayedText(), "Click to record");  // an empty display text shows the prompt
    recorder->setCurrentShortcut(StoredShortcut{0x120000, 13, "⇧⌘W"});

    QTest::mouseClick(recorder, Qt::LeftButton);
    EXPECT_TRUE(recorder->isRecording());
    EXPECT_EQ(recorder->displayedText(), "Press shortcut…");
    // Escape ends recording without a signal and restores the current shortcut's text.
    QTest::keyClick(recorder, Qt::Key_Escape);
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_EQ(recorder->displayedText(), "⇧⌘W");
    EXPECT_EQ(changed.count(), 0);

    QTest::mouseClick(recorder, Qt::LeftButton);
    // K without modifiers is ignored, so recording goes on.
    QTest::keyClick(recorder, Qt::Key_K);
    EXPECT_TRUE(recorder->isRecording());  // no modifier: still waiting
    QTest::keyClick(recorder, Qt::Key_K, Ctrl | Shift);
    EXPECT_FALSE(recorder->isRecording());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(reported(changed, 0), (StoredShortcut{0x60000, 40, "⌃⇧K"}));
    // The field shows what its owner gives back, not what it recorded.
    EXPECT_EQ(recorder->displayedText(), "⇧⌘W");

    QTest::mouseClick(recorder, Qt::LeftButton);
    QTest::keyClick(recorder, Qt::Key_Backspace);
    ASSERT_EQ(changed.count(), 2);
    // Backspace alone reports an empty optional: the shortcut is cleared.
    EXPECT_FALSE(reported(changed, 1).has_value());

    // Tab while recording is a key to record, not a move to the next control.
    QTest::mouseClick(recorder, Qt::LeftButton);
    QTest::keyClick(recorder, Qt::Key_Tab, Ctrl);
    ASSERT_EQ(changed.count(), 3);
    EXPECT_EQ(reported(changed, 2)->displayString, "⌃⇥");

    // From the keyboard: Space starts recording; another control taking the focus ends it silently.
    recorder->setFocus();
    QTest::keyClick(recorder, Qt::Key_Space);
    EXPECT_TRUE(recorder->isRecording());
    QTest::mouseClick(recorder, Qt::LeftButton);  // a second click changes nothing
    EXPECT_TRUE(recorder->isRecording());
    other->setFocus(Qt::MouseFocusReason);
    // Losing focus ends recording without emitting, so the count stays at 3.
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_EQ(changed.count(), 3);
}
