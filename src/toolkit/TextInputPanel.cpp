/*
 * Wraps one TextView editor in a padded vertical layout and relays it outward: each edit is
 * re-emitted as textChanged with the editor's buffer, and the editor's focus gain or loss, caught
 * by an event filter, as focusChanged. Reads and writes of the text go straight to the editor, and
 * setText skips the write when the buffer already equals the new text. The panel's window and base
 * colours come from its parent's palette, refreshed on construction and whenever the panel's
 * palette or parent changes.
 */
#include "toolkit/TextInputPanel.h"

#include "theme/Style.h"
#include "toolkit/TextView.h"

#include <QApplication>
#include <QEvent>
#include <QVBoxLayout>

TextInputPanel::TextInputPanel(const QString& placeholder, QWidget* parent) : QWidget(parent)
{
    // Filling with the Window colour set in refreshColors makes the margins around the editor
    // match the editor's own background.
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 8, 4, 8);
    m_editor = new TextView(this);
    m_editor->setFont(Style::font(13));
    m_editor->setPlaceholderText(placeholder);
    m_editor->setAccessibleName(placeholder);
    m_editor->setTabChangesFocus(true);
    m_editor->setDocumentMargin(4);
    m_editor->installEventFilter(this);
    layout->addWidget(m_editor);
    connect(m_editor, &TextView::textChanged, this, [this] { emit textChanged(m_editor->buffer()); });
    refreshColors();
}

QString TextInputPanel::text() const { return m_editor->text(); }

const TextBuffer& TextInputPanel::content() const { return m_editor->buffer(); }

bool TextInputPanel::isEmpty() const { return m_editor->isEmpty(); }

void TextInputPanel::setText(const QString& text)
{
    // Comparing first keeps the caret, scroll position and undo history when the same text is set
    // again, since TextView::setText resets all of them.
    if (!(m_editor->buffer() == text))
        m_editor->setText(text);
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
    // The event is only observed here; whether it goes on to the editor is left to the base class.
    return QWidget::eventFilter(watched, event);
}

void TextInputPanel::changeEvent(QEvent* event)
{
    // ParentChange counts because the colours are read from the parent: a panel moved under
    // another parent takes on that parent's theme.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        refreshColors();
    QWidget::changeEvent(event);
}

void TextInputPanel::refreshColors()
{
    // The theme is read from where the panel sits: its own window colour is the one set here, and
    // reading it back would keep the old theme after a switch.
    const Palette& palette = parentWidget() ? Palette::of(parentWidget()) : Palette::forTheme(
        QApplication::palette().color(QPalette::Window).lightness() < 128);
    QPalette p = this->palette();
    p.setColor(QPalette::Window, palette.control);
    p.setColor(QPalette::Base, palette.control);
    p.setColor(QPalette::PlaceholderText, palette.tertiary);
    setPalette(p);
}
