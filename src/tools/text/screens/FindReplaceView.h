/*
 * Declares the find-and-replace screen. The constructor builds the widgets, and read-only
 * accessors return them. Two private steps do the work: inputsChanged takes a snapshot of the
 * inputs and starts the computation, and showResult writes a ReplaceResult's count and text to the
 * preview panel.
 */
#pragma once

#include "toolkit/PlainTextButton.h"
#include "toolkit/ToolContext.h"
#include "toolkit/ToolScreen.h"
#include "tools/text/engine/FindReplace.h"

#include <functional>

class DeferredComputation;
class QLineEdit;
class QPushButton;
class TextInputPanel;
class TextOutputPanel;

// Shows the text with every occurrence of the find text replaced, and how many were replaced.
class FindReplaceView : public ToolScreen {
    Q_OBJECT
public:
    enum class Field { find, replace };

    explicit FindReplaceView(const ToolContext& context, QWidget* parent = nullptr);

    TextInputPanel* editor() const { return m_input; }
    QLineEdit* findField() const { return m_find; }
    QLineEdit* replaceField() const { return m_replace; }
    QPushButton* caseSensitiveToggle() const { return m_caseSensitive; }
    PlainTextButton* clearButton() const { return m_clear; }
    TextOutputPanel* output() const { return m_output; }

private:
    void inputsChanged();
    void showResult(const ReplaceResult& result, const QString& find);

    TextInputPanel* m_input = nullptr;
    QLineEdit* m_find = nullptr;
    QLineEdit* m_replace = nullptr;
    QPushButton* m_caseSensitive = nullptr;
    PlainTextButton* m_clear = nullptr;
    TextOutputPanel* m_output = nullptr;
    DeferredComputation* m_computation = nullptr;
};
