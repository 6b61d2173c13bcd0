/*
 * Declares a tool screen that takes a token in a line edit and shows its header and payload in two
 * read-only text panes, each with an inline copy button, above an expiry line made of an icon
 * label and a toned text label. It keeps the latest decoded result in m_display and a
 * DeferredComputation for the decoding work. The public accessors hand out the view's widgets and
 * that result.
 */
#pragma once

#include "toolkit/ToolContext.h"
#include "toolkit/ToolScreen.h"
#include "tools/developer-encoders/engine/Jwt.h"

class DeferredComputation;
class InlineCopyButton;
class PlainTextButton;
class QLabel;
class QLineEdit;
class TextView;
class ToneLabel;

// Shows a pasted JSON Web Token's header and payload as indented JSON, and whether it has expired.
// It only reads the token: the signature is neither checked nor sent anywhere.
class JWTDecoderView : public ToolScreen {
    Q_OBJECT
public:
    explicit JWTDecoderView(const ToolContext& context, QWidget* parent = nullptr);

    const Jwt::Display& display() const { return m_display; }
    PlainTextButton* clearButton() const { return m_clear; }
    QLineEdit* tokenField() const { return m_field; }
    QWidget* warningRow() const { return m_warning; }
    // Pane 0 is the header and pane 1 the payload, as these accessors index m_panes.
    TextView* headerPane() const { return m_panes[0].text; }
    TextView* payloadPane() const { return m_panes[1].text; }
    InlineCopyButton* headerCopyButton() const { return m_panes[0].copy; }
    InlineCopyButton* payloadCopyButton() const { return m_panes[1].copy; }
    ToneLabel* expiryLabel() const { return m_expiryText; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Pane {
        InlineCopyButton* copy = nullptr;
        TextView* text = nullptr;
    };
    QWidget* makePane(const QString& title, Pane& pane);
    void recompute();
    void showDisplay(const Jwt::Display& display);
    void refreshColors();

    // The result that display() returns.
    Jwt::Display m_display;
    bool m_shown = false;
    DeferredComputation* m_computation = nullptr;
    PlainTextButton* m_clear = nullptr;
    QLineEdit* m_field = nullptr;
    QWidget* m_warning = nullptr;
    Pane m_panes[2];
    QLabel* m_expiryIcon = nullptr;
    ToneLabel* m_expiryText = nullptr;
};
