/*
 * Helpers the encoder screens build their widgets from: painted and boxed containers, captions,
 * field styling and button style sheets, with no state shared between them. Colours come from the
 * theme's Palette, read either while painting or inside a palette watcher, so these widgets follow
 * theme switches without further help. The two style-sheet builders instead return a fresh sheet
 * for the palette they are given, and the caller has to apply it again when the theme changes.
 */
#include "tools/developer-encoders/screens/EncoderScreenParts.h"

#include "theme/Style.h"
#include "toolkit/RoundedFieldBox.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/ToneLabel.h"

#include <QLineEdit>
#include <QPainter>
#include "toolkit/TextView.h"
#include <QPointer>
#include <QVBoxLayout>

RoundedCard::RoundedCard(qreal radius, QWidget* parent) : QFrame(parent), m_radius(radius) {}

// Fills the whole widget with the control colour and no pen, so there is never an outline; the
// radius is the one given to the constructor.
void RoundedCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::of(this).control);
    // The colour is read from the palette at every paint, so a theme switch needs only a repaint.
    painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}

QLabel* spacedCaption(const QString& text, QWidget* parent)
{
    QFont font = Style::font(10, QFont::DemiBold);
    // Adds half a pixel between letters on top of the font's own spacing.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    return new ToneLabel(text, font, TextTone::secondary, parent);
}

QString spokenValue(const QString& value)
{
    // The cap counts UTF-16 code units. A 10000-unit string becomes its first 4000 units followed
    // by "… (10000 characters in all)".
    constexpr qsizetype limit = 4000;
    if (value.size() <= limit)
        return value;
    qsizetype cut = limit;
    // If unit 4000 opens a surrogate pair, cutting after it would leave half a character, so the
    // cut steps back to 3999 and the whole pair is dropped.
    if (value[cut - 1].isHighSurrogate())
        --cut;
    return value.left(cut) + QStringLiteral("… (%1 characters in all)").arg(value.size());
}

void makeBareField(QLineEdit* field)
{
    field->setFrame(false);
    // A widget with a style sheet no longer hears of palette changes, and takes its colours from the
    // sheet: the sheet names them, and its parent tells when to write it again.
    QWidget* watched = field->parentWidget() ? field->parentWidget() : field;
    // The watch sits on the parent when there is one, otherwise on the field itself.
    Style::watchPalette(watched, [watched, field = QPointer<QLineEdit>(field)] {
        // The parent can outlive the field, so the guarded pointer turns later notices into no-ops
        // once the field is gone.
        if (!field)
            return;
        const Palette& palette = Palette::of(watched);
        const QString sheet = QStringLiteral("QLineEdit { background: transparent; color: %1; }")
                                  .arg(palette.label.name(QColor::HexArgb));
        // Writing only when the sheet text differs keeps repeated notices from restyling the field
        // for nothing.
        if (field->styleSheet() != sheet)
            field->setStyleSheet(sheet);
        QPalette colors = field->palette();
        // The placeholder colour goes through the palette, not the sheet, and is set only when it
        // differs from the tertiary colour.
        if (colors.color(QPalette::PlaceholderText) != palette.tertiary) {
            colors.setColor(QPalette::PlaceholderText, palette.tertiary);
            field->setPalette(colors);
        }
    });
}

// The box is parented to `parent` and the panel to the box, so the caller only has to place `box`
// in a layout.
BoxedInput boxedInput(const QString& placeholder, QWidget* parent)
{
    BoxedInput boxed;
    boxed.box = new RoundedFieldBox(parent);
    boxed.box->setHighlightsFocus(true);
    auto* layout = new QVBoxLayout(boxed.box);
    // Inset enough that the editor's square corners stay inside the rounded outline.
    layout->setContentsMargins(2, 2, 2, 2);
    boxed.input = new TextInputPanel(placeholder, boxed.box);
    // The box follows the panel's inner editor, because that is the widget that actually receives
    // focus.
    boxed.box->trackFocusOf(boxed.input->editor());
    layout->addWidget(boxed.input);
    return boxed;
}

QString prominentButtonSheet(const Palette& palette, int radius, const QString& padding)
{
    // The first `arg` fills %1 to %3, and each later single `arg` replaces the lowest marker left,
    // so the radius lands in %4 and the padding in %5. For example, 6 and "4px 12px" give
    // "border-radius: 6px; padding: 4px 12px". The pressed colour is the accent darkened to 1/1.2
    // of its value.
    return QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: %4px; padding: %5; }"
                          "QPushButton:pressed { background: %2; }"
                          "QPushButton:focus { outline: none; border: 1px solid %3; }")
        .arg(palette.accent.name(), palette.accent.darker(120).name(), palette.label.name(QColor::HexArgb))
        .arg(radius)
        .arg(padding);
}

QString borderedButtonSheet(const Palette& palette, const QColor& text, int radius, const QString& padding)
{
    // The colours fill %1 to %5, then the radius fills %6 and the padding %7. The focus border is
    // the accent faded by 0.6, and the pressed background is the palette's quaternary.
    return QStringLiteral("QPushButton { background: %1; color: %2; border: 0.5px solid %3; border-radius: %6px; padding: %7; }"
                          "QPushButton:pressed { background: %4; }"
                          "QPushButton:focus { outline: none; border: 1px solid %5; }")
        .arg(palette.control.name(), text.name(QColor::HexArgb), palette.separator.name(QColor::HexArgb),
             palette.quaternary.name(QColor::HexArgb), Palette::faded(palette.accent, 0.6).name(QColor::HexArgb))
        .arg(radius)
        .arg(padding);
}
