/*
 * Builds a screen that shows a base colour from a BaseColorEditor next to its 180° rotation. It
 * shows that rotation again with its own hex text, copy button and HSL line, and below it the four
 * rotations listed in nearOppositeRows. The constructor lays out every widget once, under the
 * widget the column layout is installed on. refresh then rewrites every shown value from the
 * editor's current hex text. The editor is the only source of the colour: each hexChanged signal
 * reruns refresh, and no widget keeps a colour of its own.
 */
#include "tools/colors/screens/ColorOppositeView.h"

#include "toolkit/Divider.h"
#include "toolkit/InlineCopyButton.h"
#include "toolkit/SymbolLabel.h"
#include "tools/colors/engine/BaseColorEditor.h"
#include "tools/colors/engine/ColorHarmonies.h"
#include "tools/colors/screens/BaseColorRow.h"
#include "tools/colors/screens/ColorScreenParts.h"
#include "tools/colors/screens/ColorSwatch.h"
#include "tools/colors/screens/SwatchCell.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

ColorOppositeView::ColorOppositeView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    QVBoxLayout* column = colorui::addColorColumn(this);
    // Every child below is parented to this widget, the one the scrolling column's layout is
    // installed on, so it scrolls with the column.
    QWidget* content = column->parentWidget();

    m_editor = new BaseColorEditor(this);
    m_baseRow = new BaseColorRow(m_editor, 50, midGrey, content);
    column->addWidget(m_baseRow);

    // The base beside its opposite.
    auto* comparison = new QHBoxLayout;
    comparison->setSpacing(16);
    m_base = new SwatchCell(SwatchCell::Options::captioned(80, QStringLiteral("Base"), false), content);
    comparison->addWidget(m_base, 1);
    comparison->addWidget(new SymbolLabel(QStringLiteral("arrow.left.arrow.right"), 18, TextTone::tertiary, content));
    m_opposite = new SwatchCell(SwatchCell::Options::captioned(80, QStringLiteral("Opposite")), content);
    comparison->addWidget(m_opposite, 1);
    column->addLayout(comparison);
    column->addWidget(new Divider(Qt::Horizontal, content));

    // The exact opposite with its own HSL.
    auto* exact = new QVBoxLayout;
    exact->setSpacing(8);
    exact->addWidget(colorui::sectionCaption(QStringLiteral("Exact Opposite (180°)"), content));
    auto* halves = new QHBoxLayout;
    halves->setSpacing(16);
    // A width of -1 gives the swatch an expanding horizontal policy (minimum 24 px), so it shares
    // the row with the details half; its corner radius is 8.
    m_exactSwatch = new ColorSwatch(56, content, -1, 8);
    m_exactSwatch->setCaption(QStringLiteral("Exact Opposite"));
    halves->addWidget(m_exactSwatch, 1);
    auto* details = new QVBoxLayout;
    details->setSpacing(4);
    auto* hexRow = new QHBoxLayout;
    hexRow->setSpacing(6);
    m_exactHex = new ToneLabel(QString(), Style::monospaceFont(13, QFont::Medium), TextTone::label, content);
    // Mouse selection lets the hex be copied by hand as well as through the copy button beside it.
    m_exactHex->setTextInteractionFlags(Qt::TextSelectableByMouse);
    hexRow->addWidget(m_exactHex);
    m_exactCopy = new InlineCopyButton(QStringLiteral("Exact Opposite"), content);
    hexRow->addWidget(m_exactCopy);
    hexRow->addStretch(1);
    // Stretches above and below centre the hex row and the HSL line vertically against the 56 px
    // swatch.
    details->addStretch(1);
    details->addLayout(hexRow);
    m_exactHsl = new ToneLabel(QString(), Style::font(11), TextTone::secondary, content);
    details->addWidget(m_exactHsl);
    details->addStretch(1);
    halves->addLayout(details, 1);
    exact->addLayout(halves);
    column->addLayout(exact);

    // Four near opposites.
    auto* near = new QVBoxLayout;
    near->setSpacing(8);
    near->addWidget(colorui::sectionCaption(QStringLiteral("Near Opposites"), content));
    auto* cells = new QHBoxLayout;
    cells->setSpacing(12);
    // Cell i is paired with nearOppositeRows[i] here and again in refresh, so nearOppositeRows
    // must hold at least four entries in the same order.
    for (int i = 0; i < 4; ++i) {
        m_near[i] = new SwatchCell(SwatchCell::Options::noted(50, QString::fromUtf16(nearOppositeRows[i].label)), content);
        cells->addWidget(m_near[i], 1);
    }
    near->addLayout(cells);
    column->addLayout(near);
    column->addStretch(1);

    // Connected before the first refresh, so the widgets first show whatever the editor starts
    // with and then follow every change.
    connect(m_editor, &BaseColorEditor::hexChanged, this, &ColorOppositeView::refresh);
    refresh();
}

void ColorOppositeView::refresh()
{
    // Every value below is derived from this one hex text, so all cells describe the same base
    // colour at once.
    const QString& hex = m_editor->hex();
    // Only the base cell shows the normalized text; the rotations are computed from the raw editor
    // text.
    const QString base = normalizedBaseHex(hex);
    m_base->setHex(base, swatchFill(base));
    const QString opposite = rotatedHex(hex, 180);
    m_opposite->setHex(opposite, swatchFill(opposite));
    // Because the caption was set in the constructor, readers hear "Exact Opposite: " followed by
    // this hex.
    m_exactSwatch->setFill(swatchFill(opposite), opposite);
    m_exactHex->setText(opposite);
    m_exactCopy->setValue(opposite);
    const QString hsl = oppositeHslLine(hex);
    m_exactHsl->setText(hsl);
    // The HSL line is also its accessible name, so screen readers announce the same text that is
    // shown.
    m_exactHsl->setAccessibleName(hsl);
    // Index i must match the order used to caption the near cells in the constructor.
    for (int i = 0; i < 4; ++i) {
        const QString text = rotatedHex(hex, nearOppositeRows[i].turn);
        m_near[i]->setHex(text, swatchFill(text));
    }
}
