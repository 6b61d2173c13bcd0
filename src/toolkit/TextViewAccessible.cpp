/*
 * Exposes a TextView to Qt accessibility as a multi-line editable text whose answers are read from
 * the view on each call. install() registers a factory once; after that Qt builds one of these for
 * any widget whose class name is TextView. The private unitAt finds the [start, end) range of a
 * character, word, sentence, row, paragraph or the whole text around an offset. textAtOffset,
 * textBeforeOffset and textAfterOffset all go through it. Every edit coming from an assistive tool
 * ends up in replaceText, which clamps its offsets and does nothing while the view is read-only.
 */
#include "toolkit/TextViewAccessible.h"

#include "toolkit/TextView.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// Qt asks each installed factory in turn. This one answers only for widget objects whose class
// name is exactly "TextView". It returns null for anything else, so other factories and Qt's
// built-in interfaces still handle those objects.
QAccessibleInterface* makeInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("TextView") && object && object->isWidgetType())
        return new TextViewAccessible(static_cast<TextView*>(object));
    return nullptr;
}

// A paragraph longer than this is read as the piece of it that is drawn together, so a screen reader
// asking for the paragraph of a one-line 10 MB text gets a few thousand characters, not megabytes.
constexpr qsizetype paragraphLimit = 64 * 1024;
// The value of a text is the text itself, up to this length.
constexpr qsizetype valueLimit = 64 * 1024;

}  // namespace

// The EditableText role is reported even for a read-only view; state() and interface_cast tell
// tools whether editing is possible.
TextViewAccessible::TextViewAccessible(TextView* view) : QAccessibleWidget(view, QAccessible::EditableText) {}

void TextViewAccessible::install()
{
    // A function-local static is initialised once, and thread-safely in C++, so calling install
    // again never registers the factory a second time.
    static const bool installed = [] {
        QAccessible::installFactory(makeInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

TextView* TextViewAccessible::view() const { return static_cast<TextView*>(widget()); }

// The editable interface is handed out only while the view is writable. replaceText still checks
// read-only itself, so an edit made through an interface obtained earlier is also refused.
void* TextViewAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface && !view()->isReadOnly())
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TextViewAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !view()->isReadOnly();
    state.readOnly = view()->isReadOnly();
    state.multiLine = true;
    state.selectableText = true;
    state.focusable = true;
    return state;
}

QString TextViewAccessible::text(QAccessible::Text type) const
{
    // Past valueLimit the value is empty rather than cut short. For example, a text of 70,000
    // characters gives "", while one of exactly 65,536 characters is returned whole.
    if (type == QAccessible::Value)
        return view()->length() <= valueLimit ? view()->text() : QString();
    // An unnamed view is announced by its placeholder text.
    if (type == QAccessible::Name && view()->accessibleName().isEmpty())
        return view()->placeholderText();
    return QAccessibleWidget::text(type);
}

void TextViewAccessible::setText(QAccessible::Text type, const QString& text)
{
    // Setting the value replaces the whole text through replaceText, so it takes the same path as
    // other edits: read-only check, settled paste and clamped offsets.
    if (type == QAccessible::Value && !view()->isReadOnly())
        replaceText(0, int(view()->length()), text);
    else
        QAccessibleWidget::setText(type, text);
}

// Only selection index 0 exists. The outputs are zeroed first, so any other index, or no
// selection, reports the empty range 0..0.
void TextViewAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0 && view()->hasSelection()) {
        *startOffset = int(view()->selectionStart());
        *endOffset = int(view()->selectionEnd());
    }
}

int TextViewAccessible::selectionCount() const { return view()->hasSelection() ? 1 : 0; }

void TextViewAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void TextViewAccessible::removeSelection(int selectionIndex)
{
    // Index 0 is the only selection. It is cleared by setting the caret to the offset it already
    // has.
    if (selectionIndex == 0)
        view()->setCaretPosition(view()->caretPosition());
}

void TextViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        view()->setSelection(startOffset, endOffset);
}

int TextViewAccessible::cursorPosition() const { return int(view()->caretPosition()); }

void TextViewAccessible::setCursorPosition(int position) { view()->setCaretPosition(position); }

QString TextViewAccessible::text(int startOffset, int endOffset) const
{
    const qsizetype length = view()->length();
    // A negative end means "to the end of the text". The end is never allowed below the start, so
    // a reversed range reads as empty: start 5 and end 2 on a 10-character text give from 5, to 5,
    // "".
    const qsizetype from = std::clamp<qsizetype>(startOffset, 0, length);
    const qsizetype to = endOffset < 0 ? length : std::clamp<qsizetype>(endOffset, from, length);
    return view()->buffer().mid(from, to - from);
}

std::pair<qsizetype, qsizetype> TextViewAccessible::unitAt(qsizetype offset, QAccessible::TextBoundaryType boundary) const
{
    const TextView* v = view();
    const TextBuffer& text = v->buffer();
    const qsizetype length = text.size();
    // Offsets outside the text are pulled to 0 or the length first, so every branch below sees a
    // valid position.
    offset = std::clamp<qsizetype>(offset, 0, length);
    switch (boundary) {
    case QAccessible::CharBoundary: {
        const qsizetype start = v->normalized(offset);
        return {start, v->nextGrapheme(start)};
    }
    case QAccessible::WordBoundary:
        return v->wordAt(offset);
    case QAccessible::SentenceBoundary: {
        // The sentence search runs only over a window: the current line plus its break, cut to at
        // most maxBlockLength on each side of the offset. This keeps QTextBoundaryFinder from
        // scanning a huge single-line text. At offset 100,000 on such a line, the window starts at
        // 100,000 − maxBlockLength.
        const qsizetype start = std::max<qsizetype>(text.lineStart(offset), offset - TextBuffer::maxBlockLength);
        const QString window = text.mid(start, std::min(text.lineEnd(offset) + text.breakLengthAt(text.lineEnd(offset)),
                                                        offset + TextBuffer::maxBlockLength) - start);
        QTextBoundaryFinder sentences(QTextBoundaryFinder::Sentence, window);
        sentences.setPosition(offset - start);
        qsizetype from = offset - start;
        // Off a boundary, the search steps back to the sentence start. toPreviousBoundary gives -1
        // when there is none, hence the max with 0. The next boundary after that start is the
        // sentence end, and -1 there means the window end.
        if (!sentences.isAtBoundary())
            from = std::max<qsizetype>(0, sentences.toPreviousBoundary());
        sentences.setPosition(from);
        qsizetype to = sentences.toNextBoundary();
        if (to < 0)
            to = window.size();
        // The finder works in window offsets, so they are shifted back by the window start.
        return {start + from, start + to};
    }
    case QAccessible::LineBoundary:
        // Lines here are the view's rows; paragraphs below are text lines ended by a break.
        return v->rowAt(offset);
    case QAccessible::ParagraphBoundary: {
        const qsizetype lineStart = text.lineStart(offset);
        const qsizetype lineEnd = text.lineEnd(offset);
        qsizetype start = lineStart;
        // A paragraph includes its line break, whether one or two characters long.
        qsizetype end = lineEnd + text.breakLengthAt(lineEnd);
        // The length check avoids blockAt on an empty text. For a long line, the result is the
        // part of the line inside the block holding the offset.
        if (end - start > paragraphLimit && length > 0) {
            const qsizetype block = text.blockAt(offset);
            start = std::max(start, text.blockStart(block));
            end = std::min(end, text.blockStart(block) + text.blockLength(block));
        }
        return {start, end};
    }
    case QAccessible::NoBoundary:
        return {0, length};
    }
    // Boundary types not handled above give an empty range at the offset.
    return {offset, offset};
}

QString TextViewAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                         int* endOffset) const
{
    const auto [start, end] = unitAt(offset, boundaryType);
    *startOffset = int(start);
    *endOffset = int(end);
    return view()->buffer().mid(start, end - start);
}

QString TextViewAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                             int* endOffset) const
{
    // Takes the unit holding the offset, then the unit holding the grapheme just before that
    // unit's start. In "ab cd" at offset 4, the unit starts at 3, so the unit at 2 is returned. A
    // unit starting at 0 has nothing before it, which gives the empty range 0..0.
    const qsizetype at = unitAt(offset, boundaryType).first;
    if (at <= 0) {
        *startOffset = *endOffset = 0;
        return {};
    }
    return textAtOffset(int(view()->previousGrapheme(at)), boundaryType, startOffset, endOffset);
}

QString TextViewAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                            int* endOffset) const
{
    // The next unit starts where the current one ends. If that end is at or past the text length,
    // the result is empty and placed at the length.
    const qsizetype end = unitAt(offset, boundaryType).second;
    if (end >= view()->length()) {
        *startOffset = *endOffset = int(view()->length());
        return {};
    }
    return textAtOffset(int(end), boundaryType, startOffset, endOffset);
}

int TextViewAccessible::characterCount() const { return int(view()->length()); }

QRect TextViewAccessible::characterRect(int offset) const
{
    const QRectF local = view()->characterRect(offset);
    // Assistive tools expect screen coordinates, so the rectangle, which is taken here to be in
    // viewport coordinates, is moved by the viewport's screen origin. toAlignedRect then rounds it
    // outward to whole pixels.
    const QPoint origin = view()->viewport()->mapToGlobal(QPoint(0, 0));
    return local.translated(origin).toAlignedRect();
}

int TextViewAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPoint local = view()->viewport()->mapFromGlobal(point);
    // A point outside the viewport gives -1, the interface's value for "no character".
    if (!view()->viewport()->rect().contains(local))
        return -1;
    return int(view()->positionAt(local));
}

// Only the start of the substring is scrolled into view; the end index is ignored.
void TextViewAccessible::scrollToSubstring(int startIndex, int) { view()->ensureVisible(startIndex); }

QString TextViewAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // Plain text: one run without attributes.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = int(view()->length());
    return {};
}

void TextViewAccessible::deleteText(int startOffset, int endOffset) { replaceText(startOffset, endOffset, QString()); }

void TextViewAccessible::insertText(int offset, const QString& text) { replaceText(offset, offset, text); }

void TextViewAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    if (view()->isReadOnly())
        return;
    view()->settlePaste();  // the offsets are into the text with any paste in
    // Offsets are clamped after settlePaste, since the length may change there. A reversed range
    // becomes an insertion: replaceText(8, 3, "x") gives from 8, to 8 and inserts "x" at 8.
    const qsizetype from = std::clamp<qsizetype>(startOffset, 0, view()->length());
    const qsizetype to = std::clamp<qsizetype>(endOffset, from, view()->length());
    view()->edit(from, to - from, text, TextView::EditKind::other);
}
