#pragma once

#include "tools/colors/engine/ColorValues.h"

#include <QObject>
#include <QString>

class SecureRandom;

// A hex text field and a colour well kept in step: the base colour of Color Opposite, Complementary
// Colors, Color Palette and Tint & Shade, and each of the Contrast Checker's two colours.
//
// A text that reads as a colour moves the well; a well that changes writes its canonical text
// ("#" and six upper-case digits) into the field when that differs. Setting either to the value it
// holds is no change and sets nothing off, so the exchange settles after one round.
//
// Text the user is typing is never rewritten under the cursor: the well and everything derived from
// the text follow each keystroke, but the canonical form waits for `finishHexEditing` (focus leaving
// the field, or Return). Otherwise a six-digit code could not be typed, since its first three digits
// already read as a colour and would be replaced. A colour from elsewhere (the well, the random
// start) rewrites the field at once.
class BaseColorEditor : public QObject {
    Q_OBJECT
public:
    // How a well colour becomes channels: rounded (the base-colour editor) or cut toward zero (the
    // Contrast Checker, where 0.5 reads 127).
    enum class WellReading { rounded, truncated };

    BaseColorEditor(QString initialHex, ColorF initialWell, WellReading reading, QObject* parent = nullptr);
    // The base-colour editor's start: "#3498DB" with its colour in the well, read rounded.
    explicit BaseColorEditor(QObject* parent = nullptr);

    const QString& hex() const { return m_hex; }
    ColorF wellColor() const { return m_well; }
    // What the text reads as, if it is a colour.
    std::optional<Rgb> parsedHex() const { return parseHexColor(m_hex); }

    // The user typed: the well follows, the text stays as typed until `finishHexEditing`.
    void editHex(const QString& text);
    // Focus left the field, or Return: a text the well moved for takes its canonical form now.
    void finishHexEditing();
    // A text set from elsewhere: the full exchange at once.
    void setHex(const QString& text);
    // The user picked a colour in the well.
    void setWellColor(ColorF color);
    // A random colour for both, text first (each time the screen is shown). False when the random
    // source fails; nothing changes then.
    bool randomize(SecureRandom& random);

signals:
    void hexChanged(const QString& hex);
    void wellColorChanged(ColorF color);

private:
    void assignHex(const QString& text);
    void assignWell(ColorF color);
    std::optional<Rgb> readWell() const;

    QString m_hex;
    ColorF m_well;
    WellReading m_reading;
    bool m_typing = false;          // inside `editHex`
    bool m_rewritePending = false;  // the well moved for typed text whose canonical form is still due
};
