/*
 * Builds one settings row: a horizontal layout whose left column stacks the 13 px label over an
 * optional 11 px wrapped description, with the caller's control, if any, vertically centred on the
 * right. The control is reparented to the row. When the control has no accessible name or
 * description of its own, it takes them from the row's label and description, so a screen reader
 * reads the row's text for it.
 */
#include "settings/SettingsRow.h"

#include "toolkit/ToneLabel.h"

#include "theme/Style.h"
#include "platform/Icons.h"
#include "settings/SettingsAccessibility.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

SettingsRow::SettingsRow(const QString& label, const std::optional<QString>& description, QWidget* control,
                         QWidget* parent)
    : QWidget(parent), m_control(control)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 10, 0, 10);
    row->setSpacing(16);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_label = new ToneLabel(label, 13, QFont::Normal, TextTone::label, this);
    texts->addWidget(m_label);
    if (description) {
        m_description = new ToneLabel(*description, 11, QFont::Normal, TextTone::secondary, this);
        // A narrow window wraps the explanation rather than pushing the control out of the card.
        m_description->setWordWrap(true);
        texts->addWidget(m_description);
    }
    // Stretch 1 gives the text column all spare width, so the control keeps its own size at the
    // right edge.
    row->addLayout(texts, 1);
    if (control) {
        control->setParent(this);
        row->addWidget(control, 0, Qt::AlignVCenter);
        // The row's text names its control.
        if (control->accessibleName().isEmpty())
            control->setAccessibleName(label);
        if (description && control->accessibleDescription().isEmpty())
            control->setAccessibleDescription(*description);
    }
}
