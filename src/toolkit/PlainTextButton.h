#pragma once

#include "theme/Style.h"

#include <QPushButton>

// A borderless text button with an optional symbol before its text, drawn in a text tone that follows
// theme changes. In the secondary tone it brightens to the label colour under the pointer.
class PlainTextButton : public QPushButton {
    Q_OBJECT
public:
    explicit PlainTextButton(const QString& text = QString(), const QString& symbol = QString(), QWidget* parent = nullptr);

    TextTone tone() const { return m_tone; }
    void setTone(TextTone tone);
    void setSymbol(const QString& symbol);
    // A "Clear" button: accent and enabled while there is something to clear, tertiary and disabled
    // otherwise.
    void setActive(bool active);

private:
    void refresh();
    TextTone m_tone = TextTone::secondary;
    QString m_symbol;
};
