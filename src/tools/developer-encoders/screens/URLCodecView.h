/*
 * Declares the screen that converts text to and from percent-encoding. It keeps the current mode
 * and encoding style, which start as encode and query-value. It also keeps pointers to its clear
 * button, pickers, style description, input and output panels, all null until the screen is built.
 * Outside code reads and drives the screen through the accessors and through setMode and
 * setEncodingStyle.
 */
#pragma once

#include "toolkit/ToolContext.h"
#include "toolkit/ToolScreen.h"
#include "tools/developer-encoders/engine/UrlCodec.h"

// Forward declarations are enough here because the header only stores pointers to these types.
class DeferredComputation;
class PlainTextButton;
class SegmentedPicker;
class TextInputPanel;
class TextOutputPanel;
class ToneLabel;

// Percent-encodes text in one of two strengths, or decodes it, live as the user types.
class URLCodecView : public ToolScreen {
    Q_OBJECT
public:
    using Mode = UrlCodec::Mode;
    using EncodingStyle = UrlCodec::EncodingStyle;

    explicit URLCodecView(const ToolContext& context, QWidget* parent = nullptr);

    Mode mode() const { return m_mode; }
    EncodingStyle encodingStyle() const { return m_style; }
    void setMode(Mode mode);
    void setEncodingStyle(EncodingStyle style);

    PlainTextButton* clearButton() const { return m_clear; }
    SegmentedPicker* modePicker() const { return m_modePicker; }
    SegmentedPicker* stylePicker() const { return m_stylePicker; }
    ToneLabel* styleDescription() const { return m_description; }
    TextInputPanel* input() const { return m_input; }
    TextOutputPanel* output() const { return m_output; }

private:
    void refreshControls();
    void recompute();

    // Defaults the screen starts with before any call to setMode or setEncodingStyle.
    Mode m_mode = Mode::encode;
    EncodingStyle m_style = EncodingStyle::queryValue;
    DeferredComputation* m_computation = nullptr;
    PlainTextButton* m_clear = nullptr;
    SegmentedPicker* m_modePicker = nullptr;
    QWidget* m_styleDivider = nullptr;
    SegmentedPicker* m_stylePicker = nullptr;
    ToneLabel* m_description = nullptr;
    TextInputPanel* m_input = nullptr;
    TextOutputPanel* m_output = nullptr;
};
