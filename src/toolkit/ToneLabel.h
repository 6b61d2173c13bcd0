#pragma once

#include "theme/Style.h"

#include "toolkit/EmojiText.h"

// A plain-text label in one of the theme's text colours that follows theme changes.
class ToneLabel : public EmojiLabel {
    Q_OBJECT
public:
    ToneLabel(const QString& text, const QFont& font, TextTone tone, QWidget* parent = nullptr);
    ToneLabel(const QString& text, int pixelSize, QFont::Weight weight, TextTone tone, QWidget* parent = nullptr);
    TextTone tone() const { return m_tone; }
    void setTone(TextTone tone);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyTone();
    TextTone m_tone;
};

// Keeps `widget`'s text colours (WindowText, Text and ButtonText) at `tone` through theme changes;
// calling it again changes the tone.
void followTone(QWidget* widget, TextTone tone);
