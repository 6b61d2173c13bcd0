/*
 * Building blocks for the text tool screens: a result-row copy button that paints its own icon, a
 * label that shows only the start of its first line, a read-only text view whose height follows
 * its wrapped lines, a rounded frame outlined while a watched child has focus, and helpers that
 * build the editor pane, a frameless scrolling column and a one-time focus hook. The pieces share
 * no state with one another.
 */
#include "toolkit/TextToolChrome.h"

#include "theme/Style.h"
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

RowCopyButton::RowCopyButton(const QString& accessibleName, bool enabledWhenEmpty, QWidget* parent)
    : InlineCopyButton(parent), m_enabledWhenEmpty(enabledWhenEmpty)
{
    // Clears the tool tip so hovering shows none; the accessible name set next names the button
    // instead.
    setToolTip(QString());
    setAccessibleName(accessibleName);
    // Until a value arrives, the button is enabled only if it was asked to work while empty.
    setEnabled(enabledWhenEmpty);
}

void RowCopyButton::setValue(const QString& value)
{
    InlineCopyButton::setValue(value);
    // Re-enabling after the base call keeps a button meant to work while empty enabled, whatever
    // the base call did to that state.
    if (m_enabledWhenEmpty)
        setEnabled(true);
}

void RowCopyButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const Palette& palette = Palette::of(this);
    // Green after a copy and secondary otherwise; a disabled button overrides both with the
    // tertiary colour.
    QColor color = copied() ? palette.green : palette.secondary;
    if (!isEnabled())
        color = palette.tertiary;
    const QPixmap icon = copied() ? Icons::pixmap(QStringLiteral("checkmark"), 11, color, Icons::Weight::regular, devicePixelRatioF())
                                  : Icons::pixmap(QStringLiteral("doc.on.doc"), 11, color, Icons::Weight::regular, devicePixelRatioF());
    // The 11-pixel icon is centred: in a 20 by 20 button it is drawn at (4, 4).
    painter.drawPixmap(QPoint((width() - 11) / 2, (height() - 11) / 2), icon);
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Palette::faded(palette.accent, 0.6), 1));
        // Insetting by half a pixel keeps the one-pixel focus ring wholly inside the widget
        // instead of half cut off at its edges.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    }
}

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent)
{
    // An Ignored width lets layouts make the label as narrow as they like; refresh then elides to
    // whatever width it got.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setTextFormat(Qt::PlainText);
}

void ElidedLabel::setFullText(const QString& text)
{
    m_full = text;
    refresh();
}

// A zero minimum width means a long text never forces its column wider.
QSize ElidedLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    // Elides again for the new width once the base class has applied it.
    refresh();
}

void ElidedLabel::refresh()
{
    // Only the start can show, so a long text costs no more than a short one.
    constexpr qsizetype shown = 400;
    // The first line ends at whichever of \n or \r comes first: in "ab\r\ncd" the \r at 2 comes
    // before the \n at 3, so the line is "ab".
    qsizetype cut = m_full.indexOf(u'\n');
    const qsizetype carriage = m_full.indexOf(u'\r');
    if (carriage >= 0 && (cut < 0 || carriage < cut))
        cut = carriage;
    bool truncated = cut >= 0;
    QString line = truncated ? m_full.first(cut) : m_full;
    if (line.size() > shown) {
        line.truncate(shown);
        truncated = true;
    }
    // An ellipsis marks any text cut here, by a line break or by the 400-character limit, even
    // when the rest would fit; elidedText then trims further to the width.
    if (truncated)
        line += QChar(0x2026);
    setText(fontMetrics().elidedText(line, Qt::ElideRight, std::max(0, width())));
    setToolTip(QString());
}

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
    // No scroll bars: the view grows with its text instead, up to maxLines, past which the lines
    // below stay out of view.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // A fixed vertical policy, since fitHeight sets the height itself.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    document()->setDocumentMargin(0);
    viewport()->setAutoFillBackground(false);
    // Transparent, so the text sits on whatever the parent paints beneath it.
    setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));
    setUndoRedoEnabled(false);
}

void WrappingTextView::setText(const QString& text)
{
    // The same text again causes no relayout and keeps the selection.
    if (text == m_text)
        return;
    // m_text keeps the full text, which text() returns, while the document holds at most 1000
    // characters plus the ellipsis.
    m_text = text;
    QString shown = text;
    if (shown.size() > wrappingViewLimit) {
        shown.truncate(wrappingViewLimit);
        shown += QChar(0x2026);
    }
    setPlainText(shown);
    fitHeight();
}

void WrappingTextView::setMaxLines(int lines)
{
    m_maxLines = lines;
    fitHeight();
}

void WrappingTextView::setCentered(bool centered)
{
    // Starts from the current option so its other settings stay; the wrap mode is set again
    // because the whole option is replaced.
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

// Both hints report the current fixed height, so layouts take the height fitHeight left.
QSize WrappingTextView::sizeHint() const { return {QTextEdit::sizeHint().width(), height()}; }
QSize WrappingTextView::minimumSizeHint() const { return {0, height()}; }

void WrappingTextView::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    fitHeight();
}

void WrappingTextView::fitHeight()
{
    // Before the viewport has a width, the widget's own width is used, so the first measure still
    // wraps to a width.
    document()->setTextWidth(viewport()->width() > 0 ? viewport()->width() : width());
    const int lineHeight = fontMetrics().lineSpacing();
    // The document's height, capped at maxLines rows when set and never below one row: with
    // 16-pixel rows, maxLines 3 and a document 80 pixels tall, the height is 48; a document
    // shorter than a row still gets 16.
    int height = int(std::ceil(document()->size().height()));
    if (m_maxLines > 0)
        height = std::min(height, lineHeight * m_maxLines);
    height = std::max(height, lineHeight);
    // Only a real change calls setFixedHeight, whose resize brings resizeEvent and this method
    // round again; the second pass finds the height equal and stops.
    if (height != this->height())
        setFixedHeight(height);
}

RoundedFieldBox::RoundedFieldBox(QWidget* parent) : QFrame(parent) {}

void RoundedFieldBox::trackFocusOf(QWidget* child) { child->installEventFilter(this); }

bool RoundedFieldBox::eventFilter(QObject* watched, QEvent* event)
{
    // Every tracked child feeds the one flag, so when focus moves between two tracked children the
    // FocusOut is followed by a FocusIn and the box stays highlighted.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        m_focused = event->type() == QEvent::FocusIn;
        update();
    }
    return QFrame::eventFilter(watched, event);
}

void RoundedFieldBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Palette& palette = Palette::of(this);
    const bool highlighted = m_highlightsFocus && m_focused;
    // The pen is centred on the path, so the rectangle is inset by half the pen width: a 1.5-pixel
    // focused outline is inset 0.75 on each side and stays fully inside.
    const qreal width = highlighted ? 1.5 : 0.5;
    const QRectF box = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
    painter.setBrush(m_windowBackground ? palette.window : palette.control);
    QColor stroke = palette.separator;
    // With highlighting on, the unfocused outline is a fainter separator than the plain box draws.
    if (highlighted)
        stroke = Palette::faded(palette.accent, 0.6);
    else if (m_highlightsFocus)
        stroke = Palette::faded(palette.separator, 0.5);
    painter.setPen(QPen(stroke, width));
    painter.drawRoundedRect(box, m_radius, m_radius);
}

QWidget* insetDivider(QWidget* parent, int inset) { return new Divider(Divider::Spacing{inset, inset, 0, 0}, parent); }

EditorPane addEditorPane(ToolScreen* screen, const QString& placeholder)
{
    EditorPane pane;
    pane.row = new QHBoxLayout;
    pane.row->setContentsMargins(0, 0, 0, 0);
    pane.row->setSpacing(0);
    // A stretch of 1 gives the pane's row the body's spare height.
    screen->bodyLayout()->addLayout(pane.row, 1);
    pane.input = new TextInputPanel(placeholder, screen->body());
    // The editor takes stretch 1 in the row; what the caller adds after the divider shares the
    // width by its own stretch.
    pane.row->addWidget(pane.input, 1);
    pane.row->addWidget(new Divider(Qt::Vertical, screen->body()));
    return pane;
}

ScrollingColumn makeScrollingColumn(QWidget* parent, int spacing)
{
    ScrollingColumn column;
    column.area = new QScrollArea(parent);
    // A resizable widget follows the area's width, which with no horizontal bar means the column
    // never scrolls sideways.
    column.area->setWidgetResizable(true);
    column.area->setFrameShape(QFrame::NoFrame);
    column.area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With no fill of its own, the viewport lets the parent's background show through.
    column.area->viewport()->setAutoFillBackground(false);
    column.content = new QWidget(column.area);
    column.area->setWidget(column.content);
    column.layout = new QVBoxLayout(column.content);
    column.layout->setContentsMargins(0, 0, 0, 0);
    column.layout->setSpacing(spacing);
    return column;
}

namespace {
class FirstShowFocus final : public QObject {
public:
    FirstShowFocus(QWidget* screen, TextInputPanel* input) : QObject(screen), m_input(input)
    {
        // The helper watches the screen's events, not the editor's, and as the screen's child it
        // goes with the screen if it is never shown.
        screen->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            m_input->setFocused(true);
            // Deleting itself after the first Show means later shows leave the focus alone.
            deleteLater();
        }
        // Returning false lets the Show event still reach the screen.
        return false;
    }

private:
    TextInputPanel* m_input;
};
}  // namespace

void focusWhenFirstShown(QWidget* screen, TextInputPanel* input) { new FirstShowFocus(screen, input); }
