/*
 * A scrolling plain-text editor over a TextBuffer of blocks, laid out through TextViewLayout as
 * blocks are reached, with estimated heights standing in for far ones. The scroll state is a top
 * text position plus a pixel offset into that row; spotOf locates any position's block, line and
 * row, and painting, hit testing, caret geometry and scrolling all walk blocks from that top.
 * Changes that enter the history go through edit, which records or merges an undo step, then
 * apply, which updates text, layout, top row and caret and notifies listeners. Large pastes, line
 * indexing and releases of big texts run on workers.
 */
#include "toolkit/TextView.h"

#include "platform/Pasteboard.h"
#include "theme/Style.h"
#include "toolkit/LatestTask.h"
#include "toolkit/ReleaseOffThread.h"
#include "toolkit/TextViewAccessible.h"
#include "toolkit/TextViewLayout.h"
#include "toolkit/ToolServices.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDrag>
#include <QGuiApplication>
#include <QInputMethod>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleHints>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace {

// Word moves stop at these as Qt's own editors do.
bool isWordSeparator(QChar c)
{
    switch (c.unicode()) {
    case '.': case ',': case '?': case '!': case '@': case '#': case '$': case ':': case ';': case '-':
    case '<': case '>': case '[': case ']': case '(': case ')': case '{': case '}': case '=': case '/':
    case '+': case '%': case '&': case '^': case '*': case '\'': case '"': case '`': case '~': case '|':
    case '\\':
        return true;
    default:
        return false;
    }
}

// Line-break characters are not spaces here, so a word move never runs through a break as if it
// were a space.
bool isSpace(QChar c) { return c.isSpace() && !TextBuffer::isBreakCharacter(c.unicode()); }

// Whether a key press types its text, by the rules of Qt's own editors: printable characters, format
// characters (ZWJ, ZWNJ, direction marks), private-use characters and surrogate pairs; never what Ctrl
// makes of a key.
bool typesText(const QKeyEvent* event)
{
    const QString text = event->text();
    // Keys that carry no text, such as arrows and function keys, never type.
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    // Format characters are accepted before the Ctrl check below, whatever the modifiers.
    if (c.category() == QChar::Other_Format)
        return true;
    // A tab that comes as text (a compose sequence, a test's key) types a tab; the Tab key itself is
    // decided in event(), where it may move the focus instead.
    if (c == u'\t')
        return event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab
               && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // Ctrl alone or with Shift makes a shortcut, not text, even when a character is reported for
    // it; Ctrl with Alt, as AltGr arrives on some layouts, passes on.
    if (event->modifiers() == Qt::ControlModifier || event->modifiers() == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    if (c.isPrint() || c.category() == QChar::Other_PrivateUse)
        return true;
    // A lone high surrogate types nothing; only a complete pair does.
    return c.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate();
}

// Mime data for a stretch of the text, built only when someone takes it, so selecting or dragging
// megabytes costs nothing until then.
QMimeData* onDemandMimeData(const TextBuffer& text)
{
    // The lambda holds its own TextBuffer object, so the data still reflects the moment of the
    // drag or selection after the view is edited; toString runs only when the data is asked for.
    return new OnDemandTextMimeData([text] { return text.toString(); });
}

// Word moves and double clicks read at most this many code units around the caret, so their cost
// stays bounded on a line of megabytes.
constexpr qsizetype wordScanLimit = TextBuffer::maxBlockLength;
// Changes longer than this reach screen readers as a caret move only: sending megabytes over the
// accessibility bus would stall both ends for no listener's good.
constexpr qsizetype accessibleChangeLimit = 1 << 20;

// What the view lets go of is freed on a worker when it may be the last hold on many blocks.
constexpr qsizetype manyBlocks = 64;

// A text of 63 blocks is released here when the argument goes out of scope; 64 or more go to a
// worker.
void releaseIfLarge(TextBuffer&& text)
{
    if (text.blockCount() >= manyBlocks)
        releaseOffThread(std::move(text));
}

}  // namespace

namespace {

// Where a position lies among the laid-out lines.
struct Spot {
    // -1 for an empty text, which still has one empty layout to place the caret on.
    qsizetype block = -1;
    qsizetype blockStart = 0;
    const BlockLayout* layout = nullptr;
    const LaidOutLine* line = nullptr;
    int layoutPosition = 0;  // in the line's layout
    // The visual row, within the line's QTextLayout, that holds the position.
    QTextLine row;
};

}  // namespace

// Finds the line by binary search over the line starts in the block: with lines starting at 0, 40
// and 90, offset 50 stops at the 90 entry, so the line starting at 40 is taken.
static Spot spotOf(TextViewLayout& layouts, const TextBuffer& text, qsizetype position)
{
    Spot spot;
    spot.block = text.isEmpty() ? -1 : text.blockAt(position);
    spot.blockStart = spot.block < 0 ? 0 : text.blockStart(spot.block);
    spot.layout = &layouts.block(text, spot.block);
    const qsizetype offset = position - spot.blockStart;
    const auto& lines = spot.layout->lines;
    auto it = std::upper_bound(lines.cbegin(), lines.cend(), offset,
                               [](qsizetype value, const std::unique_ptr<LaidOutLine>& line) { return value < line->start; });
    spot.line = (it == lines.cbegin() ? lines.front() : *(it - 1)).get();
    // An offset past the line's text, inside its break characters, is clamped to the line's end
    // before it is converted to a layout position.
    spot.layoutPosition = spot.line->toLayout(std::min(offset - spot.line->start, spot.line->length));
    spot.row = spot.line->layout->lineForTextPosition(spot.layoutPosition);
    // If no row claims the position, the layout's last row is taken.
    if (!spot.row.isValid())
        spot.row = spot.line->layout->lineAt(spot.line->layout->lineCount() - 1);
    return spot;
}

// The laid-out line and row at height `y` from the top of a block; the last row for anything below.
static std::pair<const LaidOutLine*, QTextLine> rowAtHeight(const BlockLayout& layout, qreal y)
{
    const LaidOutLine* line = layout.lines.back().get();
    for (const auto& candidate : layout.lines) {
        if (y < candidate->top + candidate->height) {
            line = candidate.get();
            break;
        }
    }
    const QTextLayout& rows = *line->layout;
    // The loop stops one short of the last row, which takes every height the rows above do not.
    for (int i = 0; i < rows.lineCount() - 1; ++i) {
        if (y < line->top + rows.lineAt(i).y() + rows.lineAt(i).height())
            return {line, rows.lineAt(i)};
    }
    return {line, rows.lineAt(rows.lineCount() - 1)};
}

// The top of block `block` in viewport coordinates, walking from the top row: laid out exactly when it
// is near, from the estimates when it is far.
static qreal blockTop(TextViewLayout& layouts, const TextBuffer& text, qsizetype topBlock, qreal topBlockY, qsizetype block)
{
    // Block -1 is the empty text's single layout, which is then the top block itself.
    if (block == topBlock || block < 0)
        return topBlockY;
    constexpr qsizetype near = 8;
    // More than 8 blocks away, estimates stand in: with topBlock 10 and block 30, the result is
    // topBlockY plus heightBefore(30) minus heightBefore(10), without laying out the 20 blocks
    // between.
    if (std::abs(block - topBlock) > near)
        return topBlockY + layouts.heightBefore(text, block) - layouts.heightBefore(text, topBlock);
    qreal y = topBlockY;
    if (block > topBlock) {
        // Near blocks are laid out and summed exactly: going down, the heights from the top block
        // to the target are added; going up, those from the target to the top block are
        // subtracted.
        for (qsizetype b = topBlock; b < block; ++b)
            y += layouts.block(text, b).height;
    } else {
        for (qsizetype b = block; b < topBlock; ++b)
            y -= layouts.block(text, b).height;
    }
    return y;
}

TextView::TextView(QWidget* parent)
    : QAbstractScrollArea(parent), m_pasteWork(new LatestTask(this)), m_indexWork(new LatestTask(this)),
      m_layout(std::make_unique<TextViewLayout>())
{
    TextViewAccessible::install();
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // Lets input methods send composition events here; setReadOnly turns this off for read-only
    // views.
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    // The viewport paints the Base colour, which the panels set to their background.
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // No horizontal bar: the layout width follows the viewport, so lines wrap.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Gives the layout its font and width before any text arrives.
    refreshLayoutMetrics();
}

// Defined here rather than in the header, where the types held by the unique_ptr members are
// complete for their destruction.
TextView::~TextView() = default;

QMimeData* TextView::plainTextMimeData(const QString& text)
{
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

// ---- Text ------------------------------------------------------------------------------------------

void TextView::setText(const QString& text) { setText(TextBuffer(text)); }

void TextView::setText(const TextBuffer& text) { replaceAll(text, nullptr); }

// Touches no view state, so a worker can run it; the tables it builds are later adopted through
// takeTables.
TextView::Prepared TextView::prepare(const QString& text)
{
    Prepared prepared{TextBuffer(text), {}};
    prepared.tables = TextViewLayout::prepare(prepared.text);
    return prepared;
}

void TextView::setText(const Prepared& text) { replaceAll(text.text, text.tables.get()); }

void TextView::takeTables(TextViewLayout::Tables* tables)
{
    if (!tables)
        return;
    // adopt leaves the layout's previous tables in *tables; those are moved out next and freed on
    // a worker once their heights list has 64 or more entries.
    m_layout->adopt(m_text, *tables);
    TextViewLayout::Tables previous = std::exchange(*tables, {});  // what the layout held before
    if (qsizetype(previous.heights.size()) >= manyBlocks)
        releaseOffThread(std::move(previous));
}

void TextView::replaceAll(const TextBuffer& text, TextViewLayout::Tables* tables)
{
    // A composition in progress belongs to the old text; resetting the input method drops it.
    if (!m_preedit.isEmpty())
        QGuiApplication::inputMethod()->reset();
    const qsizetype removed = m_text.size();
    // The old text is kept for the accessibility event only while a listener is active and it is
    // at most 1,048,576 code units long; otherwise changed reports a caret move alone.
    const QString removedText = QAccessible::isActive() && removed <= accessibleChangeLimit ? m_text.toString() : QString();
    const qsizetype oldCaret = m_caret;
    const qsizetype oldAnchor = m_anchor;
    // A paste still being prepared would have been replaced by this text anyway.
    m_pendingPaste.reset();
    m_pasteWork->cancel();
    // The old text goes to a worker when it spans many blocks; the view keeps only the new one.
    releaseIfLarge(std::exchange(m_text, text));
    // Every text change bumps the revision; a drag compares it afterwards to learn whether the
    // text changed while it ran.
    ++m_revision;
    // Undo steps hold positions in the old text, so a whole new text clears both lists.
    const bool hadHistory = !m_undo.empty() || !m_redo.empty();
    if (hadHistory) {
        // Steps of the history may hold the only copy of megabytes that were pasted over.
        releaseOffThread(std::exchange(m_undo, {}));
        releaseOffThread(std::exchange(m_redo, {}));
    }
    m_mergeTyping = false;
    // Caret, selection, scroll and the remembered column all go back to the start.
    m_caret = m_anchor = 0;
    m_desiredX = -1;
    m_topPosition = 0;
    m_topOffset = 0;
    // takeTables adopts against m_text, so the new text must be in place and known to the layout
    // first.
    m_layout->textChanged(m_text);
    takeTables(tables);
    // Listeners hear that undo and redo are gone only if there was history to lose.
    if (hadHistory) {
        emit undoAvailable(false);
        emit redoAvailable(false);
    }
    // Reported as the whole old text removed and the whole new one added at 0.
    changed(0, removed, text.size(), removedText);
    // Passing false skips ensureVisible, so the view stays at the top it was just reset to.
    caretMoved(oldCaret, oldAnchor, false);
}

void TextView::insertText(const QString& text)
{
    // Settling first makes this insert land after a pending paste, at the selection the paste
    // left.
    settlePaste();
    edit(selectionStart(), selectionEnd() - selectionStart(), text, EditKind::other);
}

// Static and working on its own copy of the text, so the paste worker can run it on a snapshot: it
// cuts the inserted string into blocks, slices out what it replaces for the undo step and prepares
// layout tables for the result.
TextView::PreparedEdit TextView::prepareEdit(TextBuffer text, qsizetype from, qsizetype length, const QString& inserted)
{
    PreparedEdit prepared;
    prepared.inserted = TextBuffer(inserted);
    prepared.removed = text.slice(from, from + length);
    text.replace(from, length, prepared.inserted);
    prepared.text.tables = TextViewLayout::prepare(text);
    prepared.text.text = std::move(text);
    return prepared;
}

// Applies a paste still waiting for its worker at once, on the UI thread, so whatever follows sees
// the pasted text; the worker's run is cancelled.
void TextView::settlePaste()
{
    if (!m_pendingPaste)
        return;
    // Clearing the pending paste before editing means takePaste, should a result still arrive,
    // finds nothing pending and drops it.
    const PendingPaste paste = *std::exchange(m_pendingPaste, std::nullopt);
    m_pasteWork->cancel();
    edit(paste.from, paste.length, paste.text, EditKind::other);
}

void TextView::takePaste(PreparedEdit prepared)
{
    // A paste already settled or overwritten by replaceAll leaves nothing pending, and the
    // worker's result is dropped.
    if (!m_pendingPaste)
        return;
    const PendingPaste paste = *std::exchange(m_pendingPaste, std::nullopt);
    // edit takes the removed slice for the undo step, and the whole new text with its tables, from
    // `prepared` instead of computing them here.
    edit(paste.from, paste.length, paste.text, EditKind::other, false, &prepared);
    releaseIfLarge(std::move(prepared.inserted));  // its own row of blocks when pasted into a text
}

// The path for every change that enters the history: clamps the range, records or merges an undo
// step, clears redo, then applies the change.
void TextView::edit(qsizetype from, qsizetype length, const QString& text, EditKind kind, bool joinsPrevious,
                    PreparedEdit* prepared)
{
    // Out-of-range input is clamped: from 12 with length 10 on a 15-unit text becomes from 12,
    // length 3.
    from = std::clamp<qsizetype>(from, 0, m_text.size());
    length = std::clamp<qsizetype>(length, 0, m_text.size() - from);
    // Replacing nothing with nothing changes nothing and leaves the history alone.
    if (length == 0 && text.isEmpty())
        return;
    // Only typing is looked through: a paste is a step of its own whatever it holds.
    const bool lineBreak = kind == EditKind::typing
                           && std::any_of(text.cbegin(), text.cend(), [](QChar c) { return TextBuffer::isBreakCharacter(c.unicode()); });
    // Merging goes only onto the last step, only while m_mergeTyping holds (caret moves, focus
    // loss, undo, redo and other edits end it), and never when the caller asks to join the
    // previous step.
    Edit* last = m_undo.empty() || !m_mergeTyping || joinsPrevious ? nullptr : &m_undo.back();
    // Typing and deleting run together into one step of the history, as in other editors, until the
    // caret moves elsewhere or a line break is typed.
    if (last && kind == EditKind::typing && length == 0 && !lineBreak && last->kind == EditKind::typing
        && last->position + last->insertedLength == from) {
        // Typing continues the last step when it inserts where that step's insertion ended: after
        // typing "ab" at 5 the step covers 5 to 7, and "c" at 7 extends it to 5 to 8.
        last->insertedLength += text.size();
    } else if (last && kind == EditKind::deleteBackward && text.isEmpty() && last->kind == kind
               && last->insertedLength == 0 && last->position == from + length) {
        // Backspacing just before the step puts the new removal in front of what it already holds
        // and moves the step back: deleting "d" at 7 and then "c" at 6 leaves one step at 6
        // holding "cd".
        TextBuffer removed = m_text.slice(from, from + length);
        removed.replace(removed.size(), 0, last->removed);
        last->removed = std::move(removed);
        last->position = from;
    } else if (last && kind == EditKind::deleteForward && text.isEmpty() && last->kind == kind
               && last->insertedLength == 0 && last->position == from) {
        // Forward deletes keep removing at the same position, so the step's removed text grows at
        // its end.
        last->removed.replace(last->removed.size(), 0, m_text.slice(from, from + length));
    } else {
        Edit step;
        step.position = from;
        // A prepared paste has already sliced out the removed text on its worker.
        step.removed = prepared ? std::move(prepared->removed) : m_text.slice(from, from + length);
        step.insertedLength = text.size();
        step.caretBefore = m_caret;
        step.anchorBefore = m_anchor;
        step.kind = kind;
        // A joining step is undone and redone together with the one before it, as the insert and
        // delete of a drag within the view are.
        step.joinsPrevious = joinsPrevious;
        m_undo.push_back(std::move(step));
    }
    const bool redoWasAvailable = !m_redo.empty();
    // Any new edit ends the redo branch.
    m_redo.clear();
    // Only typing and single-unit deletes may merge with what follows, and a typed line break
    // closes the step.
    m_mergeTyping = kind != EditKind::other && !lineBreak;
    // Caret and anchor both land after the inserted text, collapsing any selection.
    if (prepared)
        apply(from, length, prepared->inserted, from + text.size(), from + text.size(), &prepared->text);
    else
        apply(from, length, TextBuffer(text), from + text.size(), from + text.size());
    // undoAvailable(true) is sent only when the history goes from empty to one step.
    if (m_undo.size() == 1)
        emit undoAvailable(true);
    if (redoWasAvailable)
        emit redoAvailable(false);
}

// Changes the text and everything that depends on it without touching the history; edit, undo and
// redo all come through here. When `whole` is given it is the complete new text with prepared
// tables and replaces m_text outright, and from, length and text then only describe the change for
// the top row and the events.
void TextView::apply(qsizetype from, qsizetype length, const TextBuffer& text, qsizetype caret, qsizetype anchor,
                     Prepared* whole)
{
    const qsizetype oldCaret = m_caret;
    const qsizetype oldAnchor = m_anchor;
    // Captured before the text changes, and only for changes small enough to be reported in full;
    // see changed.
    const QString removedText = QAccessible::isActive() && length <= accessibleChangeLimit ? m_text.mid(from, length) : QString();
    if (whole)
        releaseIfLarge(std::exchange(m_text, std::move(whole->text)));
    else
        m_text.replace(from, length, text);
    ++m_revision;
    m_layout->textChanged(m_text);
    if (whole)
        takeTables(whole->tables.get());
    // The row at the top stays at the top unless the edit swallowed it.
    if (m_topPosition > from)
        m_topPosition = m_topPosition >= from + length ? m_topPosition + text.size() - length : from;
    // Caret and anchor are clamped into the new text. The top row above moves by the change's net
    // length when it lay past the change, from 100 to 103 when 2 units at 10 become 5, and back to
    // `from` when the change took it in.
    m_caret = std::clamp<qsizetype>(caret, 0, m_text.size());
    m_anchor = std::clamp<qsizetype>(anchor, 0, m_text.size());
    // Any change forgets the column kept for Up and Down.
    m_desiredX = -1;
    changed(from, length, text.size(), removedText);
    // With the default argument caretMoved scrolls the caret into view.
    caretMoved(oldCaret, oldAnchor);
}

void TextView::changed(qsizetype from, qsizetype removed, qsizetype added, const QString& removedText)
{
    // Every change restarts background indexing of line starts, then pulls the scroll back if the
    // end of the text now shows above the bottom.
    scheduleIndexing();
    clampScroll();
    updateScrollBar();
    viewport()->update();
    if (QAccessible::isActive()) {
        // Past 1,048,576 code units on either side only the caret move is reported; a change that
        // both removes and adds is a single update event, with the removed text taken by the
        // caller before the change.
        if (removed > accessibleChangeLimit || added > accessibleChangeLimit) {
            QAccessibleTextCursorEvent event(this, int(m_caret));
            QAccessible::updateAccessibility(&event);
        } else if (removed > 0 && added > 0) {
            QAccessibleTextUpdateEvent event(this, int(from), removedText, m_text.mid(from, added));
            QAccessible::updateAccessibility(&event);
        } else if (added > 0) {
            QAccessibleTextInsertEvent event(this, int(from), m_text.mid(from, added));
            QAccessible::updateAccessibility(&event);
        } else if (removed > 0) {
            QAccessibleTextRemoveEvent event(this, int(from), removedText);
            QAccessible::updateAccessibility(&event);
        }
    }
    emit contentsChanged(from, removed, added);
    emit textChanged();
}

// Pops steps until one that does not join the step before it, so the delete of a drag within the
// view is undone together with its insert.
void TextView::undo()
{
    settlePaste();
    if (m_undo.empty())
        return;
    bool more = true;
    while (more && !m_undo.empty()) {
        Edit step = std::move(m_undo.back());
        m_undo.pop_back();
        more = step.joinsPrevious;
        // The text the step inserted is kept before undoing so redo can put it back; an undo step
        // holds only its length.
        step.inserted = m_text.slice(step.position, step.position + step.insertedLength);
        // Undoing replaces the inserted stretch with what was removed and puts caret and anchor
        // back where they were before the edit.
        apply(step.position, step.insertedLength, step.removed, step.caretBefore, step.anchorBefore);
        m_redo.push_back(std::move(step));
    }
    m_mergeTyping = false;
    if (m_undo.empty())
        emit undoAvailable(false);
    // Reached only after at least one step was undone, so redo is always announced here.
    if (m_redo.size() >= 1)
        emit redoAvailable(true);
}

void TextView::redo()
{
    settlePaste();
    if (m_redo.empty())
        return;
    // Redoes the first step, then any following steps that join it, reversing undo's order: the
    // drag's insert first, then its joining delete.
    do {
        Edit step = std::move(m_redo.back());
        m_redo.pop_back();
        const qsizetype end = step.position + step.inserted.size();
        // The caret goes to the end of the redone insertion, with no selection.
        apply(step.position, step.removed.size(), step.inserted, end, end);
        // The inserted text is dropped once applied, as undo steps keep only its length.
        step.inserted = TextBuffer();
        m_undo.push_back(std::move(step));
    } while (!m_redo.empty() && m_redo.back().joinsPrevious);
    m_mergeTyping = false;
    emit undoAvailable(true);
    if (m_redo.empty())
        emit redoAvailable(false);
}

void TextView::cut()
{
    settlePaste();
    // A read-only view or an empty selection cuts nothing, not even to the clipboard.
    if (m_readOnly || !hasSelection())
        return;
    // copy runs before the edit so it slices the selection while it still exists.
    copy();
    edit(selectionStart(), selectionEnd() - selectionStart(), QString(), EditKind::other);
}

void TextView::copy()
{
    // The clipboard is handed a function over a slice of the buffer rather than a string; the
    // captured slice keeps the selected text as it was even if the view is edited afterwards.
    if (hasSelection())
        ToolServices::of(this).clipboard().setStringOnDemand(
            [text = m_text.slice(selectionStart(), selectionEnd())] { return text.toString(); });
}

void TextView::paste()
{
    if (m_readOnly)
        return;
    const QString text = ToolServices::of(this).clipboard().string();
    // Below pastedOffThreadFrom a paste is an ordinary insert on the UI thread; an empty clipboard
    // does nothing.
    if (text.size() < pastedOffThreadFrom) {
        if (!text.isEmpty())
            insertText(text);
        return;
    }
    // Cutting megabytes into blocks, and the text pasted over out of them, would hold the UI thread for a
    // good part of a second: a worker works the whole edit out from a snapshot, and the view takes it
    // over in one step when it is ready.
    settlePaste();
    const qsizetype from = selectionStart();
    const qsizetype length = selectionEnd() - from;
    // The range is fixed now; until the worker finishes, the paste stays pending, and anything
    // that settles it applies it at once.
    m_pendingPaste = PendingPaste{from, length, text};
    // The worker gets a copy of the text as it stands and works out the edited text, its tables
    // and the replaced slice; the result comes back through takePaste.
    m_pasteWork->run([before = m_text, from, length, text](const LatestTask::CancelCheck&) {
        return prepareEdit(before, from, length, text);
    }, [this](PreparedEdit prepared) { takePaste(std::move(prepared)); });
}

void TextView::insertTyped(const QString& text)
{
    // The typing kind lets consecutive characters merge into one undo step.
    edit(selectionStart(), selectionEnd() - selectionStart(), text, EditKind::typing);
}

void TextView::deleteBackward(bool word)
{
    // With a selection, Backspace removes it as an ordinary step that never merges.
    if (hasSelection()) {
        edit(selectionStart(), selectionEnd() - selectionStart(), QString(), EditKind::other);
        return;
    }
    if (m_caret == 0)
        return;
    // A word delete goes back to the previous word stop; otherwise a line break goes whole (two
    // units for "\r\n"), a surrogate pair goes as one character, and anything else one code unit.
    qsizetype from = m_caret - 1;
    if (word) {
        from = previousWord(m_caret);
    } else if (const int breakLength = m_text.breakLengthBefore(m_caret)) {
        from = m_caret - breakLength;
    } else if (m_text.at(from).isLowSurrogate() && m_text.at(from - 1).isHighSurrogate()) {
        --from;  // one character at a time, as Qt's editors do, so a combining mark goes on its own
    }
    // Word deletes never merge; single deletes do, through EditKind::deleteBackward.
    edit(from, m_caret - from, QString(), word ? EditKind::other : EditKind::deleteBackward);
}

void TextView::deleteForward(bool word)
{
    if (hasSelection()) {
        edit(selectionStart(), selectionEnd() - selectionStart(), QString(), EditKind::other);
        return;
    }
    if (m_caret >= m_text.size())
        return;
    // Delete goes forward by grapheme cluster, while Backspace goes by code unit or pair.
    const qsizetype to = word ? nextWord(m_caret) : nextGrapheme(m_caret);
    edit(m_caret, to - m_caret, QString(), word ? EditKind::other : EditKind::deleteForward);
}

// ---- Caret and selection ---------------------------------------------------------------------------

qsizetype TextView::normalized(qsizetype position) const
{
    // Moves a position off the middle of a "\r\n" pair or a surrogate pair to the unit before it:
    // position 4 in "abc\r\nd" becomes 3.
    position = std::clamp<qsizetype>(position, 0, m_text.size());
    if (position > 0 && position < m_text.size()) {
        const QChar before = m_text.at(position - 1);
        const QChar after = m_text.at(position);
        if ((before == u'\r' && after == u'\n') || (before.isHighSurrogate() && after.isLowSurrogate()))
            --position;
    }
    return position;
}

void TextView::setCaretPosition(qsizetype position, bool keepAnchor)
{
    settlePaste();
    const qsizetype oldCaret = m_caret;
    const qsizetype oldAnchor = m_anchor;
    m_caret = normalized(position);
    // Without keepAnchor the selection collapses; with it the selection extends from the old
    // anchor.
    if (!keepAnchor)
        m_anchor = m_caret;
    m_desiredX = -1;
    // Any caret move ends typing merges, so text typed after clicking elsewhere is a new undo
    // step.
    m_mergeTyping = false;
    caretMoved(oldCaret, oldAnchor);
}

void TextView::setSelection(qsizetype anchor, qsizetype caret)
{
    settlePaste();
    const qsizetype oldCaret = m_caret;
    const qsizetype oldAnchor = m_anchor;
    m_anchor = normalized(anchor);
    m_caret = normalized(caret);
    m_desiredX = -1;
    m_mergeTyping = false;
    caretMoved(oldCaret, oldAnchor);
}

void TextView::selectAll()
{
    settlePaste();
    const qsizetype oldCaret = m_caret;
    const qsizetype oldAnchor = m_anchor;
    m_anchor = 0;
    m_caret = m_text.size();
    m_mergeTyping = false;
    // Passing false keeps the view where it is instead of scrolling to the end.
    caretMoved(oldCaret, oldAnchor, false);
    offerSelection();
}

void TextView::offerSelection()
{
    // The X11 primary selection: what is selected can be pasted elsewhere with the middle button.
    if (hasSelection() && QGuiApplication::clipboard()->supportsSelection())
        QGuiApplication::clipboard()->setMimeData(onDemandMimeData(m_text.slice(selectionStart(), selectionEnd())),
                                                  QClipboard::Selection);
}

void TextView::caretMoved(qsizetype oldCaret, qsizetype oldAnchor, bool scroll)
{
    // replaceAll and selectAll pass false to keep the view in place.
    if (scroll)
        ensureVisible(m_caret);
    // Restarting the blink keeps the caret visible while it moves.
    restartBlink();
    viewport()->update();
    if (hasFocus())
        updateMicroFocus();
    // The selection counts as moved when there was or is one and its span differs: a caret going
    // from 3 to 5 with none on either side is no selection change, while 2..6 becoming 2..7 is.
    const bool selectionMoved = (oldCaret != oldAnchor || hasSelection())
                                && (std::min(oldCaret, oldAnchor) != selectionStart() || std::max(oldCaret, oldAnchor) != selectionEnd());
    if (QAccessible::isActive()) {
        if (selectionMoved) {
            QAccessibleTextSelectionEvent event(this, int(selectionStart()), int(selectionEnd()));
            event.setCursorPosition(int(m_caret));
            QAccessible::updateAccessibility(&event);
        }
        if (oldCaret != m_caret) {
            QAccessibleTextCursorEvent event(this, int(m_caret));
            QAccessible::updateAccessibility(&event);
        }
    }
    if (oldCaret != m_caret)
        emit caretPositionChanged(m_caret);
    if (selectionMoved)
        emit selectionChanged();
}

qsizetype TextView::nextGrapheme(qsizetype position) const
{
    if (position >= m_text.size())
        return m_text.size();
    // A line break is one step, two units for "\r\n".
    if (const int breakLength = m_text.breakLengthAt(position))
        return position + breakLength;
    // Graphemes are found in a 64-unit window after the position, which keeps the work small on a
    // long line; a cluster longer than the window is cut at its edge.
    const QString window = m_text.mid(position, 64);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, window);
    const qsizetype next = graphemes.toNextBoundary();
    // With no boundary found the caret still moves one unit, so it never sticks.
    return position + (next > 0 ? next : 1);
}

qsizetype TextView::previousGrapheme(qsizetype position) const
{
    if (position <= 0)
        return 0;
    if (const int breakLength = m_text.breakLengthBefore(position))
        return position - breakLength;
    // The window ends at the position and reaches up to 64 units back.
    const qsizetype start = std::max<qsizetype>(0, position - 64);
    const QString window = m_text.mid(start, position - start);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, window);
    graphemes.toEnd();
    const qsizetype previous = graphemes.toPreviousBoundary();
    // A boundary at the window's own start is trusted only when that start is the text's start;
    // otherwise the cluster may begin further back, and the move falls back to one unit.
    return previous > 0 || start == 0 ? start + std::max<qsizetype>(0, previous) : position - 1;
}

qsizetype TextView::nextWord(qsizetype position) const
{
    if (position >= m_text.size())
        return m_text.size();
    // At a line break the move takes the break itself and stops after it.
    if (const int breakLength = m_text.breakLengthAt(position))
        return position + breakLength;
    const QString window = m_text.mid(position, wordScanLimit);
    qsizetype i = 0;
    const auto endOfLine = [&](qsizetype at) { return at >= window.size() || TextBuffer::isBreakCharacter(window[at].unicode()); };
    // A run of separators is a word of its own, otherwise the run of ordinary characters up to a
    // space or separator is, and the spaces after either are taken too: from the start of "foo.bar
    // baz", moves stop at 3, 4 and 8.
    if (isWordSeparator(window[0])) {
        while (!endOfLine(i) && isWordSeparator(window[i]))
            ++i;
    } else {
        while (!endOfLine(i) && !isSpace(window[i]) && !isWordSeparator(window[i]))
            ++i;
    }
    while (!endOfLine(i) && isSpace(window[i]))
        ++i;
    // At least one unit, so a move never stays put.
    return position + std::max<qsizetype>(i, 1);
}

qsizetype TextView::previousWord(qsizetype position) const
{
    if (position <= 0)
        return 0;
    if (const int breakLength = m_text.breakLengthBefore(position))
        return position - breakLength;
    const qsizetype start = std::max<qsizetype>(0, position - wordScanLimit);
    const QString window = m_text.mid(start, position - start);
    qsizetype i = window.size();
    const auto startOfLine = [&](qsizetype at) { return at <= 0 || TextBuffer::isBreakCharacter(window[at - 1].unicode()); };
    // Mirrors nextWord: spaces before the position are skipped first, then one run of separators
    // or of word characters; from the end of "foo.bar baz" (11), moves stop at 8, 4, 3 and 0.
    while (!startOfLine(i) && isSpace(window[i - 1]))
        --i;
    if (!startOfLine(i) && isWordSeparator(window[i - 1])) {
        while (!startOfLine(i) && isWordSeparator(window[i - 1]))
            --i;
    } else {
        while (!startOfLine(i) && !isSpace(window[i - 1]) && !isWordSeparator(window[i - 1]))
            --i;
    }
    // Taking the minimum with size - 1 puts the result at least one unit before the position, so a
    // move always gets somewhere; normalized then steps off a split pair.
    return normalized(start + std::min<qsizetype>(i, window.size() - 1));
}

std::pair<qsizetype, qsizetype> TextView::wordAt(qsizetype position) const
{
    // The window reaches half of wordScanLimit on each side of the position, so a double click on
    // a huge line reads only its surroundings.
    const qsizetype start = std::max<qsizetype>(0, position - wordScanLimit / 2);
    const QString window = m_text.mid(start, wordScanLimit);
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, window);
    words.setPosition(position - start);
    qsizetype from = position - start;
    qsizetype to = from;
    // Unless the position already starts a word, the start goes back to the previous boundary; the
    // word then runs to the next boundary after it.
    if (!words.isAtBoundary() || !(words.boundaryReasons() & QTextBoundaryFinder::StartOfItem))
        from = std::max<qsizetype>(0, words.toPreviousBoundary());
    words.setPosition(from);
    to = words.toNextBoundary();
    // With no boundary ahead, the word runs to the window's end.
    if (to < 0)
        to = window.size();
    // A click on a line break selects nothing rather than the break.
    if (to > from && TextBuffer::isBreakCharacter(window[from].unicode()))
        to = from;
    return {start + from, start + to};
}

std::pair<qsizetype, qsizetype> TextView::lineAt(qsizetype position) const
{
    // The logical line, bounded by the buffer's line breaks rather than the wrapped row, for
    // triple clicks.
    return {m_text.lineStart(position), m_text.lineEnd(position)};
}

void TextView::move(Move move, bool keepAnchor)
{
    const qsizetype oldCaret = m_caret;
    const qsizetype oldAnchor = m_anchor;
    const qreal desiredX = m_desiredX;
    qsizetype target;
    // With a selection and no Shift, Left and Right go to its edge.
    if (!keepAnchor && hasSelection() && (move == Move::left || move == Move::right))
        target = move == Move::left ? selectionStart() : selectionEnd();
    else
        target = moved(m_caret, move);
    m_caret = target;
    if (!keepAnchor)
        m_anchor = m_caret;
    // desiredX was read before moved(), which may set m_desiredX: a column already in use wins, so
    // a run of vertical moves keeps one column through short rows, while any other move forgets
    // it.
    if (move != Move::up && move != Move::down && move != Move::pageUp && move != Move::pageDown)
        m_desiredX = -1;
    else if (desiredX >= 0)
        m_desiredX = desiredX;
    m_mergeTyping = false;
    caretMoved(oldCaret, oldAnchor);
    // Shift-moves also offer the new selection for middle-button pasting.
    if (keepAnchor)
        offerSelection();
}

qsizetype TextView::moved(qsizetype position, Move move)
{
    switch (move) {
    case Move::left: return previousGrapheme(position);
    case Move::right: return nextGrapheme(position);
    case Move::wordLeft: return previousWord(position);
    case Move::wordRight: return nextWord(position);
    case Move::start: return 0;
    case Move::end: return m_text.size();
    default: break;
    }
    if (move == Move::pageUp || move == Move::pageDown) {
        const QRectF caret = caretRect();
        // A page is the viewport height less one row, so one row stays in sight across the jump:
        // 380 pixels for a 400-pixel view with 20-pixel rows, and at least one row in a tiny view.
        const qreal page = std::max<qreal>(m_layout->rowHeight(), viewport()->height() - m_layout->rowHeight());
        const qreal before = m_topOffset;
        const qsizetype top = m_topPosition;
        scrollBy(move == Move::pageUp ? -page : page);
        // When the scroll could not move, the page move goes all the way to the start or the end.
        if (top == m_topPosition && before == m_topOffset)
            return move == Move::pageUp ? 0 : m_text.size();
        if (m_desiredX < 0)
            m_desiredX = caret.left() - m_margin;
        // Picks the position at the remembered column and at the caret's former height in the
        // view, clamped into the viewport.
        return positionAt(QPointF(m_desiredX + m_margin, std::clamp<qreal>(caret.center().y(), 0, viewport()->height() - 1)));
    }
    // Rows: Home and End, Up and Down go by what is on screen.
    const Spot spot = spotOf(*m_layout, m_text, position);
    const qsizetype block = spot.block;
    const qsizetype blockStart = spot.blockStart;
    const BlockLayout* layout = spot.layout;
    const LaidOutLine* line = spot.line;
    int lineIndex = 0;
    // The line's index in its block, needed to step to the neighbouring line.
    while (layout->lines[lineIndex].get() != line)
        ++lineIndex;
    const QTextLine row = spot.row;
    const int layoutPosition = spot.layoutPosition;
    // Maps a layout position in a line back to a text position and off any split pair.
    const auto at = [&](const LaidOutLine* inLine, qsizetype inBlockStart, int layoutPosition) {
        return normalized(inBlockStart + inLine->start + inLine->fromLayout(layoutPosition));
    };
    if (move == Move::rowStart)
        return at(line, blockStart, row.textStart());
    if (move == Move::rowEnd) {
        int end = row.textStart() + row.textLength();
        // A wrapped row ends before the space it broke at, so the caret stays on the row.
        if (row.lineNumber() < line->layout->lineCount() - 1 && end > row.textStart()
            && line->layout->text().at(end - 1).isSpace())
            --end;
        return at(line, blockStart, end);
    }
    if (m_desiredX < 0)
        m_desiredX = row.cursorToX(layoutPosition);
    const qreal x = m_desiredX;
    if (move == Move::up) {
        // Up tries the row above in the same laid-out line, then the last row of the previous line
        // in the block, then the last row of the previous block; from the first row of the text it
        // goes to 0.
        if (row.lineNumber() > 0) {
            const QTextLine above = line->layout->lineAt(row.lineNumber() - 1);
            return at(line, blockStart, above.xToCursor(x));
        }
        if (lineIndex > 0) {
            const LaidOutLine* previous = layout->lines[lineIndex - 1].get();
            const QTextLine above = previous->layout->lineAt(previous->layout->lineCount() - 1);
            return at(previous, blockStart, above.xToCursor(x));
        }
        if (block <= 0)
            return 0;
        const BlockLayout& before = m_layout->block(m_text, block - 1);
        const LaidOutLine* previous = before.lines.back().get();
        const QTextLine above = previous->layout->lineAt(previous->layout->lineCount() - 1);
        return at(previous, m_text.blockStart(block - 1), above.xToCursor(x));
    }
    // Down.
    if (row.lineNumber() < line->layout->lineCount() - 1) {
        // Down mirrors Up: first the next row in the same laid-out line, at the same column.
        const QTextLine below = line->layout->lineAt(row.lineNumber() + 1);
        return at(line, blockStart, below.xToCursor(x));
    }
    if (lineIndex + 1 < int(layout->lines.size())) {
        const LaidOutLine* next = layout->lines[lineIndex + 1].get();
        return at(next, blockStart, next->layout->lineAt(0).xToCursor(x));
    }
    // From the last row of the last block, or in an empty text, Down goes to the end.
    if (block < 0 || block + 1 >= m_text.blockCount())
        return m_text.size();
    const BlockLayout& after = m_layout->block(m_text, block + 1);
    const LaidOutLine* next = after.lines.front().get();
    return at(next, m_text.blockStart(block + 1), next->layout->lineAt(0).xToCursor(x));
}

// ---- Geometry --------------------------------------------------------------------------------------

QRectF TextView::caretRect() const { return characterRect(m_caret); }

QRectF TextView::characterRect(qsizetype position) const
{
    position = std::clamp<qsizetype>(position, 0, m_text.size());
    const Spot top = spotOf(*m_layout, m_text, m_topPosition);
    const qsizetype topBlock = top.block;
    // The top block's top edge in viewport coordinates: with margin 4, the top row 30 pixels into
    // its block and an offset of 5, the block starts at 4 - 35 = -31.
    const qreal topBlockY = m_margin - (top.line->top + top.row.y() + m_topOffset);
    // Read everything off the laid-out line before laying out others, which may push it out.
    const Spot spot = spotOf(*m_layout, m_text, position);
    int layoutPosition = spot.layoutPosition;
    // Within a composition the caret sits at the input method's cursor inside the preedit, which
    // the layout holds at the caret.
    if (position == m_caret && !m_preedit.isEmpty())
        layoutPosition += m_preeditCursor;
    const qreal x = m_margin + spot.row.cursorToX(layoutPosition);
    qreal width = 1;
    // The width of the character at the position, at least one pixel; at a row's end or the text's
    // end the rect is one pixel wide.
    if (position < m_text.size() && layoutPosition < spot.row.textStart() + spot.row.textLength())
        width = std::max<qreal>(1, spot.row.cursorToX(layoutPosition + 1) - spot.row.cursorToX(layoutPosition));
    const qreal inBlock = spot.line->top + spot.row.y();
    const qreal height = spot.row.height();
    // blockTop walks from the top block, laying out near blocks and estimating far ones.
    const qreal y = blockTop(*m_layout, m_text, topBlock, topBlockY, spot.block) + inBlock;
    return QRectF(x, y, width, height);
}

std::pair<qsizetype, qsizetype> TextView::rowAt(qsizetype position) const
{
    const Spot spot = spotOf(*m_layout, m_text, std::clamp<qsizetype>(position, 0, m_text.size()));
    const qsizetype base = spot.blockStart + spot.line->start;
    const qsizetype start = base + spot.line->fromLayout(spot.row.textStart());
    qsizetype end = base + spot.line->fromLayout(spot.row.textStart() + spot.row.textLength());
    // The last row of a laid-out line takes in its line break, so the range covers the break too.
    if (spot.row.lineNumber() == spot.line->layout->lineCount() - 1)
        end += spot.line->breakLength;
    return {start, end};
}

qsizetype TextView::positionAt(QPointF point) const
{
    // An empty text has only position 0.
    if (m_text.isEmpty())
        return 0;
    const Spot top = spotOf(*m_layout, m_text, m_topPosition);
    qsizetype block = top.block;
    qreal y = m_margin - (top.line->top + top.row.y() + m_topOffset);
    // Walks from the top block up or down, laying out each block it passes, until the point's
    // height falls within one; a point below the text lands in the last block.
    while (point.y() < y && block > 0) {
        --block;
        y -= m_layout->block(m_text, block).height;
    }
    while (block + 1 < m_text.blockCount() && point.y() >= y + m_layout->block(m_text, block).height) {
        y += m_layout->block(m_text, block).height;
        ++block;
    }
    const BlockLayout& layout = m_layout->block(m_text, block);
    const qsizetype blockStart = m_text.blockStart(block);
    // A point above the first block, in the top margin, maps to its start.
    if (point.y() < y)
        return blockStart;
    const auto [line, row] = rowAtHeight(layout, point.y() - y);
    // x is taken relative to the margin, and QTextLine::xToCursor resolves points past a row's
    // ends to its nearest position.
    return normalized(blockStart + line->start + line->fromLayout(row.xToCursor(point.x() - m_margin)));
}

void TextView::ensureVisible(qsizetype position)
{
    const int height = viewport()->height();
    // Before the view has a height there is nothing to scroll into.
    if (height <= 0)
        return;
    const Spot top = spotOf(*m_layout, m_text, m_topPosition);
    const qsizetype topBlock = top.block;
    const qreal topBlockY = m_margin - (top.line->top + top.row.y() + m_topOffset);
    const Spot spot = spotOf(*m_layout, m_text, std::clamp<qsizetype>(position, 0, m_text.size()));
    // The first and the last row of the text come into view with the margin beside them.
    const bool firstRow = spot.block <= 0 && spot.line == spot.layout->lines.front().get() && spot.row.lineNumber() == 0;
    const bool lastRow = spot.block == m_text.blockCount() - 1 && spot.line == spot.layout->lines.back().get()
                         && spot.row.lineNumber() == spot.line->layout->lineCount() - 1;
    // The last row comes in with the bottom margin below it, the first row with the top margin
    // above it.
    const qreal below = lastRow ? m_margin : 0;
    const qreal rowHeight = spot.row.height();
    const qreal inBlock = spot.line->top + spot.row.y();
    const qsizetype rowStart = spot.blockStart + spot.line->start + spot.line->fromLayout(spot.row.textStart());
    constexpr qsizetype near = 8;
    // Near the top block the row's exact place is known: scroll just enough to bring it inside,
    // from above or from below.
    if (std::abs(spot.block - topBlock) <= near) {
        const qreal y = blockTop(*m_layout, m_text, topBlock, topBlockY, spot.block) + inBlock;
        if (y < 0)
            scrollBy(y - (firstRow ? m_margin : 0));
        else if (y + rowHeight + below > height)
            scrollBy(y + rowHeight + below - height);
        return;
    }
    // Far off: jump there, with the row at the top when going up and at the bottom when going down.
    m_topPosition = rowStart;
    m_topOffset = 0;
    if (spot.block > topBlock)
        scrollBy(-(height - rowHeight - m_margin - below));
    else
        scrollBy(0);
}

// ---- Scrolling -------------------------------------------------------------------------------------

void TextView::scrollBy(qreal dy)
{
    // y is measured from the top of the current top block plus the wanted change, then walked into
    // the block that contains it.
    const Spot top = spotOf(*m_layout, m_text, m_topPosition);
    qsizetype block = top.block;
    qreal y = top.line->top + top.row.y() + m_topOffset + dy;  // from the top of `block`
    const qsizetype last = std::max<qsizetype>(0, m_text.blockCount() - 1);
    while (y < 0 && block > 0) {
        --block;
        y += m_layout->block(m_text, block).height;
    }
    if (y < 0)
        y = 0;  // above the first row there is only the margin
    // Never walks past the last block; clampScroll then pulls back if the end of the text would
    // show above the bottom.
    while (block >= 0 && block < last && y >= m_layout->block(m_text, block).height) {
        y -= m_layout->block(m_text, block).height;
        ++block;
    }
    // setTop turns the block and height into a top position and offset.
    setTop(block, y);
    clampScroll();
    updateScrollBar();
    viewport()->update();
}

void TextView::clampScroll()
{
    const qreal height = viewport()->height();
    if (height <= 0)
        return;
    const Spot top = spotOf(*m_layout, m_text, m_topPosition);
    const qreal topRowY = top.line->top + top.row.y();
    // How far the text reaches below the top of the view, counting only as far as the view needs.
    qreal below = -(topRowY + m_topOffset) + m_margin;
    qsizetype block = top.block;
    const qsizetype count = m_text.blockCount();
    // below starts at the top block's top edge in viewport coordinates and gains block heights
    // until the text's bottom plus the margin reaches the view's bottom or the blocks run out.
    do {
        below += m_layout->block(m_text, block).height;
        ++block;
    } while (below + m_margin < height && block < count);
    if (below + m_margin >= height)
        return;
    // The end of the text shows above the bottom: scroll back, no further than the start.
    const qreal back = height - (below + m_margin);
    qsizetype topBlock = top.block;
    qreal y = topRowY + m_topOffset - back;
    while (y < 0 && topBlock > 0) {
        --topBlock;
        y += m_layout->block(m_text, topBlock).height;
    }
    // Scrolling back past the start pins the view to the very top.
    if (y <= 0) {
        m_topPosition = 0;
        m_topOffset = 0;
        return;
    }
    setTop(topBlock, y);
}

void TextView::setTop(qsizetype block, qreal y)
{
    const BlockLayout& layout = m_layout->block(m_text, block);
    const auto [line, row] = rowAtHeight(layout, y);
    // The top is kept as a text position, which apply shifts with edits, plus the offset inside
    // that row.
    m_topPosition = (block < 0 ? 0 : m_text.blockStart(block)) + line->start + line->fromLayout(row.textStart());
    m_topOffset = y - (line->top + row.y());
}

void TextView::updateScrollBar()
{
    QScrollBar* bar = verticalScrollBar();
    const qreal height = viewport()->height();
    // The bar spans the estimated total height with both margins; its value is the estimated
    // height of the blocks above plus the exact place inside the top block.
    const qreal total = m_layout->totalHeight(m_text) + 2 * m_margin;
    const Spot top = spotOf(*m_layout, m_text, m_topPosition);
    const qreal value = (top.block < 0 ? 0 : m_layout->heightBefore(m_text, top.block)) + top.line->top + top.row.y() + m_topOffset;
    const int maximum = std::max(0, int(std::ceil(total - height)));
    // Setting the range and value calls scrollContentsBy, and the flag makes it ignore what is set
    // here.
    m_syncingScrollBar = true;
    bar->setRange(0, maximum);
    bar->setPageStep(std::max(1, int(height)));
    bar->setSingleStep(std::max(1, int(m_layout->rowHeight())));
    // While the user holds the thumb, its value is left alone.
    if (!bar->isSliderDown()) {
        // At the very end the bar is at its end too, whatever the estimates above say.
        const bool atEnd = (m_topPosition > 0 || m_topOffset > 0) && endInView();
        bar->setValue(atEnd ? maximum : std::min(maximum, int(std::lround(value))));
    }
    m_syncingScrollBar = false;
}

bool TextView::endInView() const
{
    const qreal height = viewport()->height();
    const Spot top = spotOf(*m_layout, m_text, m_topPosition);
    qreal below = m_margin - (top.line->top + top.row.y() + m_topOffset);
    // For an empty text (block -1) the loop runs once over its single layout; it stops as soon as
    // the text's bottom plus the margin is more than half a pixel past the view.
    for (qsizetype block = top.block; block < std::max<qsizetype>(1, m_text.blockCount()); ++block) {
        below += m_layout->block(m_text, block).height;
        if (below + m_margin > height + 0.5)
            return false;
        if (block < 0)
            break;
    }
    return true;
}

void TextView::scrollToValue(int value)
{
    if (m_text.isEmpty())
        return;
    qreal blockTopY = 0;
    // The bar value is an estimated height: find the block at that height and scroll from its
    // start to within it, at most to its last pixel.
    const qsizetype block = m_layout->blockAtHeight(m_text, value, &blockTopY);
    const qreal within = std::clamp<qreal>(value - blockTopY, 0, m_layout->block(m_text, block).height - 1);
    m_topPosition = m_text.blockStart(block);
    m_topOffset = 0;
    // scrollBy resolves the offset into a row and clamps at the end.
    scrollBy(within);
}

void TextView::scrollContentsBy(int, int)
{
    // Changes made by updateScrollBar itself are skipped; only other moves of the bar's value
    // scroll the text.
    if (m_syncingScrollBar)
        return;
    scrollToValue(verticalScrollBar()->value());
}

void TextView::wheelEvent(QWheelEvent* event)
{
    qreal dy = 0;
    // Pixel deltas scroll by their pixels; wheel notches scroll by the system's lines per notch:
    // one 120-unit notch with 3 lines and 18-pixel rows is 54 pixels.
    if (!event->pixelDelta().isNull())
        dy = -event->pixelDelta().y();
    else
        dy = -event->angleDelta().y() / 120.0 * QApplication::wheelScrollLines() * m_layout->rowHeight();
    if (dy == 0) {
        // A purely horizontal scroll is ignored, so it can reach a parent.
        event->ignore();
        return;
    }
    scrollBy(dy);
    event->accept();
}

// ---- Painting --------------------------------------------------------------------------------------

void TextView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRect clip = event->rect();
    const QPalette& colors = palette();
    const bool focused = hasFocus();
    const bool showCaret = focused && m_caretShown && isEnabled();
    const QColor textColor = colors.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text);
    painter.setPen(textColor);

    // The placeholder shows only while there is neither text nor a composition.
    if (m_text.isEmpty() && m_preedit.isEmpty() && !m_placeholder.isEmpty()) {
        painter.save();
        painter.setPen(colors.color(QPalette::PlaceholderText));
        painter.setFont(font());
        const QRectF area(m_margin, m_margin, viewport()->width() - 2 * m_margin, viewport()->height() - 2 * m_margin);
        painter.drawText(area, Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap, m_placeholder);
        painter.restore();
    }

    QTextCharFormat selected;
    selected.setBackground(colors.brush(QPalette::Highlight));
    selected.setForeground(colors.brush(QPalette::HighlightedText));
    const qsizetype selStart = selectionStart();
    const qsizetype selEnd = selectionEnd();
    // A selected line break is shown as a space-wide highlight after the line's end.
    const qreal breakMarkWidth = QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' '));

    const Spot top = spotOf(*m_layout, m_text, m_topPosition);
    qsizetype block = top.block;
    // Painting starts at the top block's top edge, at or above the margin, and goes down block by
    // block until the view is full.
    qreal y = m_margin - (top.line->top + top.row.y() + m_topOffset);
    const qsizetype count = std::max<qsizetype>(1, m_text.blockCount());
    // An empty text paints only its single layout at block -1; otherwise blocks up to the last.
    while (y < viewport()->height() && (block < 0 ? block == -1 : block < count)) {
        const BlockLayout& layout = m_layout->block(m_text, block);
        const qsizetype blockStart = block < 0 ? 0 : m_text.blockStart(block);
        // Blocks wholly above the damaged area are skipped but still counted in y.
        if (y + layout.height >= clip.top()) {
            for (const auto& line : layout.lines) {
                const qreal lineTop = y + line->top;
                if (lineTop > clip.bottom() || lineTop + line->height < clip.top())
                    continue;
                const qsizetype lineStart = blockStart + line->start;
                const qsizetype lineEnd = lineStart + line->length;
                QList<QTextLayout::FormatRange> selections;
                // The selection is drawn per laid-out line, converted into that line's layout
                // positions.
                if (selStart < selEnd && selStart <= lineEnd && selEnd > lineStart) {
                    const int from = line->toLayout(std::max(selStart, lineStart) - lineStart);
                    const int to = line->toLayout(std::min(selEnd, lineEnd) - lineStart);
                    if (to > from)
                        selections.append({from, to - from, selected});
                }
                const QPointF origin(m_margin, lineTop);
                line->layout->draw(&painter, origin, selections, clip);
                // A selection that takes in the line break shows a little past the line's end.
                if (selStart < selEnd && line->breakLength > 0 && selStart <= lineEnd && selEnd > lineEnd) {
                    const QTextLine lastRow = line->layout->lineAt(line->layout->lineCount() - 1);
                    painter.fillRect(QRectF(origin.x() + lastRow.naturalTextWidth(), lineTop + lastRow.y(), breakMarkWidth,
                                            lastRow.height()),
                                     colors.brush(QPalette::Highlight));
                }
                const int caretWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
                const auto drawCaretAt = [&](qsizetype position, int extra) {
                    if (position < lineStart || position > lineEnd)
                        return;
                    // At a block boundary inside a line the caret belongs to the next block.
                    if (position == lineEnd && line->breakLength == 0 && block >= 0 && block + 1 < m_text.blockCount()
                        && line.get() == layout.lines.back().get())
                        return;
                    line->layout->drawCursor(&painter, origin, line->toLayout(position - lineStart) + extra, caretWidth);
                };
                // During a composition the caret is drawn at the input method's cursor inside the
                // preedit, and not at all when the method hides it.
                if (showCaret && (m_preedit.isEmpty() || m_preeditCursorVisible))
                    drawCaretAt(m_caret, m_preedit.isEmpty() ? 0 : m_preeditCursor);
                // The drop caret marks where a dragged text would land, with or without focus.
                if (m_dropCaret >= 0)
                    drawCaretAt(m_dropCaret, 0);
            }
        }
        y += layout.height;
        if (block < 0)
            break;
        ++block;
    }

}

// ---- Events ----------------------------------------------------------------------------------------

bool TextView::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // Editing keys belong to the text while it has the focus, not to shortcuts elsewhere.
        auto* key = static_cast<QKeyEvent*>(event);
        static const QKeySequence::StandardKey ours[] = {
            QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo,
            QKeySequence::SelectAll, QKeySequence::Delete, QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord,
            QKeySequence::MoveToNextWord, QKeySequence::MoveToPreviousWord, QKeySequence::SelectNextWord,
            QKeySequence::SelectPreviousWord, QKeySequence::MoveToStartOfDocument, QKeySequence::MoveToEndOfDocument,
            QKeySequence::SelectStartOfDocument, QKeySequence::SelectEndOfDocument, QKeySequence::MoveToStartOfLine,
            QKeySequence::MoveToEndOfLine, QKeySequence::SelectStartOfLine, QKeySequence::SelectEndOfLine};
        for (QKeySequence::StandardKey standard : ours) {
            if (key->matches(standard)) {
                event->accept();
                return true;
            }
        }
        // Keys that type, Backspace and Return are claimed too, while the view is editable.
        if (!m_readOnly && (typesText(key) || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Return
                            || key->key() == Qt::Key_Enter)) {
            event->accept();
            return true;
        }
    }
    // With tab changing focus turned off, plain Tab types a tab here, before the base class could
    // move the focus.
    if (event->type() == QEvent::KeyPress && !m_tabChangesFocus && !m_readOnly) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
            insertTyped(QStringLiteral("\t"));
            return true;
        }
        // Where Tab types a tab, Ctrl+Tab still leaves the editor, so the keyboard reaches what follows.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && key->modifiers() & Qt::ControlModifier) {
            focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void TextView::keyPressEvent(QKeyEvent* event)
{
    // A pending paste is applied before the key acts, so the key sees the pasted text.
    settlePaste();
    struct KeyMove {
        QKeySequence::StandardKey key;
        Move move;
        bool select;
    };
    static const KeyMove moves[] = {
        {QKeySequence::MoveToNextChar, Move::right, false},        {QKeySequence::MoveToPreviousChar, Move::left, false},
        {QKeySequence::SelectNextChar, Move::right, true},         {QKeySequence::SelectPreviousChar, Move::left, true},
        {QKeySequence::MoveToNextWord, Move::wordRight, false},    {QKeySequence::MoveToPreviousWord, Move::wordLeft, false},
        {QKeySequence::SelectNextWord, Move::wordRight, true},     {QKeySequence::SelectPreviousWord, Move::wordLeft, true},
        {QKeySequence::MoveToNextLine, Move::down, false},         {QKeySequence::MoveToPreviousLine, Move::up, false},
        {QKeySequence::SelectNextLine, Move::down, true},          {QKeySequence::SelectPreviousLine, Move::up, true},
        {QKeySequence::MoveToStartOfLine, Move::rowStart, false},  {QKeySequence::MoveToEndOfLine, Move::rowEnd, false},
        {QKeySequence::SelectStartOfLine, Move::rowStart, true},   {QKeySequence::SelectEndOfLine, Move::rowEnd, true},
        {QKeySequence::MoveToNextPage, Move::pageDown, false},     {QKeySequence::MoveToPreviousPage, Move::pageUp, false},
        {QKeySequence::SelectNextPage, Move::pageDown, true},      {QKeySequence::SelectPreviousPage, Move::pageUp, true},
        {QKeySequence::MoveToStartOfDocument, Move::start, false}, {QKeySequence::MoveToEndOfDocument, Move::end, false},
        {QKeySequence::SelectStartOfDocument, Move::start, true},  {QKeySequence::SelectEndOfDocument, Move::end, true},
    };
    // Movement keys are matched first and work in read-only views too.
    for (const KeyMove& candidate : moves) {
        if (event->matches(candidate.key)) {
            move(candidate.move, candidate.select);
            return;
        }
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    // In a read-only view every key but moves, Select All and Copy is left to the parent.
    if (m_readOnly) {
        event->ignore();
        return;
    }
    // Standard sequences are checked before raw keys, so Ctrl+Backspace reaches DeleteStartOfWord
    // where the platform binds it, and Backspace counts only with no modifier but Shift; anything
    // left that types text goes in as typing.
    if (event->matches(QKeySequence::Cut))
        cut();
    else if (event->matches(QKeySequence::Paste))
        paste();
    else if (event->matches(QKeySequence::Undo))
        undo();
    else if (event->matches(QKeySequence::Redo))
        redo();
    else if (event->matches(QKeySequence::Delete))
        deleteForward(false);
    else if (event->matches(QKeySequence::DeleteEndOfWord))
        deleteForward(true);
    else if (event->matches(QKeySequence::DeleteStartOfWord))
        deleteBackward(true);
    else if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier))
        deleteBackward(false);
    else if (event->matches(QKeySequence::InsertParagraphSeparator) || event->matches(QKeySequence::InsertLineSeparator))
        insertTyped(QStringLiteral("\n"));
    else if (typesText(event))
        insertTyped(event->text());
    else
        event->ignore();
}

void TextView::inputMethodEvent(QInputMethodEvent* event)
{
    settlePaste();
    if (m_readOnly) {
        event->ignore();
        return;
    }
    // Taken before the edit below moves the caret, since selection offsets are relative to the
    // surrounding text the input method was given.
    const qsizetype windowStart = surroundingStart();
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        qsizetype from = selectionStart();
        qsizetype length = selectionEnd() - selectionStart();
        // A replacement range is relative to the caret: with the caret at 10, start -3 and length
        // 3 replace units 7 to 10 with the commit string.
        if (event->replacementLength() > 0 || event->replacementStart() != 0) {
            from = std::clamp<qsizetype>(m_caret + event->replacementStart(), 0, m_text.size());
            length = std::clamp<qsizetype>(event->replacementLength(), 0, m_text.size() - from);
        }
        // Committed text counts as typing, so it merges with the characters typed before it.
        edit(from, length, event->commitString(), EditKind::typing);
    }
    const QString preedit = event->preeditString();
    // By default the composition's cursor is at its end; a Cursor attribute moves it or, with
    // length 0, hides it.
    m_preeditCursor = int(preedit.size());
    m_preeditCursorVisible = true;
    m_preeditFormats.clear();
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            m_preeditCursor = attribute.start;
            m_preeditCursorVisible = attribute.length != 0;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format = qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
            if (format.isValid())
                m_preeditFormats.append({attribute.start, attribute.length, format});
        } else if (attribute.type == QInputMethodEvent::Selection && preedit.isEmpty()) {
            // A selection request counts only when nothing is being composed; its offsets are
            // within the surrounding text.
            setSelection(windowStart + attribute.start, windowStart + attribute.start + attribute.length);
        }
    }
    // Without formats from the input method, the whole composition is underlined.
    if (m_preeditFormats.isEmpty() && !preedit.isEmpty()) {
        QTextCharFormat underline;
        underline.setFontUnderline(true);
        m_preeditFormats.append({0, int(preedit.size()), underline});
    }
    // The layout gets the composition at the caret; a composition that stays empty skips the
    // relayout.
    if (preedit != m_preedit || !preedit.isEmpty()) {
        m_preedit = preedit;
        m_layout->setComposition(m_text, m_caret, m_preedit, m_preeditFormats);
        clampScroll();
        updateScrollBar();
        ensureVisible(m_caret);
    }
    viewport()->update();
    updateMicroFocus();
    event->accept();
}

qsizetype TextView::surroundingStart() const
{
    // Input methods get the text around the caret, never a whole long line: up to a thousand code
    // units on either side, within the caret's line.
    constexpr qsizetype reach = 1000;
    const qsizetype from = std::max<qsizetype>(0, m_caret - reach);
    const QString before = m_text.mid(from, m_caret - from);
    qsizetype i = before.size();
    // With the caret at 5000 on a long line the window starts at 4000, or just after a line break
    // if one lies between.
    while (i > 0 && !TextBuffer::isBreakCharacter(before[i - 1].unicode()))
        --i;
    qsizetype start = from + i;
    // Never starts between the halves of a surrogate pair.
    if (start > 0 && start < m_caret && m_text.at(start).isLowSurrogate() && m_text.at(start - 1).isHighSurrogate())
        ++start;
    return start;
}

qsizetype TextView::surroundingEnd() const
{
    constexpr qsizetype reach = 1000;
    const QString after = m_text.mid(m_caret, reach);
    qsizetype i = 0;
    // Ends at the first line break after the caret, or 1000 units on.
    while (i < after.size() && !TextBuffer::isBreakCharacter(after[i].unicode()))
        ++i;
    return m_caret + i;
}

QVariant TextView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled() && !m_readOnly;
    case Qt::ImReadOnly:
        return m_readOnly;
    case Qt::ImHints:
        // Always multi-line, plus any hints set on the widget.
        return int(Qt::ImhMultiLine | inputMethodHints());
    case Qt::ImFont:
        return font();
    case Qt::ImCursorRectangle:
        // The rects are in viewport coordinates, moved into the widget's by the viewport's offset.
        return caretRect().translated(viewport()->pos()).toAlignedRect();
    case Qt::ImAnchorRectangle:
        return characterRect(m_anchor).translated(viewport()->pos()).toAlignedRect();
    case Qt::ImAbsolutePosition:
        // The caret in the whole text; the other positions are relative to the surrounding window.
        return qlonglong(m_caret);
    case Qt::ImCursorPosition:
        return int(m_caret - surroundingStart());
    case Qt::ImAnchorPosition:
        // The anchor is clamped into the window, so a selection reaching outside it is cut at its
        // edge for the input method.
        return int(std::clamp(m_anchor, surroundingStart(), surroundingEnd()) - surroundingStart());
    case Qt::ImSurroundingText: {
        const qsizetype start = surroundingStart();
        return m_text.mid(start, surroundingEnd() - start);
    }
    case Qt::ImTextBeforeCursor: {
        const qsizetype start = surroundingStart();
        return m_text.mid(start, m_caret - start);
    }
    case Qt::ImTextAfterCursor:
        return m_text.mid(m_caret, surroundingEnd() - m_caret);
    case Qt::ImCurrentSelection:
        // Input methods ask for this on every caret move; a selection of megabytes is not for them.
        return selectionEnd() - selectionStart() <= 4096 ? selectedText() : QString();
    case Qt::ImMaximumTextLength:
        return QVariant();
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

void TextView::mousePressEvent(QMouseEvent* event)
{
    settlePaste();
    const QPointF point = event->position();
    // The middle button pastes the X11 primary selection at the click, without touching the
    // clipboard.
    if (event->button() == Qt::MiddleButton) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!m_readOnly && clipboard->supportsSelection()) {
            const QMimeData* data = clipboard->mimeData(QClipboard::Selection);
            if (data && data->hasText()) {
                setCaretPosition(positionAt(point));
                insertText(data->text());
            }
        }
        return;
    }
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // A left press commits any composition before the caret moves.
    if (!m_preedit.isEmpty())
        QGuiApplication::inputMethod()->commit();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // A press counts as a repeat when it comes within the double-click interval and closer than
    // the drag distance to the last click.
    const bool repeat = now - m_lastClickTime < QGuiApplication::styleHints()->mouseDoubleClickInterval()
                        && (point - m_lastClickPoint).manhattanLength() < QGuiApplication::styleHints()->startDragDistance();
    m_lastClickTime = now;
    m_lastClickPoint = point;
    // A press right after a double click makes a triple click: the whole line.
    if (repeat && m_clickCount == 2) {
        m_clickCount = 3;
        const auto [from, to] = lineAt(positionAt(point));
        m_unitAnchorStart = from;
        m_unitAnchorEnd = to;
        setSelection(from, to);
        m_selecting = true;
        return;
    }
    m_clickCount = 1;
    const qsizetype position = positionAt(point);
    m_pressPoint = point.toPoint();
    // A press inside the selection may start a drag; the caret moves only on release if no drag
    // began.
    if (hasSelection() && !(event->modifiers() & Qt::ShiftModifier) && position >= selectionStart() && position < selectionEnd()) {
        m_mayDrag = true;  // a drag of the selection, or a plain click if the pointer stays put
        return;
    }
    // Shift+click extends the selection from the anchor.
    setCaretPosition(position, event->modifiers() & Qt::ShiftModifier);
    m_selecting = true;
}

void TextView::mouseDoubleClickEvent(QMouseEvent* event)
{
    settlePaste();
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_clickCount = 2;
    // Recorded as a click, so a press right after it counts as the third.
    m_lastClickTime = QDateTime::currentMSecsSinceEpoch();
    m_lastClickPoint = event->position();
    m_mayDrag = false;
    const auto [from, to] = wordAt(positionAt(event->position()));
    // The word becomes the unit that dragging extends by.
    m_unitAnchorStart = from;
    m_unitAnchorEnd = to;
    setSelection(from, to);
    m_selecting = true;
}

void TextView::selectByUnit(qsizetype position, bool extend)
{
    if (!extend)
        return;
    std::pair<qsizetype, qsizetype> unit{position, position};
    if (m_clickCount == 2)
        unit = wordAt(position);
    else if (m_clickCount == 3)
        unit = lineAt(position);
    // Dragging before the first unit anchors at its end, so it stays selected; dragging after
    // anchors at its start and reaches the end of the unit under the pointer, never short of the
    // first.
    if (position < m_unitAnchorStart)
        setSelection(m_unitAnchorEnd, unit.first);
    else
        setSelection(m_unitAnchorStart, std::max(unit.second, m_unitAnchorEnd));
}

void TextView::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPointF point = event->position();
    if (m_mayDrag) {
        // Below the drag distance the press may still be a plain click.
        if ((point.toPoint() - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
            return;
        m_mayDrag = false;
        auto* drag = new QDrag(this);
        drag->setMimeData(onDemandMimeData(m_text.slice(selectionStart(), selectionEnd())));
        const qsizetype from = selectionStart();
        const qsizetype to = selectionEnd();
        const quint64 revision = m_revision;
        // Read-only views offer only a copy; drag->exec runs its own event loop until the drop.
        const Qt::DropAction action = drag->exec(m_readOnly ? Qt::CopyAction : Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
        // Moved out to another widget: the text leaves here, unless the view changed meanwhile.
        if (action == Qt::MoveAction && !m_readOnly && drag->target() != viewport() && revision == m_revision)
            edit(from, to - from, QString(), EditKind::other);
        return;
    }
    if (!m_selecting)
        return;
    // The pointer's height is clamped into the view, so dragging above or below selects to the
    // visible edge while the timer scrolls.
    const QPointF clamped(point.x(), std::clamp<qreal>(point.y(), 0, viewport()->height() - 1));
    if (m_clickCount >= 2)
        selectByUnit(positionAt(clamped), true);
    else
        setCaretPosition(positionAt(clamped), true);
    const bool outside = point.y() < 0 || point.y() >= viewport()->height();
    // Every 50 ms the auto-scroll timer scrolls and extends the selection; see timerEvent.
    if (outside && !m_autoScroll.isActive())
        m_autoScroll.start(50, this);
    else if (!outside)
        m_autoScroll.stop();
}

void TextView::mouseReleaseEvent(QMouseEvent* event)
{
    m_autoScroll.stop();
    if (event->button() != Qt::LeftButton)
        return;
    // A press inside the selection that never became a drag is a plain click: the caret goes
    // there.
    if (m_mayDrag) {
        m_mayDrag = false;
        setCaretPosition(positionAt(event->position()));
    }
    m_selecting = false;
    offerSelection();
}

void TextView::contextMenuEvent(QContextMenuEvent* event)
{
    settlePaste();
    QMenu menu(this);
    const auto add = [&](const QString& title, QKeySequence::StandardKey key, bool enabled, auto action) {
        QAction* item = menu.addAction(title);
        connect(item, &QAction::triggered, this, action);
        item->setShortcut(key);
        item->setEnabled(enabled);
        return item;
    };
    // A read-only view's menu holds only Copy and Select All.
    if (!m_readOnly) {
        add(tr("&Undo"), QKeySequence::Undo, isUndoAvailable(), [this] { undo(); });
        add(tr("&Redo"), QKeySequence::Redo, isRedoAvailable(), [this] { redo(); });
        menu.addSeparator();
        add(tr("Cu&t"), QKeySequence::Cut, hasSelection(), [this] { cut(); });
    }
    add(tr("&Copy"), QKeySequence::Copy, hasSelection(), [this] { copy(); });
    if (!m_readOnly) {
        add(tr("&Paste"), QKeySequence::Paste, true, [this] { paste(); });
        add(tr("Delete"), QKeySequence::Delete, hasSelection(), [this] { deleteForward(false); });
    }
    menu.addSeparator();
    add(tr("Select All"), QKeySequence::SelectAll, !m_text.isEmpty(), [this] { selectAll(); });
    menu.exec(event->globalPos());
}

bool TextView::canInsertFromMimeData(const QMimeData* data) const { return !m_readOnly && data && data->hasText(); }

void TextView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!canInsertFromMimeData(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void TextView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!canInsertFromMimeData(event->mimeData())) {
        event->ignore();
        return;
    }
    // The drop caret follows the pointer and is drawn in paintEvent.
    m_dropCaret = positionAt(event->position());
    // Text dragged within the view moves; text from elsewhere is copied in.
    if (event->source() == this && (event->possibleActions() & Qt::MoveAction))
        event->setDropAction(Qt::MoveAction);
    else
        event->setDropAction(Qt::CopyAction);
    event->accept();
    viewport()->update();
}

void TextView::dragLeaveEvent(QDragLeaveEvent*)
{
    m_dropCaret = -1;
    viewport()->update();
}

void TextView::dropEvent(QDropEvent* event)
{
    settlePaste();
    m_dropCaret = -1;
    if (!canInsertFromMimeData(event->mimeData())) {
        event->ignore();
        return;
    }
    const qsizetype position = positionAt(event->position());
    const QString text = event->mimeData()->text();
    if (event->source() == this && event->dropAction() == Qt::MoveAction) {
        const qsizetype from = selectionStart();
        const qsizetype to = selectionEnd();
        // Dropped within the selection or at its edge: nothing moves.
        if (position >= from && position <= to) {
            event->setDropAction(Qt::CopyAction);  // dropped onto itself: nothing moves, nothing to delete
            event->accept();
            viewport()->update();
            return;
        }
        // Insert first, then take out the original: one step to undo.
        edit(position, 0, text, EditKind::other);
        // Inserting before the selection shifts it right by the inserted length: moving "cd" from
        // 5 to 2 inserts at 2 and then deletes 7 to 9.
        const qsizetype shift = position < from ? text.size() : 0;
        // Joining the insert, this delete is undone together with it.
        edit(from + shift, to - from, QString(), EditKind::other, true);
        // The moved text ends up selected; inserted after the original, it lands (to - from)
        // earlier once the original is gone: "cd" from 5 to 7 dropped at 10 ends at 8.
        const qsizetype start = position < from ? position : position - (to - from);
        setSelection(start, start + text.size());
        // The move is done here; the drag's source must not delete anything again.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    // Text from elsewhere is always a copy: the other program keeps its own.
    setCaretPosition(position);
    edit(position, 0, text, EditKind::other);
    setSelection(position, position + text.size());
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // Focus follows a drop from elsewhere, so typing goes on at the dropped text.
    setFocus(Qt::MouseFocusReason);
}

void TextView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    restartBlink();
    viewport()->update();
}

void TextView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    m_blink.stop();
    m_caretShown = false;
    // Leaving the view ends the current typing step.
    m_mergeTyping = false;
    viewport()->update();
}

void TextView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    // A new font changes every row, so the layout takes it and the scroll is checked again.
    if (event->type() == QEvent::FontChange)
        refreshLayoutMetrics();
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::EnabledChange)
        viewport()->update();
}

void TextView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new width rewraps the text.
    refreshLayoutMetrics();
}

void TextView::setLineFormats(std::function<QList<QTextLayout::FormatRange>(QStringView line)> formats)
{
    // New formats may change row heights, so the scroll and bar are checked again.
    m_layout->setLineFormats(std::move(formats));
    clampScroll();
    updateScrollBar();
    viewport()->update();
}

void TextView::refreshLayoutMetrics()
{
    m_layout->setFont(font());
    // Lines wrap to the viewport less the margin on both sides: a 300-pixel viewport with margin 4
    // wraps at 292.
    m_layout->setWidth(viewport()->width() - 2 * m_margin);
    clampScroll();
    updateScrollBar();
    viewport()->update();
}

void TextView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_blink.timerId()) {
        m_caretShown = !m_caretShown;
        viewport()->update();
        return;
    }
    if (event->timerId() == m_autoScroll.timerId()) {
        const QPoint point = viewport()->mapFromGlobal(QCursor::pos());
        // How far the pointer is past the top edge (negative) or the bottom one, counted below
        // from the last pixel row: y 410 in a 400-pixel view gives 11; each tick scrolls by that,
        // at most three rows either way.
        const qreal distance = point.y() < 0 ? point.y() : point.y() - viewport()->height() + 1;
        // The timer stops once the distance is zero or the selecting press has been released.
        if (distance == 0 || !m_selecting) {
            m_autoScroll.stop();
            return;
        }
        scrollBy(std::clamp<qreal>(distance, -3 * m_layout->rowHeight(), 3 * m_layout->rowHeight()));
        const QPointF inside(point.x(), std::clamp<qreal>(point.y(), 0, viewport()->height() - 1));
        if (m_clickCount >= 2)
            selectByUnit(positionAt(inside), true);
        else
            setCaretPosition(positionAt(inside), true);
        return;
    }
    QAbstractScrollArea::timerEvent(event);
}

void TextView::restartBlink()
{
    if (!hasFocus())
        return;
    m_caretShown = true;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    // A flash time under 2 ms means no blinking: the caret stays shown.
    if (flash >= 2)
        m_blink.start(flash / 2, this);
    else
        m_blink.stop();
}

bool TextView::isIndexing() const { return m_indexWork->isBusy(); }

void TextView::scheduleIndexing()
{
    // A zero budget asks whether the whole text is indexed already.
    if (m_text.indexSome(0)) {
        // The text in hand is indexed: a worker still at it holds a text gone by.
        if (m_indexWork->isBusy()) {
            m_indexWork->cancel();
            m_layout->estimatesChanged();
        }
        return;
    }
    // Finding the line starts of megabytes takes a good part of a second. On the UI thread, even a
    // slice at a time, that keeps the window busy throughout and redraws the scroll bar after every
    // slice, a paint that waits for Qt's own fill threads: on a loaded machine the window stalls. A
    // worker indexes a snapshot instead. Its blocks share their line starts with this text, so what it
    // finds is found here too, and a block drawn meanwhile is indexed by whichever thread comes first.
    m_indexWork->run(
        [text = m_text](const LatestTask::CancelCheck& cancelled) {
            bool done = false;
            // Indexes 64K units at a time, checking between slices whether this run has been
            // cancelled.
            while (!done && !cancelled())
                done = text.indexSome(64 * 1024);
            return done;
        },
        [this](bool) {
            // Height estimates improve as line starts become known, so the layout and scroll bar
            // are refreshed.
            m_layout->estimatesChanged();
            updateScrollBar();
            scheduleIndexing();  // blocks an edit added meanwhile
        });
}

void TextView::setPlaceholderText(const QString& text)
{
    if (text == m_placeholder)
        return;
    m_placeholder = text;
    viewport()->update();
}

void TextView::setReadOnly(bool readOnly)
{
    if (readOnly == m_readOnly)
        return;
    m_readOnly = readOnly;
    // Read-only views receive no input method events.
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
    if (QAccessible::isActive()) {
        QAccessible::State state;
        state.readOnly = true;
        state.editable = true;
        QAccessibleStateChangeEvent event(this, state);
        QAccessible::updateAccessibility(&event);
    }
    update();
}

void TextView::setDocumentMargin(int margin)
{
    if (margin == m_margin)
        return;
    m_margin = margin;
    // The margin narrows the wrap width, so the layout is refreshed.
    refreshLayoutMetrics();
}

