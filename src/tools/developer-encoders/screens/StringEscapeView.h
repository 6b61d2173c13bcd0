/*
 * Declares EscapeRow, a caption, copy button and value widget fed one StringEscape::EscapeRow at a
 * time. It also declares StringEscapeView, which owns four of these rows and a deferred
 * computation that refills them when the input or the mode changes.
 */
#pragma once

#include "toolkit/ToolContext.h"
#include "toolkit/ToolScreen.h"
#include "tools/developer-encoders/engine/StringEscape.h"

#include <array>

class DeferredComputation;
class InlineCopyButton;
class PlainTextButton;
class SegmentedPicker;
class TextInputPanel;
class ToneLabel;
class WrappingTextView;

// One dialect's result: its caption, a copy button and the converted text (up to four lines shown).
class EscapeRow : public QWidget {
    Q_OBJECT
public:
    explicit EscapeRow(QWidget* parent = nullptr);

    void setRow(const StringEscape::EscapeRow& row);
    QString label() const { return m_row.label; }
    QString value() const { return m_row.value; }
    InlineCopyButton* copyButton() const { return m_copy; }
    WrappingTextView* valueView() const { return m_value; }

private:
    void refreshColor();

    // Kept so label(), value() and refreshColor read what setRow was given, rather than the dash
    // shown for an empty value.
    StringEscape::EscapeRow m_row;
    ToneLabel* m_label = nullptr;
    InlineCopyButton* m_copy = nullptr;
    WrappingTextView* m_value = nullptr;
};

// Shows the input escaped (or unescaped) for JavaScript, HTML, SQL and JSON at once, live.
class StringEscapeView : public ToolScreen {
    Q_OBJECT
public:
    explicit StringEscapeView(const ToolContext& context, QWidget* parent = nullptr);

    StringEscape::EscapeMode mode() const { return m_mode; }
    void setMode(StringEscape::EscapeMode mode);

    SegmentedPicker* modePicker() const { return m_picker; }
    PlainTextButton* clearButton() const { return m_clear; }
    TextInputPanel* input() const { return m_input; }
    ToneLabel* headingLabel() const { return m_outputHeading; }
    EscapeRow* row(int index) const { return m_rows[std::size_t(index)]; }

private:
    void recompute();

    // The initial mode; the picker, placeholder and heading are built from it.
    StringEscape::EscapeMode m_mode = StringEscape::EscapeMode::escape;
    DeferredComputation* m_computation = nullptr;
    SegmentedPicker* m_picker = nullptr;
    PlainTextButton* m_clear = nullptr;
    TextInputPanel* m_input = nullptr;
    ToneLabel* m_outputHeading = nullptr;
    // Filled in the constructor. It has the same size as the array outputRows returns.
    std::array<EscapeRow*, 4> m_rows{};
};
