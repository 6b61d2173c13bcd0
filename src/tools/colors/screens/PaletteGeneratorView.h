#pragma once

#include "toolkit/ToolScreen.h"
#include "tools/colors/engine/ColorPalette.h"

#include <QList>

class BaseColorEditor;
class BaseColorRow;
class SwatchCell;

// Analogous, complementary and monochromatic palettes of five colours built from a base colour.
class PaletteGeneratorView : public ToolScreen {
    Q_OBJECT
public:
    explicit PaletteGeneratorView(const ToolContext& context, QWidget* parent = nullptr);

    BaseColorRow* baseRow() const { return m_baseRow; }
    // The palettes on screen; none before the screen is first shown.
    const QList<SwatchTexts>& palettes() const { return m_palettes; }
    SwatchCell* cell(int palette, int index) const { return m_cells[palette][index]; }

private:
    void rebuild();

    BaseColorEditor* m_editor = nullptr;
    BaseColorRow* m_baseRow = nullptr;
    QList<SwatchTexts> m_palettes;
    QWidget* m_sections[3] = {};
    SwatchCell* m_cells[3][5] = {};
};
