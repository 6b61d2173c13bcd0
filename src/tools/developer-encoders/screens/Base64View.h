/*
 * Declares the Base64 screen: its mode, accessors to its widgets, and the DeferredComputation
 * through which each conversion runs.
 */
#pragma once

#include "toolkit/ToolScreen.h"

class DeferredComputation;
class PlainTextButton;
class SegmentedPicker;
class TextInputPanel;
class TextOutputPanel;

// Text to Base64 and back, live, with the result beside the input.
class Base64View : public ToolScreen {
    Q_OBJECT
public:
    enum class Mode { encode, decode };

    explicit Base64View(const ToolContext& context, QWidget* parent = nullptr);

    Mode mode() const { return m_mode; }
    SegmentedPicker* modeSwitch() const { return m_modeSwitch; }
    PlainTextButton* clearButton() const { return m_clear; }
    TextInputPanel* input() const { return m_input; }
    TextOutputPanel* output() const { return m_output; }

private:
    void setMode(Mode mode);
    void convert();

    // Starts in encode, matching the mode switch, whose first segment is chosen when it is made.
    Mode m_mode = Mode::encode;
    SegmentedPicker* m_modeSwitch = nullptr;
    PlainTextButton* m_clear = nullptr;
    TextInputPanel* m_input = nullptr;
    TextOutputPanel* m_output = nullptr;
    DeferredComputation* m_computation = nullptr;
};
