/*
 * Declares CaseRow, one labelled line of converted text with its copy button, and
 * CaseConverterView, the screen that owns one CaseRow per case variant and refills them after each
 * edit. The accessors expose the editor, the clear button, the rows and the variant table.
 */
#pragma once

#include "toolkit/PlainTextButton.h"
#include "toolkit/TextBuffer.h"
#include "toolkit/ToolContext.h"
#include "toolkit/ToolScreen.h"
#include "tools/text/engine/CaseConversion.h"

#include <functional>
#include <vector>

class ElidedLabel;
class DeferredComputation;
class QLabel;
class QPushButton;
class RowCopyButton;
class TextInputPanel;

// One case style: its label, the converted text on one line, and its copy button.
class CaseRow : public QWidget {
    Q_OBJECT
public:
    CaseRow(const QString& label, QWidget* parent = nullptr);

    void setValue(const QString& value);
    // The converted text itself, empty before anything is converted; shownValue() gives what the
    // label displays, "-" in that case.
    QString value() const { return m_valueText; }
    QString shownValue() const;
    RowCopyButton* copyButton() const { return m_copy; }

private:
    QString m_label;
    QString m_valueText;
    ElidedLabel* m_value = nullptr;
    RowCopyButton* m_copy = nullptr;
};

// The text in six letter-case styles at once.
class CaseConverterView : public ToolScreen {
    Q_OBJECT
public:
    using CaseVariant = ::CaseVariant;

    explicit CaseConverterView(const ToolContext& context, QWidget* parent = nullptr);

    const std::vector<CaseVariant>& variants() const { return m_variants; }
    TextInputPanel* editor() const { return m_input; }
    PlainTextButton* clearButton() const { return m_clear; }
    // at() throws std::out_of_range for an index outside the rows; a negative index becomes a huge
    // size_t and throws too.
    CaseRow* row(int index) const { return m_rows.at(std::size_t(index)); }

private:
    void textChanged(const TextBuffer& text);

    // A reference, so the view keeps no copy of the table and the table must outlive the view.
    const std::vector<CaseVariant>& m_variants;
    TextInputPanel* m_input = nullptr;
    PlainTextButton* m_clear = nullptr;
    std::vector<CaseRow*> m_rows;
    DeferredComputation* m_computation = nullptr;
};
