#pragma once

#include "toolkit/ToolScreen.h"

#include <QList>

class CalcButton;
class CalculatorModel;
class PlainTextButton;
class QGridLayout;
class QScrollArea;
class QStackedWidget;
class QVariantAnimation;
class QVBoxLayout;
class ShrinkingLabel;

// The Calculator: a display and a grid of keys on the left, the recent calculations on the right. All
// arithmetic lives in the model; the screen shows its fields and hands it every key. The calculator
// reads no typed keys: its keys are buttons, reached with Tab and pressed with Space like any other.
class BasicCalculatorView : public ToolScreen {
    Q_OBJECT
public:
    explicit BasicCalculatorView(const ToolContext& context, QWidget* parent = nullptr);

    CalculatorModel* model() const { return m_model; }
    // The key showing `label`, such as "7" or "÷".
    CalcButton* key(const QString& label) const;
    const QList<CalcButton*>& keys() const { return m_keys; }
    PlainTextButton* clearHistoryButton() const { return m_clearHistory; }
    ShrinkingLabel* expressionLabel() const { return m_expression; }
    ShrinkingLabel* displayLabel() const { return m_display; }
    // The entries as listed, newest first; empty while the "Calculations appear here" message shows.
    QList<QWidget*> historyEntries() const;
    bool showsEmptyHistory() const;

private:
    void addKey(QGridLayout* grid, const QString& label, int row, int column, int columnSpan = 1);
    void refreshExpression();
    void refreshDisplay();
    void refreshHistory();

    CalculatorModel* m_model = nullptr;
    QList<CalcButton*> m_keys;
    PlainTextButton* m_clearHistory = nullptr;
    ShrinkingLabel* m_expression = nullptr;
    ShrinkingLabel* m_display = nullptr;
    QVariantAnimation* m_expressionFade = nullptr;
    QStackedWidget* m_historyStack = nullptr;
    QWidget* m_emptyHistory = nullptr;
    QScrollArea* m_historyScroll = nullptr;
    QVBoxLayout* m_historyList = nullptr;
};
