/*
 * Builds one section per entry of harmonyRows, each with a caption and a row of cells, under a
 * base colour row. refresh recomputes every cell from the editor's hex, turned by that section's
 * angles. m_cells mirrors harmonyRows: cell i of section s shows the turn
 * harmonyRows[s].cells()[i], and refresh depends on that pairing.
 */
#include "tools/colors/screens/ComplementaryColorsView.h"

#include "tools/colors/engine/BaseColorEditor.h"
#include "tools/colors/engine/ColorHarmonies.h"
#include "tools/colors/screens/BaseColorRow.h"
#include "tools/colors/screens/ColorScreenParts.h"
#include "tools/colors/screens/SwatchCell.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

ComplementaryColorsView::ComplementaryColorsView(const ToolContext& context, QWidget* parent)
    : ToolScreen(context, parent)
{
    QVBoxLayout* column = colorui::addColorColumn(this);
    QWidget* content = column->parentWidget();

    m_editor = new BaseColorEditor(this);
    m_baseRow = new BaseColorRow(m_editor, 50, midGrey, content);
    column->addWidget(m_baseRow);

    for (const HarmonySection& harmony : harmonyRows) {
        const QString heading = QString::fromUtf16(harmony.heading);
        auto* section = new QVBoxLayout;
        section->setSpacing(8);
        section->addWidget(colorui::sectionCaption(heading, content));
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        QList<SwatchCell*> cells;
        for (qsizetype i = 0; i < qsizetype(harmony.cells().size()); ++i) {
            // Numbering depends on turnCount while the cell count comes from cells(): a heading H
            // with turnCount above one names its cells "H 1", "H 2" and so on; otherwise each cell
            // takes the heading alone.
            const QString name = harmony.turnCount > 1 ? heading + u' ' + QString::number(i + 1) : heading;
            auto* cell = new SwatchCell(SwatchCell::Options::plain(50, name), content);
            row->addWidget(cell, 1);
            cells.append(cell);
        }
        section->addLayout(row);
        column->addLayout(section);
        // Appended in harmonyRows order, so index s in refresh finds the matching turns.
        m_cells.append(cells);
    }
    column->addStretch(1);

    connect(m_editor, &BaseColorEditor::hexChanged, this, &ComplementaryColorsView::refresh);
    refresh();
}

void ComplementaryColorsView::refresh()
{
    for (qsizetype s = 0; s < m_cells.size(); ++s) {
        const auto turns = harmonyRows[s].cells();
        for (qsizetype i = 0; i < m_cells[s].size(); ++i) {
            // Each cell is its own rotation of the raw editor hex, so cells stay independent of
            // one another.
            const QString text = rotatedHex(m_editor->hex(), turns[std::size_t(i)]);
            m_cells[s][i]->setHex(text, swatchFill(text));
        }
    }
}
