#pragma once

#include "tools/colors/engine/ColorValues.h"

#include <QWidget>

class BaseColorEditor;
class ColorSwatch;
class ColorWell;
class QLineEdit;

// Keeps a hex field and a colour well in step through `editor`: typing moves the well at once, the
// field takes its canonical form when the user leaves it (or presses Return), and a colour picked in
// the well rewrites the field straight away.
namespace colorui {
void bindHexEditor(QLineEdit* field, ColorWell* well, BaseColorEditor* editor);
}  // namespace colorui

// The base colour of the hue, palette and tint tools: a swatch of what the field reads as, the caption
// "Base Color" above the hex field and the colour well. The first time it is shown it starts from a
// random colour.
class BaseColorRow : public QWidget {
    Q_OBJECT
public:
    // `fallback` fills the swatch while the text is not a colour.
    BaseColorRow(BaseColorEditor* editor, int swatchSize, Rgb fallback, QWidget* parent = nullptr);

    BaseColorEditor* editor() const { return m_editor; }
    QLineEdit* field() const { return m_field; }
    ColorWell* well() const { return m_well; }
    ColorSwatch* swatch() const { return m_swatch; }

private:
    void refreshSwatch();

    BaseColorEditor* m_editor;
    Rgb m_fallback;
    ColorSwatch* m_swatch = nullptr;
    QLineEdit* m_field = nullptr;
    ColorWell* m_well = nullptr;
};
