/*
 * Declares the unit conversion screen. It pairs a `UnitConverterModel` with the widgets that show
 * the model's state. The accessors hand out the stored pointers, and `model()` dereferences
 * `m_model`, so it needs the model to exist. The private methods are the handlers that redraw the
 * view when the model's category, units or input change, plus the copy action.
 */
#pragma once

#include "toolkit/ToneLabel.h"
#include "toolkit/ToolScreen.h"

#include <QList>

class CategoryPill;
class PillStrip;
class PlainTextButton;
class QComboBox;
class QLabel;
class QLineEdit;
class ShrinkingLabel;
class SymbolButton;
class UnitConverterModel;

// Converts a typed number between two units of one quantity, live, with the formula underneath.
class UnitConverterView : public ToolScreen {
    Q_OBJECT
public:
    explicit UnitConverterView(const ToolContext& context, QWidget* parent = nullptr);

    const UnitConverterModel& model() const { return *m_model; }
    // Pills in category order, so position i selects category i.
    const QList<CategoryPill*>& pills() const { return m_pills; }
    PillStrip* pillStrip() const { return m_pillStrip; }
    QComboBox* fromPicker() const { return m_fromPicker; }
    QComboBox* toPicker() const { return m_toPicker; }
    QLineEdit* valueField() const { return m_field; }
    PlainTextButton* swapButton() const { return m_swap; }
    PlainTextButton* clearButton() const { return m_clear; }
    ShrinkingLabel* resultLabel() const { return m_result; }
    QLabel* resultSymbol() const { return m_symbol; }
    SymbolButton* copyButton() const { return m_copy; }
    QLabel* formulaLabel() const { return m_formula; }

private:
    // Rebuilds the pills' selection and the pickers' items.
    void categoryChanged();
    // Syncs the pickers' indexes from the model, then redraws the result.
    void unitsChanged();
    void refreshResult();
    void copyResult();

    UnitConverterModel* m_model = nullptr;
    QList<CategoryPill*> m_pills;
    PillStrip* m_pillStrip = nullptr;
    QComboBox* m_fromPicker = nullptr;
    QComboBox* m_toPicker = nullptr;
    QLineEdit* m_field = nullptr;
    PlainTextButton* m_swap = nullptr;
    PlainTextButton* m_clear = nullptr;
    ShrinkingLabel* m_result = nullptr;
    // Shows the symbol of the model's target unit next to the result.
    ToneLabel* m_symbol = nullptr;
    SymbolButton* m_copy = nullptr;
    ToneLabel* m_formula = nullptr;
};
