#include "toolkit/TextInputPanel.h"

#include "theme/Style.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

TextInputPanel::TextInputPanel(const QString& placeholder, QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 8, 4, 8);
    m_editor = new QPlainTextEdit(this);
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setFont(Style::font(13));
    m_editor->setPlaceholderText(placeholder);
    m_editor->setAccessibleName(placeholder);
    m_editor->setTabChangesFocus(true);
    m_editor->document()->setDocumentMargin(4);
    m_editor->installEventFilter(this);
    layout->addWidget(m_editor);
    // Copying the whole document out at every keystroke costs tens of milliseconds on megabytes of text,
    // so the panel keeps its own copy and patches only the part that changed.
    connect(m_editor->document(), &QTextDocument::contentsChange, this, &TextInputPanel::patchText);
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] { emit textChanged(m_text); });
    refreshColors();
}

QString TextInputPanel::text() const { return m_text; }

void TextInputPanel::setText(const QString& text)
{
    if (text != m_text)
        m_editor->setPlainText(text);
}

void TextInputPanel::patchText(int position, int removed, int added)
{
    QTextDocument* document = m_editor->document();
    const qsizetype length = document->characterCount() - 1;  // without the document's final separator
    if (position < 0 || position + removed > m_text.size() || position + added > length) {
        m_text = m_editor->toPlainText();
        return;
    }
    QTextCursor cursor(document);
    cursor.setPosition(position);
    cursor.setPosition(position + added, QTextCursor::KeepAnchor);
    QString inserted = cursor.selectedText();
    inserted.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    inserted.replace(QChar::LineSeparator, QLatin1Char('\n'));
    m_text.replace(position, removed, inserted);
    if (m_text.size() != length)
        m_text = m_editor->toPlainText();
}

void TextInputPanel::setFocused(bool focused)
{
    if (focused)
        m_editor->setFocus(Qt::OtherFocusReason);
    else
        m_editor->clearFocus();
}

bool TextInputPanel::isFocused() const { return m_editor->hasFocus(); }

bool TextInputPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        emit focusChanged(event->type() == QEvent::FocusIn);
    return QWidget::eventFilter(watched, event);
}

void TextInputPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        refreshColors();
    QWidget::changeEvent(event);
}

void TextInputPanel::refreshColors()
{
    const Palette& palette = Palette::of(this);
    QPalette p = this->palette();
    p.setColor(QPalette::Window, palette.control);
    p.setColor(QPalette::Base, palette.control);
    p.setColor(QPalette::PlaceholderText, palette.tertiary);
    setPalette(p);
}
