/*
 * Declares the Slugify screen, which holds the current slug and full address as strings and keeps
 * its editor, domain field, result rows, copy buttons, animation and deferred computation as
 * child-widget pointers. slug() and fullAddress() hand back the stored strings by value, and the
 * widget accessors return the members directly.
 */
#pragma once

#include "toolkit/PlainTextButton.h"
#include "toolkit/TextBuffer.h"
#include "toolkit/ToolContext.h"
#include "toolkit/ToolScreen.h"
#include "tools/text/engine/Slugify.h"

#include <functional>

// All of these are used only through pointers, so forward declarations are enough and the header
// stays light.
class InlineCopyButton;
class DeferredComputation;
class QLabel;
class QLineEdit;
class QPropertyAnimation;
class QPushButton;
class TextInputPanel;
class ValueLabel;
class WrappingTextView;

// Turns text into a URL slug and, given a domain, the full address.
class SlugifyView : public ToolScreen {
    Q_OBJECT
public:
    // One value for each of the two inputs, the editor (m_input) and the domain field (m_domain).
    enum class Field { editor, domain };

    explicit SlugifyView(const ToolContext& context, QWidget* parent = nullptr);

    TextInputPanel* editor() const { return m_input; }
    QLineEdit* domainField() const { return m_domain; }
    PlainTextButton* clearButton() const { return m_clear; }
    QString slug() const { return m_slug; }
    QString fullAddress() const { return m_url; }
    QString shownSlug() const;
    QString shownCount() const;
    bool slugRowVisible() const;
    bool addressVisible() const;
    InlineCopyButton* slugCopyButton() const { return m_slugCopy; }
    InlineCopyButton* addressCopyButton() const { return m_urlCopy; }

private:
    void textChanged(const TextBuffer& text);
    void showSlug(const QString& slug, qsizetype length);
    void refreshAddress();
    void refreshColors();

    // These are what slug() and fullAddress() return, kept apart from the widgets that show them.
    QString m_slug;
    QString m_url;
    TextInputPanel* m_input = nullptr;
    QLineEdit* m_domain = nullptr;
    PlainTextButton* m_clear = nullptr;
    WrappingTextView* m_slugView = nullptr;
    QWidget* m_slugRow = nullptr;
    ValueLabel* m_count = nullptr;
    InlineCopyButton* m_slugCopy = nullptr;
    QWidget* m_addressSection = nullptr;
    QWidget* m_addressDivider = nullptr;
    QPropertyAnimation* m_fade = nullptr;
    WrappingTextView* m_urlView = nullptr;
    InlineCopyButton* m_urlCopy = nullptr;
    DeferredComputation* m_computation = nullptr;
};
