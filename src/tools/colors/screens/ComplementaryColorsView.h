#pragma once

#include "toolkit/ToolScreen.h"

#include <QList>

class BaseColorEditor;
class BaseColorRow;
class SwatchCell;

// The complementary, analogous, triadic and split-complementary colours of a base colour.
class ComplementaryColorsView : public ToolScreen {
    Q_OBJECT
public:
    explicit ComplementaryColorsView(const ToolContext& context, QWidget* parent = nullptr);

    BaseColorRow* baseRow() const { return m_baseRow; }
    // The cells of section `section` (0 Complementary … 3 Split-Complementary), left to right.
    QList<SwatchCell*> cells(int section) const { return m_cells.value(section); }

private:
    void refresh();

    BaseColorEditor* m_editor = nullptr;
    BaseColorRow* m_baseRow = nullptr;
    QList<QList<SwatchCell*>> m_cells;
};
