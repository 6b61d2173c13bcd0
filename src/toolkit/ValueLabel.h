#pragma once

#include "toolkit/ToneLabel.h"

// A screen reader hears a figure or result together with what it is. Sets `widget`'s accessible name
// to "Caption: value" (the caption alone while there is no value); call it each time the shown value
// changes, and Qt tells listening screen readers of the new name. A name is read out whole, so a very
// long value is cut short there; the screens' copy buttons still give all of it.
void setAccessibleValue(QWidget* widget, const QString& caption, const QString& value);

// A plain-text label showing one value under a caption that stands elsewhere on screen (a figure
// beside its name, a rating under its meter). Its text only changes through setValue, which keeps the
// accessible name "Caption: value" in step with what is shown.
class ValueLabel : public ToneLabel {
    Q_OBJECT
public:
    ValueLabel(const QString& caption, const QFont& font, TextTone tone, QWidget* parent = nullptr);

    QString caption() const { return m_caption; }
    QString value() const { return text(); }
    void setValue(const QString& value);

private:
    using QLabel::setText;
    QString m_caption;
};
