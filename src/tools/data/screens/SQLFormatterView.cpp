/*
 * Builds the SQL formatter on LineToolScreen. It adds an options strip with an uppercase-keywords
 * check box above the body, and it supplies the job that formats the text and makes its output
 * header.
 */
#include "tools/data/screens/SQLFormatterView.h"

#include "theme/Style.h"
#include "toolkit/Divider.h"
#include "tools/data/engine/SqlFormatter.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

SQLFormatterView::SQLFormatterView(const ToolContext& context, QWidget* parent)
    : LineToolScreen(context, QStringLiteral("Paste SQL here…"), parent)
{
    clearButton()->setFont(Style::font(12));
    auto* options = new QWidget(body());
    auto* column = new QVBoxLayout(options);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(20, 8, 20, 8);
    row->setSpacing(12);
    m_uppercase = new QCheckBox(QStringLiteral("Uppercase keywords"), options);
    m_uppercase->setFont(Style::font(12));
    // Checked to match m_uppercaseKeywords' default, so the first result and the box agree.
    m_uppercase->setChecked(true);
    row->addWidget(m_uppercase);
    row->addStretch(1);
    column->addLayout(row);
    column->addWidget(new Divider(Qt::Horizontal, options));
    topLayout()->addWidget(options);
    // The flag is stored before recompute, since job() reads m_uppercaseKeywords when it builds
    // the next job.
    connect(m_uppercase, &QCheckBox::toggled, this, [this](bool on) {
        m_uppercaseKeywords = on;
        recompute();
    });
    recompute();
}

LineToolScreen::Job SQLFormatterView::job() const
{
    // The flag is captured by value, so a job already made keeps the setting it was made with even
    // if the box is toggled meanwhile.
    return [uppercase = m_uppercaseKeywords](const QString& text) {
        QString formatted = SqlFormatter::formattedSQL(text, uppercase);
        QString header = SqlFormatter::outputHeader(formatted);
        return Result{std::move(formatted), std::move(header)};
    };
}
