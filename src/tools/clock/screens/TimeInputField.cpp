/*
 * Stacks a caption over an 80 px monospaced QLineEdit whose accessible name is the caption, and
 * re-emits every text change as textEdited.
 */
#include "tools/clock/screens/TimeInputField.h"

#include "theme/Style.h"
#include "toolkit/ToneLabel.h"

#include <QLineEdit>
#include <QVBoxLayout>

TimeInputField::TimeInputField(const QString& label, const QString& text, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new ToneLabel(label, Style::font(12), TextTone::secondary, this));
    m_field = new QLineEdit(text, this);
    m_field->setPlaceholderText(QStringLiteral("0"));
    m_field->setFont(Style::monospaceFont(14));
    m_field->setFixedWidth(80);
    m_field->setAccessibleName(label);
    column->addWidget(m_field);
    // textChanged also fires for setText calls, so textEdited is emitted for changes made in code,
    // not only for typing.
    connect(m_field, &QLineEdit::textChanged, this, &TimeInputField::textEdited);
}

QString TimeInputField::text() const { return m_field->text(); }

void TimeInputField::setText(const QString& text)
{
    // Skipping equal text means that setText with the current value emits no textEdited.
    if (m_field->text() != text)
        m_field->setText(text);
}
