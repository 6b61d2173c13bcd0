#include "toolkit/TextView.h"

#include "common/WorkPool.h"
#include "theme/Style.h"
#include "support/TestSupport.h"
#include "toolkit/ReleaseOffThread.h"
#include "toolkit/TextOutputPanel.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <memory>
#include <vector>

namespace {

// A view as a screen shows it: program font, a fixed size, shown and holding the keyboard focus.
std::unique_ptr<TextView> shownView(int width = 320, int height = 200)
{
    auto view = std::make_unique<TextView>();
    view->setFont(Style::font(13));
    view->resize(width, height);
    view->show();
    QApplication::setActiveWindow(view.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(view.get(), testing_support::hangMs));
    view->setFocus();
    return view;
}

void commit(QWidget* target, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(target, &event);
}

// Types the text as a user would: Return for LF, a key press for anything a keyboard produces, and an
// input method's commit for the rest (CR, NUL, unpaired surrogates).
void type(QWidget* target, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype width = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QString key = text.sliced(i, width);
        i += width - 1;
        const QChar c = key.front();
        if (key == QStringLiteral("\n")) {
            QTest::keyClick(target, Qt::Key_Return);
        } else if (width == 2 || c.isPrint() || c.category() == QChar::Other_Format) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, key);
            QApplication::sendEvent(target, &press);
            QApplication::sendEvent(target, &release);
        } else {
            commit(target, key);
        }
    }
}

void pasteFromClipboard(TextView* view, const QString& text)
{
    QGuiApplication::clipboard()->setMimeData(TextView::plainTextMimeData(text));
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
}

// Text dragged in from another program and dropped below the end of what the view holds.
void dropFromOutside(TextView* view, const QString& text)
{
    QMimeData data;
    data.setText(text);
    const QPoint at(view->viewport()->width() - 4, view->viewport()->height() - 4);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);  // the other program keeps its text
}

QString clipboardText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data ? data->text() : QString();
}

struct ExactCase {
    const char* name;
    QString before;  // already in the view
    QString input;
};

class TextViewExact : public ::testing::TestWithParam<ExactCase> {};

// Whatever goes in by typing, pasting, dropping or setting comes out of text(), copy and Copy All
// exactly as it went in.
TEST_P(TextViewExact, EveryWayInComesOutUnchanged)
{
    const ExactCase& c = GetParam();
    const QString expected = c.before + c.input;
    const std::vector<std::pair<const char*, std::function<void(TextView*)>>> ways = {
        {"typing", [&](TextView* view) { type(view, c.input); }},
        {"paste", [&](TextView* view) { pasteFromClipboard(view, c.input); }},
        {"drop", [&](TextView* view) { dropFromOutside(view, c.input); }},
        {"setText", [&](TextView* view) { view->setText(c.before + c.input); }},
    };
    for (const auto& [way, put] : ways) {
        SCOPED_TRACE(way);
        auto view = shownView();
        view->setText(c.before);
        view->setCaretPosition(view->length());
        put(view.get());
        EXPECT_EQ(view->text(), expected);
        view->grab();  // drawing it changes nothing either
        QTest::keyClick(view.get(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(view.get(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(clipboardText(), expected);

        TextOutputPanel panel(QStringLiteral("Result"));
        panel.setOutput(view->text());
        EXPECT_EQ(panel.outputView()->text(), expected);
        QGuiApplication::clipboard()->clear();
        panel.copyButton()->click();
        EXPECT_EQ(clipboardText(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextViewExact,
    ::testing::Values(ExactCase{"crlf", {}, QStringLiteral("a\r\nb\r\n")}, ExactCase{"loneCr", {}, QStringLiteral("a\rb\r")},
                      ExactCase{"lineSeparator", {}, QStringLiteral("a\u2028b")},
                      ExactCase{"paragraphSeparator", {}, QStringLiteral("a\u2029b")},
                      ExactCase{"nbspIntoEmpty", {}, QStringLiteral("\u00A0a\u00A0b")},
                      ExactCase{"nbspIntoText", QStringLiteral("x "), QStringLiteral("\u00A0a")},
                      ExactCase{"nul", {}, QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("b")},
                      ExactCase{"emojiZwj", {}, QStringLiteral("👩‍👩‍👧 👍🏽")},
                      ExactCase{"rtl", QStringLiteral("x "), QStringLiteral("שלום עולם")},
                      ExactCase{"combining", {}, QStringLiteral("e\u0301a\u0308\u0323")},
                      ExactCase{"loneSurrogates", {}, QString(QChar(0xD800)) + QStringLiteral("x") + QChar(0xDC00)},
                      ExactCase{"byteOrderMark", {}, QStringLiteral("\uFEFFa")}),
    [](const auto& info) { return std::string(info.param.name); });

struct KeyCase {
    const char* name;
    QString text;
    qsizetype caret;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString expectedText;
    qsizetype expectedCaret;
};

class TextViewKeys : public ::testing::TestWithParam<KeyCase> {};

// Keys treat a CR LF pair and a character made of a surrogate pair as one; Backspace takes one
// character at a time (a combining mark alone), Delete a whole cluster.
TEST_P(TextViewKeys, EditAndMoveByWholeCharacters)
{
    const KeyCase& c = GetParam();
    auto view = shownView();
    view->setText(c.text);
    view->setCaretPosition(c.caret);
    QTest::keyClick(view.get(), Qt::Key(c.key), c.modifiers);
    EXPECT_EQ(view->text(), c.expectedText);
    EXPECT_EQ(view->caretPosition(), c.expectedCaret);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TextViewKeys,
    ::testing::Values(
        KeyCase{"backspaceCrLf", QStringLiteral("a\r\nb"), 3, Qt::Key_Backspace, {}, QStringLiteral("ab"), 1},
        KeyCase{"backspacePair", QStringLiteral("a😀"), 3, Qt::Key_Backspace, {}, QStringLiteral("a"), 1},
        KeyCase{"backspaceMark", QStringLiteral("e\u0301"), 2, Qt::Key_Backspace, {}, QStringLiteral("e"), 1},
        KeyCase{"deleteCluster", QStringLiteral("e\u0301x"), 0, Qt::Key_Delete, {}, QStringLiteral("x"), 0},
        KeyCase{"deleteCrLf", QStringLiteral("a\r\nb"), 1, Qt::Key_Delete, {}, QStringLiteral("ab"), 1},
        KeyCase{"rightOverCrLf", QStringLiteral("a\r\nb"), 1, Qt::Key_Right, {}, QStringLiteral("a\r\nb"), 3},
        KeyCase{"leftOverPair", QStringLiteral("a😀b"), 3, Qt::Key_Left, {}, QStringLiteral("a😀b"), 1},
        KeyCase{"rightOverZwjFamily", QStringLiteral("👩‍👩‍👧x"), 0, Qt::Key_Right, {}, QStringLiteral("👩‍👩‍👧x"), 8},
        KeyCase{"wordBackspace", QStringLiteral("one two"), 7, Qt::Key_Backspace, Qt::ControlModifier, QStringLiteral("one "), 4},
        KeyCase{"wordRight", QStringLiteral("one, two"), 0, Qt::Key_Right, Qt::ControlModifier, QStringLiteral("one, two"), 3},
        KeyCase{"returnIsLf", QStringLiteral("ab"), 1, Qt::Key_Return, {}, QStringLiteral("a\nb"), 2},
        KeyCase{"endOfLine", QStringLiteral("ab\r\ncd"), 0, Qt::Key_End, {}, QStringLiteral("ab\r\ncd"), 2},
        KeyCase{"homeOfLine", QStringLiteral("ab\u2029cd"), 5, Qt::Key_Home, {}, QStringLiteral("ab\u2029cd"), 3},
        KeyCase{"endOfText", QStringLiteral("ab\ncd"), 0, Qt::Key_End, Qt::ControlModifier, QStringLiteral("ab\ncd"), 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextView, SelectionByKeyboardAndMouse)
{
    auto view = shownView();
    view->setText(QStringLiteral("alpha beta\r\nalpha delta\rlast"));
    view->setCaretPosition(0);
    QTest::keyClick(view.get(), Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(view->selectedText(), QStringLiteral("alpha "));
    QTest::keyClick(view.get(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(view->selectedText(), QStringLiteral("alpha beta\r\nalpha "));
    type(view.get(), QStringLiteral("X"));  // typing replaces the selection
    EXPECT_EQ(view->text(), QStringLiteral("Xdelta\rlast"));

    // Up and Down keep the column they started from, across shorter lines.
    view->setText(QStringLiteral("abcdef\nab\nabcdef"));
    view->setCaretPosition(4);
    QTest::keyClick(view.get(), Qt::Key_Down);
    EXPECT_EQ(view->caretPosition(), 9);
    QTest::keyClick(view.get(), Qt::Key_Down);
    EXPECT_EQ(view->caretPosition(), 14);

    view->setText(QStringLiteral("one two three\nnext line"));
    QWidget* surface = view->viewport();
    const QPoint inTwo = view->characterRect(5).center().toPoint();
    QTest::mouseDClick(surface, Qt::LeftButton, {}, inTwo);
    EXPECT_EQ(view->selectedText(), QStringLiteral("two"));
    // A third press soon after selects the whole line, without its break.
    QTest::mousePress(surface, Qt::LeftButton, {}, inTwo);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, inTwo);
    EXPECT_EQ(view->selectedText(), QStringLiteral("one two three"));

    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    view->setCaretPosition(0);  // a press inside a selection would drag it
    const QPoint from = view->characterRect(4).center().toPoint() - QPoint(3, 0);
    const QPoint to = view->characterRect(17).center().toPoint() - QPoint(3, 0);
    QTest::mousePress(surface, Qt::LeftButton, {}, from);
    QMouseEvent drag(QEvent::MouseMove, to, surface->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &drag);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, to);
    EXPECT_EQ(view->selectedText(), QStringLiteral("two three\nnex"));
}

TEST(TextView, UndoTakesTypingAsOneStepAndAPasteAsAnother)
{
    auto view = shownView();
    QSignalSpy changes(view.get(), &TextView::textChanged);
    type(view.get(), QStringLiteral("abc"));
    view->insertText(QStringLiteral("\r\nXYZ"));
    type(view.get(), QStringLiteral("d"));
    EXPECT_EQ(changes.size(), 5);
    EXPECT_EQ(view->text(), QStringLiteral("abc\r\nXYZd"));

    QTest::keyClick(view.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(view->text(), QStringLiteral("abc\r\nXYZ"));
    view->undo();
    EXPECT_EQ(view->text(), QStringLiteral("abc"));
    EXPECT_EQ(view->caretPosition(), 3);
    view->undo();
    EXPECT_EQ(view->text(), QString());
    EXPECT_FALSE(view->isUndoAvailable());

    QTest::keyClick(view.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    view->redo();
    view->redo();
    EXPECT_EQ(view->text(), QStringLiteral("abc\r\nXYZd"));
    EXPECT_EQ(view->caretPosition(), 9);
    EXPECT_FALSE(view->isRedoAvailable());

    // Deleting a selection and typing after it are separate steps; a new text has no history.
    view->setSelection(0, 3);
    QTest::keyClick(view.get(), Qt::Key_Delete);
    type(view.get(), QStringLiteral("q"));
    view->undo();
    EXPECT_EQ(view->text(), QStringLiteral("\r\nXYZd"));
    view->setText(QStringLiteral("fresh"));
    EXPECT_FALSE(view->isUndoAvailable());
}

TEST(TextView, ComposedTextShowsAtTheCaretUntilCommitted)
{
    auto view = shownView();
    view->setText(QStringLiteral("ab"));
    view->setCaretPosition(1);
    const qreal caretBefore = view->caretRect().left();
    QInputMethodEvent composing(QStringLiteral("ni"), {{QInputMethodEvent::Cursor, 2, 1, {}}});
    QApplication::sendEvent(view.get(), &composing);
    EXPECT_EQ(view->text(), QStringLiteral("ab"));
    EXPECT_EQ(view->preeditText(), QStringLiteral("ni"));
    EXPECT_EQ(view->inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("ab"));
    EXPECT_EQ(view->inputMethodQuery(Qt::ImCursorPosition).toInt(), 1);
    const QRect caret = view->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_GT(caret.left(), caretBefore + 5);  // after the composed text
    EXPECT_FALSE(view->grab().isNull());

    commit(view.get(), QStringLiteral("你"));
    EXPECT_EQ(view->text(), QStringLiteral("a你b"));
    EXPECT_TRUE(view->preeditText().isEmpty());
    EXPECT_EQ(view->caretPosition(), 2);

    // An input method may replace text before the caret as it commits.
    QInputMethodEvent replace;
    replace.setCommitString(QStringLiteral("好"), -1, 1);
    QApplication::sendEvent(view.get(), &replace);
    EXPECT_EQ(view->text(), QStringLiteral("a好b"));
    view->undo();
    EXPECT_EQ(view->text(), QStringLiteral("a你b"));
}

TEST(TextView, ReadOnlyTextCanBeSelectedAndCopiedButNotChanged)
{
    auto view = shownView();
    view->setReadOnly(true);
    view->setText(QStringLiteral("alpha\r\nbeta"));
    type(view.get(), QStringLiteral("zz"));
    pasteFromClipboard(view.get(), QStringLiteral("pasted"));
    QTest::keyClick(view.get(), Qt::Key_Backspace);
    dropFromOutside(view.get(), QStringLiteral("dropped"));
    EXPECT_EQ(view->text(), QStringLiteral("alpha\r\nbeta"));
    EXPECT_FALSE(view->inputMethodQuery(Qt::ImEnabled).toBool());

    view->setCaretPosition(view->length());
    QTest::keyClick(view.get(), Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(view->selectedText(), QStringLiteral("beta"));
    QTest::keyClick(view.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboardText(), QStringLiteral("alpha\r\nbeta"));
    QTest::keyClick(view.get(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(view->text(), QStringLiteral("alpha\r\nbeta"));

    // Its menu offers only what leaves the text alone.
    QStringList offered;
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions())
                if (!action->isSeparator())
                    offered << action->text();
            menu->close();
        }
    });
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(10, 10), view->viewport()->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(view->viewport(), &menuEvent);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("&Copy"), QStringLiteral("Select All")}));
}

// A one-line text of megabytes: it is taken at once, its lines are indexed on a worker, and the
// caret, typing and scrolling at its far end work as anywhere else.
TEST(TextView, AVeryLongLineBehavesLikeAShortOne)
{
    auto view = shownView(300, 160);
    QString line;
    for (int i = 0; line.size() < 3'000'000; ++i)
        line += QStringLiteral("word%1 ").arg(i % 1000);
    view->setText(line);
    EXPECT_TRUE(view->isIndexing());
    QTest::keyClick(view.get(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(view->caretPosition(), line.size());
    EXPECT_EQ(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
    type(view.get(), QStringLiteral("xyz"));
    EXPECT_EQ(view->buffer().mid(view->length() - 5, 5), QStringLiteral(" xyz").prepend(line.at(line.size() - 2)));
    EXPECT_GE(view->caretRect().top(), 0);
    EXPECT_LE(view->caretRect().bottom(), view->viewport()->height());

    // Up goes one row up, not to the start of the line.
    QTest::keyClick(view.get(), Qt::Key_Up);
    EXPECT_GT(view->caretPosition(), view->length() - 200);
    QTest::keyClick(view.get(), Qt::Key_PageUp);
    EXPECT_GT(view->caretPosition(), view->length() - 2000);
    EXPECT_LT(view->caretPosition(), view->length() - 100);
    const auto [rowStart, rowEnd] = view->rowAt(view->caretPosition());
    EXPECT_LT(rowEnd - rowStart, 200);
    EXPECT_FALSE(view->grab().isNull());

    // The middle of the line, reached by dragging the scroll bar, shows and takes a click.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_GT(view->caretPosition(), line.size() / 4);
    EXPECT_LT(view->caretPosition(), line.size() * 3 / 4);
    EXPECT_TRUE(testing_support::waitUntil([&] { return !view->isIndexing(); }));
    EXPECT_EQ(view->text().size(), line.size() + 3);
}

// A long result is made ready on a worker, blocks and the view's tables alike; the view takes both and
// shows what it would have shown had it cut the text itself. What the view held before is let go of on
// a worker, never on the UI thread.
TEST(TextView, ATextMadeReadyOnAWorkerIsTakenAsItIs)
{
    QString text;
    for (int i = 0; text.size() < 1'000'000; ++i)
        text += QStringLiteral("  \"key %1\": [1, 2, 3],\n").arg(i);
    TextView::Prepared prepared;
    QThread* preparedOn = nullptr;
    common::workPool().start([&] {
        prepared = TextView::prepare(text);
        preparedOn = QThread::currentThread();
    });
    common::workPool().waitForDone();
    ASSERT_NE(preparedOn, QThread::currentThread());

    auto cut = shownView();
    cut->setText(text);
    auto taken = shownView();
    taken->setText(prepared);
    EXPECT_TRUE(prepared.tables->heights.empty());  // the view took them
    cut->clearFocus();
    taken->clearFocus();
    // Both find where the lines begin on a worker; once done they agree.
    ASSERT_TRUE(testing_support::waitUntil([&] { return !cut->isIndexing() && !taken->isIndexing(); }));
    EXPECT_EQ(taken->text(), text);
    EXPECT_EQ(taken->verticalScrollBar()->maximum(), cut->verticalScrollBar()->maximum());
    EXPECT_EQ(taken->grab().toImage(), cut->grab().toImage());
    QTest::keyClick(taken.get(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(cut.get(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(taken->grab().toImage(), cut->grab().toImage());
    taken->setText(prepared);  // tables already taken: the view makes its own
    EXPECT_EQ(taken->text(), text);

    // The last hold on a value handed to releaseOffThread goes on a pool thread.
    QThread* freedOn = nullptr;
    std::shared_ptr<int> held(new int(0), [&](int* value) {
        freedOn = QThread::currentThread();
        delete value;
    });
    releaseOffThread(std::move(held));
    common::workPool().waitForDone();
    ASSERT_NE(freedOn, nullptr);
    EXPECT_NE(freedOn, QThread::currentThread());
}

// A paste of megabytes is cut into blocks on a worker: paste() returns with the view unchanged and the
// event loop free, and the text goes in later as one step, exactly. Whatever edits the text or moves
// the caret before then puts the paste in first, so nothing happens out of order.
TEST(TextView, APasteOfMegabytesIsPreparedOffTheUiThreadAndGoesInAsOneStep)
{
    QString pasted;
    for (int i = 0; pasted.size() < 3 * TextView::pastedOffThreadFrom; ++i)
        pasted += QStringLiteral("line %1 \u00e9\u2028\r\n\r").arg(i) + QChar(0xD83D) + QChar(0xDE00) + QChar(0xDC00);
    const QString before = QStringLiteral("head [old] tail");
    const auto pasteOverOld = [&](TextView* view) {
        view->setText(before);
        view->setSelection(5, 10);  // "[old]"
        QGuiApplication::clipboard()->setMimeData(TextView::plainTextMimeData(pasted));
        QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    };
    const QString after = QStringLiteral("head ") + pasted + QStringLiteral(" tail");

    auto view = shownView();
    QSignalSpy changes(view.get(), &TextView::textChanged);
    pasteOverOld(view.get());
    changes.clear();
    EXPECT_TRUE(view->isTakingPaste());
    EXPECT_EQ(view->text(), before);
    EXPECT_TRUE(changes.isEmpty());
    // The event loop turns while the paste is prepared: a call posted now is made, and the view still
    // answers (its text, drawn) as it did before the paste.
    bool posted = false;
    QMetaObject::invokeMethod(view.get(), [&] { posted = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(testing_support::waitUntil([&] { return posted; }));
    EXPECT_FALSE(view->grab().isNull());
    ASSERT_TRUE(testing_support::waitUntil([&] { return !view->isTakingPaste(); }));
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(view->text(), after);
    EXPECT_EQ(view->caretPosition(), 5 + pasted.size());
    view->undo();
    EXPECT_EQ(view->text(), before);
    EXPECT_EQ(view->selectedText(), QStringLiteral("[old]"));
    view->redo();
    EXPECT_EQ(view->text(), after);

    // Typing, a caret move or a screen reader's edit right after the paste goes after it.
    pasteOverOld(view.get());
    ASSERT_TRUE(view->isTakingPaste());
    type(view.get(), QStringLiteral("X"));
    EXPECT_FALSE(view->isTakingPaste());
    EXPECT_EQ(view->text(), QStringLiteral("head ") + pasted + QStringLiteral("X tail"));
    view->undo();
    view->undo();
    EXPECT_EQ(view->text(), before);
    pasteOverOld(view.get());
    view->setCaretPosition(0);
    EXPECT_EQ(view->text(), after);
    pasteOverOld(view.get());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view.get());
    accessible->editableTextInterface()->insertText(int(after.size()), QStringLiteral("!"));
    EXPECT_EQ(view->text(), after + QStringLiteral("!"));

    // A new text replaces a paste still being prepared, which then never arrives.
    pasteOverOld(view.get());
    view->setText(QStringLiteral("fresh"));
    changes.clear();
    common::workPool().waitForDone();
    testing_support::drainEvents();
    EXPECT_EQ(view->text(), QStringLiteral("fresh"));
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_FALSE(view->isUndoAvailable());
}

// Screen readers get the real text, caret and selection, and a line of a huge text costs a line.
TEST(TextView, ScreenReadersReadTheExactTextAroundTheCaret)
{
    auto view = shownView();
    view->setAccessibleName(QStringLiteral("Input"));
    view->setText(QStringLiteral("one\r\ntwo three"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view.get());
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Input"));
    EXPECT_TRUE(accessible->state().multiLine);
    EXPECT_TRUE(accessible->state().editable);
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 14);
    EXPECT_EQ(text->text(0, -1), QStringLiteral("one\r\ntwo three"));
    int start = 0;
    int end = 0;
    EXPECT_EQ(text->textAtOffset(10, QAccessible::WordBoundary, &start, &end), QStringLiteral("three"));
    EXPECT_EQ(text->textAtOffset(6, QAccessible::LineBoundary, &start, &end), QStringLiteral("two three"));
    EXPECT_EQ(text->textAtOffset(1, QAccessible::ParagraphBoundary, &start, &end), QStringLiteral("one\r\n"));
    EXPECT_EQ(text->textAfterOffset(1, QAccessible::LineBoundary, &start, &end), QStringLiteral("two three"));
    EXPECT_EQ(text->textBeforeOffset(6, QAccessible::CharBoundary, &start, &end), QStringLiteral("t"));

    view->setCaretPosition(5);
    EXPECT_EQ(text->cursorPosition(), 5);
    text->setSelection(0, 5, 8);
    EXPECT_EQ(view->selectedText(), QStringLiteral("two"));
    accessible->editableTextInterface()->insertText(0, QStringLiteral(">"));
    EXPECT_EQ(view->text(), QStringLiteral(">one\r\ntwo three"));

    // A line of a megabyte text is a row on screen, read without building the whole text.
    view->setCaretPosition(view->length());
    view->insertText(QString(2'000'000, QChar(u'z')));
    EXPECT_LT(text->textAtOffset(int(view->length()) - 1, QAccessible::LineBoundary, &start, &end).size(), 200);
    EXPECT_EQ(end, view->length());
    EXPECT_EQ(text->text(int(view->length()) - 3, int(view->length())), QStringLiteral("zzz"));
    EXPECT_EQ(text->characterCount(), view->length());
    view->setReadOnly(true);
    EXPECT_EQ(accessible->editableTextInterface(), nullptr);
    EXPECT_TRUE(accessible->state().readOnly);
}

}  // namespace
