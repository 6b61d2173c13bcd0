/*
 * Declares HTMLEntityView, whose accessors expose its inner widgets to outside code. The private
 * setMode and convert drive everything the screen shows.
 */
#pragma once

#include "toolkit/ToolScreen.h"

class DeferredComputation;
class PlainTextButton;
class QWidget;
class SegmentedPicker;
class SymbolLabel;
class TextInputPanel;
class TextOutputPanel;
class ToneLabel;

// Text to HTML character references and back, live, with a count of the references involved.
class HTMLEntityView : public ToolScreen {
    Q_OBJECT
public:
    // Encode is 0, Decode 1, as the mode switch's segments are numbered.
    explicit HTMLEntityView(const ToolContext& context, QWidget* parent = nullptr);

    // Returns -1 only while construction is under way; after that it is 0 or 1.
    int mode() const { return m_mode; }
    SegmentedPicker* modeSwitch() const { return m_modeSwitch; }
    TextInputPanel* input() const { return m_input; }
    TextOutputPanel* output() const { return m_output; }
    ToneLabel* inputHeader() const { return m_inputHeader; }
    PlainTextButton* clearButton() const { return m_clear; }
    QWidget* countRow() const { return m_countRow; }
    ToneLabel* countLabel() const { return m_count; }

private:
    void setMode(int mode);
    void convert();
    // Only 0 counts as encoding, so any other value, the transient -1 included, reads as decode.
    bool encoding() const { return m_mode == 0; }

    // The constructor overrides this to -1 before calling setMode(0).
    int m_mode = 0;
    SegmentedPicker* m_modeSwitch = nullptr;
    QWidget* m_countRow = nullptr;
    SymbolLabel* m_encodeIcon = nullptr;
    SymbolLabel* m_decodeIcon = nullptr;
    ToneLabel* m_count = nullptr;
    ToneLabel* m_inputHeader = nullptr;
    PlainTextButton* m_clear = nullptr;
    TextInputPanel* m_input = nullptr;
    TextOutputPanel* m_output = nullptr;
    DeferredComputation* m_computation = nullptr;
};
