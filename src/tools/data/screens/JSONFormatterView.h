#pragma once

#include "toolkit/TextView.h"
#include "toolkit/ToolScreen.h"
#include "tools/data/engine/JSONFormatter.h"

class DeferredComputation;
class PlainTextButton;
class SegmentedPicker;
class SymbolLabel;
class TextInputPanel;
class TextOutputPanel;
class ToneLabel;

// Pasted JSON on the left, pretty or compact on the right, with a badge saying whether the text is
// JSON at all and the result's length above it.
class JSONFormatterView : public ToolScreen {
    Q_OBJECT
public:
    using Mode = JSONFormatter::Mode;

    explicit JSONFormatterView(const ToolContext& context, QWidget* parent = nullptr);

    Mode mode() const { return m_mode; }
    SegmentedPicker* modePicker() const { return m_modePicker; }
    PlainTextButton* clearButton() const { return m_clear; }
    TextInputPanel* input() const { return m_input; }
    TextOutputPanel* output() const { return m_output; }
    // "Valid JSON" or "Invalid JSON"; hidden while the editor is empty or a large text is being read.
    QWidget* badge() const { return m_badge; }
    QString badgeText() const;
    // Whether a large text is still being formatted off the UI thread.
    bool isBusy() const;

signals:
    void resultShown();

private:
    // A result as the worker hands it over: the output already made ready for the view.
    struct Shown {
        JSONFormatter::ScreenResult result;
        TextView::Prepared output;
    };
    void setMode(Mode mode);
    void recompute();
    void showResult(const Shown& shown);
    void showWorking();

    Mode m_mode = Mode::pretty;
    SegmentedPicker* m_modePicker = nullptr;
    PlainTextButton* m_clear = nullptr;
    QWidget* m_badge = nullptr;
    SymbolLabel* m_validSymbol = nullptr;
    SymbolLabel* m_invalidSymbol = nullptr;
    ToneLabel* m_badgeText = nullptr;
    TextInputPanel* m_input = nullptr;
    TextOutputPanel* m_output = nullptr;
    DeferredComputation* m_computation = nullptr;
};
