#include "toolkit/ValueLabel.h"

namespace {
// Longer values are cut short in the accessible name: a name is announced whole, and megabytes on
// the accessibility bus would stall the program and the screen reader alike.
constexpr qsizetype nameValueLimit = 1000;
}  // namespace

void setAccessibleValue(QWidget* widget, const QString& caption, const QString& value)
{
    QString shown = value;
    if (shown.size() > nameValueLimit) {
        qsizetype cut = nameValueLimit;
        if (shown[cut - 1].isHighSurrogate())
            --cut;
        shown = shown.first(cut) + QChar(0x2026);
    }
    const QString name = shown.isEmpty() ? caption : caption + QStringLiteral(": ") + shown;
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

ValueLabel::ValueLabel(const QString& caption, const QFont& font, TextTone tone, QWidget* parent)
    : ToneLabel(QString(), font, tone, parent), m_caption(caption)
{
    setAccessibleValue(this, m_caption, QString());
}

void ValueLabel::setValue(const QString& value)
{
    setText(value);
    setAccessibleValue(this, m_caption, value);
}
