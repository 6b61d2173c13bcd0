/*
 * Declares the Markdown preview screen, which keeps the last text it sent off and a deferred
 * computation that turns that text into the preview's document.
 */
#pragma once

#include "toolkit/DeferredComputation.h"
#include "toolkit/ToolContext.h"
#include "toolkit/ToolScreen.h"

class MarkdownBlockList;
class PlainTextButton;
class TextBuffer;
class TextInputPanel;

// Markdown typed on the left, its rendered preview on the right, updated with every edit.
class MarkdownPreviewView : public ToolScreen {
    Q_OBJECT
public:
    explicit MarkdownPreviewView(const ToolContext& context, QWidget* parent = nullptr);

    TextInputPanel* inputPanel() const { return m_input; }
    MarkdownBlockList* preview() const { return m_preview; }
    PlainTextButton* clearButton() const { return m_clear; }
    bool isBusy() const { return m_computation.isBusy(); }

private:
    void textEdited(const TextBuffer& buffer);

    TextInputPanel* m_input = nullptr;
    MarkdownBlockList* m_preview = nullptr;
    PlainTextButton* m_clear = nullptr;
    // The last text handed to m_computation; an edit that yields the same text again is skipped.
    QString m_text;
    DeferredComputation m_computation;
};
