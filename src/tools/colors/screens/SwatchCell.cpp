/*
 * Builds one colour cell: a swatch, an optional caption row, then the hex text, and a copy button
 * only when `copyable` is set. The button sits beside the hex text, or, when a note is given,
 * beside the note on a row of its own. The three `Options` factories each fill exactly one of
 * caption, note or accessible caption. After construction, `setHex` pushes one text into the
 * swatch, the label's accessible name and the copy button. `fitText` then elides the visible hex
 * text to the width the row leaves it, again on every resize.
 */
#include "tools/colors/screens/SwatchCell.h"

#include "toolkit/InlineCopyButton.h"
#include "tools/colors/screens/ColorScreenParts.h"
#include "tools/colors/screens/ColorSwatch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Equal stretches on both sides keep the widgets centred; a null `second` adds only `first`. The
// spacing of 4 is the same 4 that `fitText` subtracts beside the copy button.
QHBoxLayout* centredRow(QWidget* first, QWidget* second)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    row->addStretch(1);
    row->addWidget(first);
    if (second)
        row->addWidget(second);
    row->addStretch(1);
    return row;
}

}  // namespace

SwatchCell::Options SwatchCell::Options::captioned(int swatchHeight, const QString& caption, bool copyable)
{
    Options options;
    options.swatchHeight = swatchHeight;
    options.caption = caption;
    options.copyable = copyable;
    return options;
}

SwatchCell::Options SwatchCell::Options::noted(int swatchHeight, const QString& note)
{
    Options options;
    options.swatchHeight = swatchHeight;
    options.note = note;
    return options;
}

SwatchCell::Options SwatchCell::Options::plain(int swatchHeight, const QString& accessibleCaption)
{
    Options options;
    options.swatchHeight = swatchHeight;
    options.accessibleCaption = accessibleCaption;
    return options;
}

SwatchCell::SwatchCell(const Options& options, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    // What names the swatch and its copy button for a screen reader.
    const QString& name = !options.caption.isEmpty() ? options.caption
                          : !options.note.isEmpty()  ? options.note
                                                     : options.accessibleCaption;
    // `name` is the first non-empty of caption, note and accessible caption, so the swatch and the
    // copy button are announced alike.
    m_swatch = new ColorSwatch(options.swatchHeight, this, -1, 8);
    m_swatch->setCaption(name);
    column->addWidget(m_swatch);

    if (!options.caption.isEmpty())
        column->addLayout(centredRow(new ToneLabel(options.caption, Style::font(11, QFont::Medium), TextTone::label, this), nullptr));

    // `m_copy` stays null for a cell that is not copyable, and `centredRow` then lays out the hex
    // text alone.
    m_hex = colorui::hexCaption(this);
    if (options.copyable)
        m_copy = new InlineCopyButton(name, this);
    // Records whether the copy button shares the hex row; `fitText` only leaves room for the
    // button in that case.
    m_note = !options.note.isEmpty();
    if (!m_note) {
        column->addLayout(centredRow(m_hex, m_copy));
    } else {
        column->addLayout(centredRow(m_hex, nullptr));
        auto* note = new ToneLabel(options.note, Style::font(10), TextTone::tertiary, this);
        column->addLayout(centredRow(note, m_copy));
    }
}

void SwatchCell::setHex(const QString& text, Rgb fill)
{
    m_swatch->setFill(fill, text);
    // `m_text` must be set before `fitText`, which elides `m_text`; the label's shown text comes
    // only from `fitText`, so it may be cut while the accessible name and the copied value stay
    // whole.
    m_text = text;
    m_hex->setAccessibleName(text);
    fitText();
    if (m_copy)
        m_copy->setValue(text);
}

void SwatchCell::resizeEvent(QResizeEvent* event)
{
    // The elided text depends on the width, so every resize recomputes it.
    QWidget::resizeEvent(event);
    fitText();
}

void SwatchCell::fitText()
{
    // A text that is not a colour can be long (the palette shows it as typed): one line, cut short.
    const int room = std::max(0, width() - (m_copy && !m_note ? m_copy->width() + 4 : 0));
    m_hex->setText(m_hex->fontMetrics().elidedText(m_text, Qt::ElideRight, room));
}
