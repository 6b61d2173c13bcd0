#pragma once

#include "toolkit/TextBuffer.h"
#include "toolkit/TextViewLayout.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QInputMethodEvent>
#include <QPointer>
#include <QTextLayout>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class LatestTask;
class QMimeData;

// The plain-text view every tool screen shows text in, editable or read-only. It keeps the text exactly
// as typed, pasted, dropped or set (see TextBuffer) and hands it back unchanged through text(), copy and
// drag. Line breaks of every kind (LF, CR LF, CR, U+2028, U+2029) start a new line on screen; control
// characters show as their visible symbols; nothing is ever rewritten.
//
// Its cost follows what is on screen, not the length of the text: only the blocks in view are laid out
// (TextViewLayout), the scroll bar works from estimates for the rest, and a large text is indexed on a
// worker. A long line wraps like any other, with a row break at each block boundary
// inside it, so no single layout ever holds more than a block.
class TextView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TextView(QWidget* parent = nullptr);
    ~TextView() override;

    // The whole text. Building the string costs a copy for an edited text of many blocks, so callers
    // that only pass the text on take buffer(), whose copies are free.
    QString text() const { return m_text.toString(); }
    const TextBuffer& buffer() const { return m_text; }
    qsizetype length() const { return m_text.size(); }
    bool isEmpty() const { return m_text.isEmpty(); }
    // Replaces the whole text as a new one: the caret goes to the start and the undo history is emptied.
    void setText(const QString& text);
    // The same with the text already cut into blocks, as a worker thread can do for a large result.
    void setText(const TextBuffer& text);
    // A text made ready for a view on any thread: cut into blocks, and the view's tables for those blocks
    // made there too. Taking it costs the UI thread neither the cut nor fresh memory, however long it is.
    struct Prepared {
        TextBuffer text;
        std::shared_ptr<TextViewLayout::Tables> tables;
    };
    static Prepared prepare(const QString& text);
    void setText(const Prepared& text);
    // Puts `text` in place of the selection, as a paste does: one step to undo.
    void insertText(const QString& text);
    // Pasted texts at least this long (in UTF-16 code units) are cut into blocks off the UI thread.
    static constexpr qsizetype pastedOffThreadFrom = 256 * 1024;
    // Whether a paste of such a text is still being prepared. It goes in when it is ready, as one step
    // (textChanged follows then); until then the view holds the text it had. Anything that edits the text
    // or moves the caret meanwhile puts the paste in first, so edits keep their order.
    bool isTakingPaste() const { return m_pendingPaste.has_value(); }
    void clear() { setText(QString()); }

    QString placeholderText() const { return m_placeholder; }
    void setPlaceholderText(const QString& text);
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    bool tabChangesFocus() const { return m_tabChangesFocus; }
    void setTabChangesFocus(bool changes) { m_tabChangesFocus = changes; }
    // Space between the view's edges and the text, on every side.
    int documentMargin() const { return m_margin; }
    void setDocumentMargin(int margin);
    // Formats each line takes from its own text, offsets from the line's start: a column drawn in
    // another font, say. The text itself never changes.
    void setLineFormats(std::function<QList<QTextLayout::FormatRange>(QStringView line)> formats);

    qsizetype caretPosition() const { return m_caret; }
    qsizetype anchorPosition() const { return m_anchor; }
    bool hasSelection() const { return m_caret != m_anchor; }
    qsizetype selectionStart() const { return std::min(m_caret, m_anchor); }
    qsizetype selectionEnd() const { return std::max(m_caret, m_anchor); }
    QString selectedText() const { return m_text.mid(selectionStart(), selectionEnd() - selectionStart()); }
    // Moves the caret; with `keepAnchor` the selection stretches to it. Positions inside a CR LF pair or a
    // surrogate pair move to its start.
    void setCaretPosition(qsizetype position, bool keepAnchor = false);
    void setSelection(qsizetype anchor, qsizetype caret);
    void selectAll();
    // The text an input method is composing at the caret, shown but not yet part of the text.
    QString preeditText() const { return m_preedit; }

    bool isUndoAvailable() const { return !m_undo.empty(); }
    bool isRedoAvailable() const { return !m_redo.empty(); }
    // Counts edits, so a caller can tell whether the text changed since it last looked.
    quint64 revision() const { return m_revision; }

    // Where the caret is drawn, in viewport coordinates.
    QRectF caretRect() const;
    // The text position under a point of the viewport.
    qsizetype positionAt(QPointF point) const;
    // The rectangle of the character at `position` in viewport coordinates, empty when it is far off screen.
    QRectF characterRect(qsizetype position) const;
    // The visual row holding `position`: [start, end) in the text.
    std::pair<qsizetype, qsizetype> rowAt(qsizetype position) const;
    // Scrolls so `position` is in view.
    void ensureVisible(qsizetype position);
    // Whether some of a large text still waits to be indexed. A worker finds its line starts, so the
    // window goes on answering (and painting) while it does; the scroll bar is refined once it is done.
    bool isIndexing() const;

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    // Mime data holding the text as one plain-text item, exactly.
    static QMimeData* plainTextMimeData(const QString& text);

public slots:
    void undo();
    void redo();
    void cut();
    void copy();
    void paste();

signals:
    // After every change of the text, once the view is up to date with it.
    void textChanged();
    // What changed: at `position`, `removed` code units gave way to `added` ones.
    void contentsChanged(qsizetype position, qsizetype removed, qsizetype added);
    void caretPositionChanged(qsizetype position);
    void selectionChanged();
    void undoAvailable(bool available);
    void redoAvailable(bool available);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    enum class EditKind { typing, deleteBackward, deleteForward, other };
    // One step of the undo history: at `position`, `removed` gave way to `insertedLength` code units.
    struct Edit {
        qsizetype position = 0;
        TextBuffer removed;
        qsizetype insertedLength = 0;
        TextBuffer inserted;  // filled in when the step is undone, for redo
        qsizetype caretBefore = 0;
        qsizetype anchorBefore = 0;
        EditKind kind = EditKind::other;
        bool joinsPrevious = false;  // undone together with the step before it
    };
    enum class Move { left, right, wordLeft, wordRight, up, down, rowStart, rowEnd, pageUp, pageDown, start, end };

    // A paste waiting for a worker to prepare it: `text` in place of [from, from + length).
    struct PendingPaste {
        qsizetype from = 0;
        qsizetype length = 0;
        QString text;
    };
    // An edit worked out ahead from a snapshot: the whole new text, the text put in and the text taken out.
    struct PreparedEdit {
        Prepared text;
        TextBuffer inserted;
        TextBuffer removed;
    };
    static PreparedEdit prepareEdit(TextBuffer text, qsizetype from, qsizetype length, const QString& inserted);
    // Puts a paste still being prepared in now, on this thread.
    void settlePaste();
    void takePaste(PreparedEdit prepared);

    // Every change of the text goes through here; `prepared`, when given, is this very edit worked out ahead.
    void edit(qsizetype from, qsizetype length, const QString& text, EditKind kind, bool joinsPrevious = false,
              PreparedEdit* prepared = nullptr);
    void apply(qsizetype from, qsizetype length, const TextBuffer& text, qsizetype caret, qsizetype anchor,
               Prepared* whole = nullptr);
    void replaceAll(const TextBuffer& text, TextViewLayout::Tables* tables);
    void takeTables(TextViewLayout::Tables* tables);
    void changed(qsizetype from, qsizetype removed, qsizetype added, const QString& removedText);
    void insertTyped(const QString& text);
    void deleteBackward(bool word);
    void deleteForward(bool word);
    void move(Move move, bool keepAnchor);
    qsizetype moved(qsizetype position, Move move);
    void caretMoved(qsizetype oldCaret, qsizetype oldAnchor, bool scroll = true);
    qsizetype normalized(qsizetype position) const;
    qsizetype nextGrapheme(qsizetype position) const;
    qsizetype previousGrapheme(qsizetype position) const;
    qsizetype nextWord(qsizetype position) const;
    qsizetype previousWord(qsizetype position) const;
    std::pair<qsizetype, qsizetype> wordAt(qsizetype position) const;
    std::pair<qsizetype, qsizetype> lineAt(qsizetype position) const;
    void selectByUnit(qsizetype position, bool extend);
    void offerSelection();
    bool canInsertFromMimeData(const QMimeData* data) const;
    void updateScrollBar();
    void scrollBy(qreal dy);
    void scrollToValue(int value);
    void clampScroll();
    // Puts the row at height `y` of block `block` at the top of the view.
    void setTop(qsizetype block, qreal y);
    void restartBlink();
    void scheduleIndexing();
    void refreshLayoutMetrics();
    qsizetype surroundingStart() const;
    qsizetype surroundingEnd() const;
    bool endInView() const;

    friend class TextViewAccessible;

    TextBuffer m_text;
    qsizetype m_caret = 0;
    qsizetype m_anchor = 0;
    qreal m_desiredX = -1;  // the column kept while moving up and down, -1 when unset
    QString m_placeholder;
    bool m_readOnly = false;
    bool m_tabChangesFocus = false;
    int m_margin = 4;
    quint64 m_revision = 0;

    std::vector<Edit> m_undo;
    std::vector<Edit> m_redo;
    bool m_mergeTyping = false;
    std::optional<PendingPaste> m_pendingPaste;
    LatestTask* m_pasteWork = nullptr;
    LatestTask* m_indexWork = nullptr;

    QString m_preedit;
    int m_preeditCursor = 0;
    bool m_preeditCursorVisible = true;
    QList<QTextLayout::FormatRange> m_preeditFormats;

    std::unique_ptr<TextViewLayout> m_layout;
    // The first row in view: the position its text starts at, and how far it is scrolled past the top.
    qsizetype m_topPosition = 0;
    qreal m_topOffset = 0;
    bool m_syncingScrollBar = false;

    bool m_caretShown = false;
    QBasicTimer m_blink;
    QBasicTimer m_autoScroll;

    // Mouse state: a press that may start a drag of the selection, and double/triple click selection.
    QPoint m_pressPoint;
    bool m_mayDrag = false;
    bool m_selecting = false;
    int m_clickCount = 0;
    qint64 m_lastClickTime = 0;
    QPointF m_lastClickPoint;
    qsizetype m_unitAnchorStart = 0;  // the word or line the double or triple click chose
    qsizetype m_unitAnchorEnd = 0;
    qsizetype m_dropCaret = -1;  // where a drag over the view would drop, -1 when none
};
