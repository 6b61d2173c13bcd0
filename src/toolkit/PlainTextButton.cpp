/*
 * Styles a flat push button entirely through a style sheet rebuilt by refresh. It runs from the
 * palette watcher, on each tone or symbol change, and when the palette changes. The colour comes
 * from the tone against the parent's palette and tints both the text and the optional icon.
 */
#include "toolkit/PlainTextButton.h"

#include "platform/Icons.h"

#include <QEvent>
#include <QTimer>

PlainTextButton::PlainTextButton(const QString& text, const QString& symbol, QWidget* parent)
    : QPushButton(text, parent), m_symbol(symbol)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setFont(Style::font(13));
    setIconSize(QSize(12, 12));
    Style::watchPalette(this, [this] { refresh(); });
}

void PlainTextButton::setTone(TextTone tone)
{
    // An unchanged tone skips rebuilding the style sheet.
    if (m_tone == tone)
        return;
    m_tone = tone;
    refresh();
}

void PlainTextButton::setSymbol(const QString& symbol)
{
    m_symbol = symbol;
    refresh();
}

void PlainTextButton::setActive(bool active)
{
    setEnabled(active);
    setTone(active ? TextTone::accent : TextTone::tertiary);
}

void PlainTextButton::refresh()
{
    // The parent's palette is read when there is a parent, so the button matches the surface it
    // sits on.
    const Palette& palette = Palette::of(parentWidget() ? parentWidget() : this);
    const QColor color = toneColor(m_tone, palette);
    if (!m_symbol.isEmpty())
        setIcon(Icons::icon(m_symbol, color, Icons::Weight::semibold));
    // Only the secondary tone gets a hover rule; for other tones %2 is filled with an empty
    // string.
    const QString hover = m_tone == TextTone::secondary
                              ? QStringLiteral("QPushButton:hover { color: %1; }").arg(palette.label.name(QColor::HexArgb))
                              : QString();
    setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; padding: 2px 0px; color: %1; }"
                                 "%2"
                                 "QPushButton:focus { outline: none; text-decoration: underline; }")
                      .arg(color.name(QColor::HexArgb), hover));
}
