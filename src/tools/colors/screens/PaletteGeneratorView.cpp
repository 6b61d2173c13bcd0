#include "tools/colors/screens/PaletteGeneratorView.h"

#include "toolkit/ToolHeader.h"
#include "tools/colors/engine/BaseColorEditor.h"
#include "tools/colors/engine/ColorHarmonies.h"
#include "tools/colors/screens/BaseColorRow.h"
#include "tools/colors/screens/ColorScreenParts.h"
#include "tools/colors/screens/SwatchCell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

PaletteGeneratorView::PaletteGeneratorView(const ToolContext& context, QWidget* parent) : ToolScreen(context, parent)
{
    // The screen names what it makes rather than the catalog entry.
    header()->titleLabel()->setText(QStringLiteral("Palette Generator"));
    setAccessibleName(QStringLiteral("Palette Generator"));

    QVBoxLayout* column = colorui::addColorColumn(this);
    QWidget* content = column->parentWidget();

    m_editor = new BaseColorEditor(this);
    m_baseRow = new BaseColorRow(m_editor, 50, midGrey, content);
    column->addWidget(m_baseRow);

    for (int p = 0; p < 3; ++p) {
        const QString title = paletteTitle(p);
        m_sections[p] = new QWidget(content);
        auto* section = new QVBoxLayout(m_sections[p]);
        section->setContentsMargins(0, 0, 0, 0);
        section->setSpacing(8);
        section->addWidget(colorui::sectionCaption(title, m_sections[p]));
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        for (int i = 0; i < 5; ++i) {
            m_cells[p][i] = new SwatchCell(
                SwatchCell::Options::plain(56, title + u' ' + QString::number(i + 1)), m_sections[p]);
            row->addWidget(m_cells[p][i], 1);
        }
        section->addLayout(row);
        column->addWidget(m_sections[p]);
        // No palette shows before the first build.
        m_sections[p]->hide();
    }
    column->addStretch(1);

    // Every change of the text rebuilds, whether it reads as a colour or not.
    connect(m_editor, &BaseColorEditor::hexChanged, this, &PaletteGeneratorView::rebuild);
    // The base row draws its random colour as it is shown, which rebuilds; should the draw fail or land
    // on the colour already there, the palettes of the starting colour show instead.
    colorui::whenFirstShown(this, [this] {
        if (m_palettes.isEmpty())
            rebuild();
    });
}

void PaletteGeneratorView::rebuild()
{
    const Palettes built = buildPalettes(m_editor->hex());
    m_palettes = QList<SwatchTexts>(built.begin(), built.end());
    for (int p = 0; p < 3; ++p) {
        for (int i = 0; i < 5; ++i) {
            const QString& text = m_palettes[p][i];
            m_cells[p][i]->setHex(text, swatchFill(text));
        }
        m_sections[p]->show();
    }
}
