/*
 * Converts typed text into several case variants at once: one CaseRow per entry of the variant
 * table, each with its own copy button. Every text change goes through LatestComputation, with a
 * flag that is true when the text is longer than backgroundWorkThreshold. The list of results it
 * returns fills the rows by index. The row list and the variant table are therefore built in the
 * same order.
 */
#include "tools/text/CaseConverterView.h"

#include "app/Style.h"
#include "browser/TextInputPanel.h"
#include "tools/text/TextToolChrome.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// A row shows its label, the converted value elided to fit, and a copy button named after the
// label for screen readers.
CaseRow::CaseRow(const QString& label, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 9, 14, 9);
    row->setSpacing(8);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(makeToneLabel(label, Style::font(11, QFont::DemiBold), TextTone::secondary, this));
    m_value = new ElidedLabel(this);
    m_value->setFont(Style::font(12));
    m_value->setAccessibleName(label);
    texts->addWidget(m_value);
    row->addLayout(texts, 1);
    m_copy = new RowCopyButton(QStringLiteral("Copy ") + label, this);
    row->addWidget(m_copy);
    // Starts empty, so the row shows a dash and a disabled copy button before any text arrives.
    setValue(QString());
}

void CaseRow::setValue(const QString& value)
{
    // The real value is kept apart from what is shown. Empty text shows "-" in the tertiary tone,
    // but the copy button gets the empty value and is disabled, so the dash is never copied.
    m_valueText = value;
    m_value->setFullText(value.isEmpty() ? QStringLiteral("-") : value);
    setTone(m_value, value.isEmpty() ? TextTone::tertiary : TextTone::label);
    m_copy->setValue(value);
    m_copy->setEnabled(!value.isEmpty());
}

QString CaseRow::shownValue() const { return m_value->text(); }

CaseConverterView::CaseConverterView(std::function<void()> onBack, QWidget* parent)
    : ToolScreen(QStringLiteral("Case Converter"), std::move(onBack), parent), m_variants(caseVariantTable())
{
    m_computation = new LatestComputation(this);
    // Clears the input panel and gives focus back to it.
    m_clear = addClearButton([this] {
        m_input->setText(QString());
        m_input->setFocused(true);
    });

    auto* main = new QHBoxLayout;
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    bodyLayout()->addLayout(main, 1);

    m_input = new TextInputPanel(QStringLiteral("Paste or type text to convert…"), body());
    main->addWidget(m_input, 1);
    main->addWidget(new Divider(Qt::Vertical, body()));

    auto* column = new QWidget(body());
    column->setFixedWidth(240);
    auto* rows = new QVBoxLayout(column);
    rows->setContentsMargins(0, 8, 0, 0);
    rows->setSpacing(0);
    // Before every row but the first goes a divider, inset by 16 on each side.
    for (std::size_t i = 0; i < m_variants.size(); ++i) {
        if (i > 0) {
            auto* inset = new QWidget(column);
            auto* insetLayout = new QHBoxLayout(inset);
            insetLayout->setContentsMargins(16, 0, 16, 0);
            insetLayout->addWidget(new Divider(Qt::Horizontal, inset));
            rows->addWidget(inset);
        }
        m_rows.push_back(new CaseRow(m_variants[i].label, column));
        rows->addWidget(m_rows.back());
    }
    rows->addStretch(1);
    main->addWidget(column);

    connect(m_input, &TextInputPanel::textChanged, this, &CaseConverterView::textChanged);
    // Run once with empty text, so the rows and the clear button start in their empty state.
    textChanged(QString());
    // On a theme change the tone labels are refreshed, and the clear button's state is set again
    // from the current text.
    watchTheme(this, [this] {
        refreshToneLabels(this);
        setClearButtonActive(m_clear, !m_input->text().isEmpty());
    });
}

void CaseConverterView::showEvent(QShowEvent* event)
{
    ToolScreen::showEvent(event);
    // Focus goes to the input only on the first show, not each time the screen is shown again.
    if (!m_shown) {
        m_shown = true;
        m_input->setFocused(true);
    }
}

void CaseConverterView::textChanged(const QString& text)
{
    setClearButtonActive(m_clear, !text.isEmpty());
    // The computation captures a pointer to the member table rather than a copy of it, and the
    // text by value.
    const std::vector<CaseVariant>* variants = &m_variants;
    m_computation->run<std::vector<QString>>(
        text.size() > backgroundWorkThreshold,
        [text, variants] {
            std::vector<QString> values;
            for (const CaseVariant& variant : *variants)
                values.push_back(variant.transform(text));
            return values;
        },
        [this](std::vector<QString> values) {
            // Both sizes bound the loop, so result and row lists of different lengths never index
            // past either one.
            for (std::size_t i = 0; i < values.size() && i < m_rows.size(); ++i)
                m_rows[i]->setValue(values[i]);
        });
}
