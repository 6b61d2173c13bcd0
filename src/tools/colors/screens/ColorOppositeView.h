/*
 * Declares the opposite-colour screen: the constructor builds the widgets and wires the editor,
 * and the accessors return those widgets so callers can read what refresh last wrote.
 */
#pragma once

#include "toolkit/ToolScreen.h"

class BaseColorEditor;
class BaseColorRow;
class ColorSwatch;
class InlineCopyButton;
class QLabel;
class SwatchCell;

// A base colour's opposite on the colour wheel (its hue turned by 180°) and four near opposites.
class ColorOppositeView : public ToolScreen {
    Q_OBJECT
public:
    explicit ColorOppositeView(const ToolContext& context, QWidget* parent = nullptr);

    BaseColorRow* baseRow() const { return m_baseRow; }
    SwatchCell* baseCell() const { return m_base; }
    SwatchCell* oppositeCell() const { return m_opposite; }
    QLabel* exactOppositeHex() const { return m_exactHex; }
    InlineCopyButton* exactOppositeCopyButton() const { return m_exactCopy; }
    QLabel* exactOppositeHsl() const { return m_exactHsl; }
    // index must lie in 0 to 3; the plain array is read without a check.
    SwatchCell* nearOpposite(int index) const { return m_near[index]; }

private:
    void refresh();

    // Created in the constructor with the screen as parent; its hexChanged signal drives refresh.
    BaseColorEditor* m_editor = nullptr;
    BaseColorRow* m_baseRow = nullptr;
    SwatchCell* m_base = nullptr;
    SwatchCell* m_opposite = nullptr;
    ColorSwatch* m_exactSwatch = nullptr;
    QLabel* m_exactHex = nullptr;
    InlineCopyButton* m_exactCopy = nullptr;
    QLabel* m_exactHsl = nullptr;
    // Filled in the constructor in nearOppositeRows order.
    SwatchCell* m_near[4] = {};
};
