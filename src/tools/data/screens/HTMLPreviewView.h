#pragma once

#include "toolkit/ToolContext.h"
#include "toolkit/ToolScreen.h"
#include "tools/data/engine/HtmlPreviewBrowserCopy.h"

#include <QTimer>

#include <functional>

class CopyFeedback;
class PlainTextButton;
class TextBuffer;
class TextInputPanel;
class ToneLabel;
class WebPreview;

// HTML typed on the left, rendered on the right 0.3 s after the last edit; the code can be opened in
// the default browser, copied or cleared.
class HTMLPreviewView : public ToolScreen {
    Q_OBJECT
public:
    explicit HTMLPreviewView(const ToolContext& context, QWidget* parent = nullptr);

    static constexpr int debounceMs = 300;

    TextInputPanel* inputPanel() const { return m_input; }
    WebPreview* preview() const { return m_preview; }
    ToneLabel* lineCounter() const { return m_lines; }
    PlainTextButton* openButton() const { return m_open; }
    PlainTextButton* copyButton() const { return m_copy; }
    PlainTextButton* clearButton() const { return m_clear; }
    // What "Open in Browser" hands its file to; the desktop's handler unless a test hands in its own.
    void setBrowserOpener(std::function<void(const QString& path)> opener) { m_openInBrowser = std::move(opener); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void codeEdited(const TextBuffer& text);
    void openInBrowser();
    void refreshButtons();

    TextInputPanel* m_input = nullptr;
    WebPreview* m_preview = nullptr;
    ToneLabel* m_lines = nullptr;
    PlainTextButton* m_open = nullptr;
    PlainTextButton* m_copy = nullptr;
    PlainTextButton* m_clear = nullptr;
    CopyFeedback* m_feedback = nullptr;
    QString m_code;
    QTimer m_debounce;
    bool m_shown = false;
    HtmlPreviewBrowserCopy m_browserCopy;
    std::function<void(const QString&)> m_openInBrowser;
};
