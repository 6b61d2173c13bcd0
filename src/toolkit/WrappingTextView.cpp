/*
 * Shows read-only, selectable text that wraps at any character and sets its own fixed height to
 * fit the laid-out lines. setText keeps the full string but lays out only its first part, then
 * refits the height. Every setter that changes layout, and every resize, goes through fitHeight.
 * fitHeight sizes the document to the viewport width and clamps the height between one line and
 * the optional line limit. The size hints report the height that fitHeight last set, so parent
 * layouts follow it.
 */
#include "toolkit/WrappingTextView.h"

#include "theme/Style.h"
#include "toolkit/EmojiText.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/ToolScreen.h"
#include "platform/Icons.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

namespace {
// Beyond this the text is cut for display (copying still takes all of it): laying out more in a
// narrow column would stall typing.
constexpr qsizetype wrappingViewLimit = 1'000;
}

WrappingTextView::WrappingTextView(QWidget* parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    document()->setDocumentMargin(0);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));
    setUndoRedoEnabled(false);
}

void WrappingTextView::setText(const QString& text)
{
    // Skips the relayout when nothing changed; m_text keeps the untruncated string, so text()
    // returns all of it even when less is shown.
    if (text == m_text)
        return;
    m_text = text;
    QString shown = text;
    // For example, 1,500 characters display as the first 1,000 plus one marker character.
    if (shown.size() > wrappingViewLimit) {
        shown.truncate(wrappingViewLimit);
        shown += QChar(0x2026);
    }
    setPlainText(shown);
    presentEmoji(document());
    // The name says what the text is ("URL slug"); a screen reader reads the text itself from here.
    setAccessibleDescription(shown);
    // The new text changes the document height, so the fixed height must be recomputed.
    fitHeight();
}

void WrappingTextView::setMaxLines(int lines)
{
    m_maxLines = lines;
    fitHeight();
}

void WrappingTextView::setCentered(bool centered)
{
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(centered ? Qt::AlignHCenter : Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document()->setDefaultTextOption(option);
    fitHeight();
}

void WrappingTextView::setTextColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

// The height is fixed by fitHeight, so both hints report the current height; the minimum allows
// any width down to zero.
QSize WrappingTextView::sizeHint() const { return {QTextEdit::sizeHint().width(), height()}; }
QSize WrappingTextView::minimumSizeHint() const { return {0, height()}; }

void WrappingTextView::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    // A new width rewraps the lines, which changes how many lines there are.
    fitHeight();
}

void WrappingTextView::fitHeight()
{
    // Before the widget is shown the viewport may have no width yet, so the widget's own width is
    // used for the layout.
    document()->setTextWidth(viewport()->width() > 0 ? viewport()->width() : width());
    const int lineHeight = fontMetrics().lineSpacing();
    int height = int(std::ceil(document()->size().height()));
    // Example: with 18 px line spacing, a 90 px document and a limit of 3 lines, the height
    // becomes min(90, 54) = 54; an empty document still gets 18.
    if (m_maxLines > 0)
        height = std::min(height, lineHeight * m_maxLines);
    height = std::max(height, lineHeight);
    // setFixedHeight triggers another resizeEvent, which calls this again; comparing first ends
    // that second pass without another change.
    if (height != this->height())
        setFixedHeight(height);
}
