#pragma once

#include "toolkit/ToolScreen.h"

class BaseColorEditor;
class ColorSwatch;
class ColorWell;
class ContrastPreview;
class QLabel;
class QLineEdit;

// The WCAG 2 contrast of a text colour on a background colour: a preview, the ratio and the four
// AA and AAA marks.
class ContrastCheckerView : public ToolScreen {
    Q_OBJECT
public:
    explicit ContrastCheckerView(const ToolContext& context, QWidget* parent = nullptr);

    struct ColorInput {
        BaseColorEditor* editor = nullptr;
        ColorSwatch* swatch = nullptr;
        QLineEdit* field = nullptr;
        ColorWell* well = nullptr;
    };
    const ColorInput& foreground() const { return m_foreground; }
    const ColorInput& background() const { return m_background; }
    QLabel* ratioLabel() const { return m_ratio; }
    QWidget* preview() const;
    // The result mark of WCAG row `index`; readers hear "AA Normal Text: Pass" or "…: Fail".
    QWidget* resultMark(int index) const { return m_marks[index]; }
    bool passes(int index) const { return m_passes[index]; }

private:
    QWidget* makeInput(const QString& caption, ColorInput& input, QWidget* parent);
    QWidget* makeLevels(QWidget* parent);
    void refresh();

    ColorInput m_foreground;
    ColorInput m_background;
    ContrastPreview* m_preview = nullptr;
    QLabel* m_ratio = nullptr;
    QWidget* m_marks[4] = {};
    QWidget* m_passSymbols[4] = {};
    QWidget* m_failSymbols[4] = {};
    bool m_passes[4] = {};
};
