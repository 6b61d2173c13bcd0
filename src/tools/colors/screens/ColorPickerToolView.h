#pragma once

#include "toolkit/ToolScreen.h"
#include "tools/colors/engine/ColorPickerModel.h"

class BaseColorEditor;
class ColorSwatch;
class ColorTextRows;
class ColorWell;
class QLineEdit;

// A colour chosen in the colour well, shown as a large swatch and as hex, rgb() and hsl() texts.
class ColorPickerToolView : public ToolScreen {
    Q_OBJECT
public:
    explicit ColorPickerToolView(const ToolContext& context, QWidget* parent = nullptr);

    ColorWell* well() const { return m_well; }
    // Where a colour is typed as hex (the colour panel's own hex box rewrites what is typed into it).
    QLineEdit* hexField() const { return m_hexField; }
    ColorSwatch* swatch() const { return m_swatch; }
    ColorTextRows* textRows() const { return m_rows; }

private:
    void showColor();

    ColorPickerModel m_model;
    ColorSwatch* m_swatch = nullptr;
    ColorWell* m_well = nullptr;
    QLineEdit* m_hexField = nullptr;
    BaseColorEditor* m_editor = nullptr;
    ColorTextRows* m_rows = nullptr;
};
