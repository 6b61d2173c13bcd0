#pragma once

#include "toolkit/ToolScreen.h"
#include "tools/colors/engine/ColorPickerModel.h"

class ColorSwatch;
class ColorTextRows;
class ColorWell;

// A colour chosen in the colour well, shown as a large swatch and as hex, rgb() and hsl() texts.
class ColorPickerToolView : public ToolScreen {
    Q_OBJECT
public:
    explicit ColorPickerToolView(const ToolContext& context, QWidget* parent = nullptr);

    ColorWell* well() const { return m_well; }
    ColorSwatch* swatch() const { return m_swatch; }
    ColorTextRows* textRows() const { return m_rows; }

private:
    void showColor();

    ColorPickerModel m_model;
    ColorSwatch* m_swatch = nullptr;
    ColorWell* m_well = nullptr;
    ColorTextRows* m_rows = nullptr;
};
