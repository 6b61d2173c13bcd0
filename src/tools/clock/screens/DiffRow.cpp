/*
 * Lays out a caption and a right-aligned monospace value in one row. It keeps the row's spoken
 * value in step with the text: the constructor starts it empty, and every setValue updates the
 * text and the spoken value together.
 */
#include "tools/clock/screens/DiffRow.h"

#include "theme/Style.h"
#include "toolkit/ToneLabel.h"
#include "tools/clock/screens/ClockParts.h"

#include <QHBoxLayout>

DiffRow::DiffRow(const QString& label, QWidget* parent) : QWidget(parent), m_label(label)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 9, 16, 9);
    row->addWidget(new ToneLabel(label, Style::font(13), TextTone::secondary, this));
    row->addStretch(1);
    m_value = new ToneLabel(QString(), Style::monospaceFont(13), TextTone::label, this);
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Word wrap lets a long value take more lines instead of widening the row.
    m_value->setWordWrap(true);
    row->addWidget(m_value);
    setSpokenValue(this, label, QString());
}

QString DiffRow::value() const { return m_value->text(); }

void DiffRow::setValue(const QString& value)
{
    m_value->setText(value);
    setSpokenValue(this, m_label, value);
}
