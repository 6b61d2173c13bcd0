/*
 * Declares the Roman numeral screen. `m_mode` starts at `toRoman` and changes only through
 * `setMode`. The accessors expose the widgets, including the inner line edit of `m_box`, which is
 * also kept in `m_field`. The private methods set the mode, clear the input, redraw the view and
 * fold the reference table.
 */
#pragma once

#include "toolkit/ToneLabel.h"
#include "toolkit/ToolScreen.h"
#include "tools/math/engine/RomanNumerals.h"

class PlainTextButton;
class QLabel;
class QLineEdit;
class MathField;
class SegmentedPicker;
class ShrinkingLabel;

// Whole numbers from 1 to 3999 to Roman numerals and back, live, with a collapsible table of the symbols.
class RomanNumeralView : public ToolScreen {
    Q_OBJECT
public:
    explicit RomanNumeralView(const ToolContext& context, QWidget* parent = nullptr);

    // The direction currently in use, which changes only through `setMode`.
    RomanMode mode() const { return m_mode; }
    SegmentedPicker* modePicker() const { return m_modePicker; }
    QLineEdit* inputField() const { return m_field; }
    MathField* inputBox() const { return m_box; }
    QLabel* inputCaptionLabel() const { return m_inputCaption; }
    QLabel* errorLabel() const { return m_error; }
    QLabel* outputCaptionLabel() const { return m_outputCaption; }
    ShrinkingLabel* resultLabel() const { return m_result; }
    PlainTextButton* copyButton() const { return m_copy; }
    PlainTextButton* clearButton() const { return m_clear; }
    PlainTextButton* referenceToggle() const { return m_referenceToggle; }
    QWidget* referenceTable() const { return m_reference; }

private:
    void setMode(RomanMode mode);
    void clearInput();
    void refresh();
    void setReferenceExpanded(bool expanded);

    // Read by `refresh()` and the copy handler. Each mode change through `setMode` also clears the
    // input.
    RomanMode m_mode = RomanMode::toRoman;
    SegmentedPicker* m_modePicker = nullptr;
    ToneLabel* m_inputCaption = nullptr;
    MathField* m_box = nullptr;
    // The line edit inside `m_box`, kept separately because most handlers read or edit its text.
    QLineEdit* m_field = nullptr;
    ToneLabel* m_error = nullptr;
    ToneLabel* m_outputCaption = nullptr;
    ShrinkingLabel* m_result = nullptr;
    PlainTextButton* m_copy = nullptr;
    PlainTextButton* m_clear = nullptr;
    PlainTextButton* m_referenceToggle = nullptr;
    QWidget* m_reference = nullptr;
};
