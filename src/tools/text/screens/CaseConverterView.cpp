/*
 * Builds the Case Converter screen: an editor pane with a fixed-width column beside it, holding
 * one CaseRow per entry of the case variant table, each showing one converted form of the text and
 * a copy button. Each edit of the input reaches textChanged, which hands the text to a
 * DeferredComputation. The background job runs every variant's transform in table order, and the
 * result callback fills the rows by index, so row order and variant order must stay the same. The
 * clear button's active state follows whether the input is empty.
 */
#include "tools/text/screens/CaseConverterView.h"
#include "toolkit/Divider.h"

#include "theme/Style.h"
#include "toolkit/DeferredComputation.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/ElidedLabel.h"
#include "toolkit/RowCopyButton.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ValueLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CaseRow::CaseRow(const QString& label, QWidget* parent) : QWidget(parent), m_label(label)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 9, 14, 9);
    row->setSpacing(8);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new ToneLabel(label, Style::font(11, QFont::DemiBold), TextTone::secondary, this));
    m_value = new ElidedLabel(this);
    m_value->setFont(Style::font(12));
    texts->addWidget(m_value);
    row->addLayout(texts, 1);
    m_copy = new RowCopyButton(QStringLiteral("Copy ") + label, false, this);
    row->addWidget(m_copy);
    // Starting empty puts the row in its placeholder state ("-" in the tertiary tone, with the
    // empty description) before any result arrives.
    setValue(QString());
}

void CaseRow::setValue(const QString& value)
{
    m_valueText = value;
    // m_valueText keeps the real value, so value() returns an empty string while the label shows
    // "-", and shownValue() reads the label instead.
    m_value->setFullText(value.isEmpty() ? QStringLiteral("-") : value);
    followTone(m_value, value.isEmpty() ? TextTone::tertiary : TextTone::label);
    // The line shows only the start of the text; the name reads the converted text itself. Empty,
    // the row says so rather than reading its title alone.
    setAccessibleValue(m_value, m_label, value);
    m_value->setAccessibleDescription(value.isEmpty() ? QStringLiteral("Empty: no text to convert yet") : QString());
    // The copy button gets the real value, never the "-" placeholder.
    m_copy->setValue(value);
}

QString CaseRow::shownValue() const { return m_value->text(); }

CaseConverterView::CaseConverterView(const ToolContext& context, QWidget* parent)
    : ToolScreen(context, parent), m_variants(caseVariantTable())
{
    m_computation = new DeferredComputation(this);
    m_clear = addClearButton([this] {
        m_input->setText(QString());
        m_input->setFocused(true);
    });

    const EditorPane pane = addEditorPane(this, QStringLiteral("Paste or type text to convert…"));
    m_input = pane.input;
    focusWhenFirstShown(this, m_input);

    auto* column = new QWidget(body());
    column->setFixedWidth(240);
    auto* rows = new QVBoxLayout(column);
    rows->setContentsMargins(0, 8, 0, 0);
    rows->setSpacing(0);
    // Rows are built in table order, with a divider only between two rows, so n variants give n -
    // 1 dividers.
    for (std::size_t i = 0; i < m_variants.size(); ++i) {
        if (i > 0)
            rows->addWidget(insetDivider(column, 16));
        m_rows.push_back(new CaseRow(m_variants[i].label, column));
        rows->addWidget(m_rows.back());
    }
    rows->addStretch(1);
    pane.row->addWidget(column);
    m_computation->holdWhileStale({column});

    connect(m_input, &TextInputPanel::textChanged, this, &CaseConverterView::textChanged);
    // One run with an empty buffer sets the clear button's state and fills the rows before any
    // typing.
    textChanged(TextBuffer());
    // On a palette change, the clear button's state is applied again from the current input.
    Style::watchPalette(this, [this] {
        m_clear->setActive(!m_input->isEmpty());
    });
}

void CaseConverterView::textChanged(const TextBuffer& text)
{
    m_clear->setActive(!text.isEmpty());
    // Only a pointer to the table is captured, so the job does not copy the table.
    const std::vector<CaseVariant>* variants = &m_variants;
    m_computation->run(
        text.size(),
        [text, variants] {
            // The text is turned into one QString once and shared by every transform.
            const QString whole = text.toString();
            std::vector<QString> values;
            for (const CaseVariant& variant : *variants)
                values.push_back(variant.transform(whole));
            return values;
        },
        [this](std::vector<QString> values) {
            // Bounded by both sizes, so a result with fewer values than rows leaves the extra rows
            // as they were, and extra values are ignored.
            for (std::size_t i = 0; i < values.size() && i < m_rows.size(); ++i)
                m_rows[i]->setValue(values[i]);
        });
}
