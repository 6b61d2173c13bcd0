#pragma once

#include "tools/colors/engine/ColorValues.h"

#include <QObject>

class SecureRandom;

// The Color Picker: the well's colour and its three texts, which follow every change of the colour
// (each step of a drag in the colour dialog included).
class ColorPickerModel : public QObject {
    Q_OBJECT
public:
    explicit ColorPickerModel(QObject* parent = nullptr);

    ColorF selectedColor() const { return m_color; }
    const ColorTexts& texts() const { return m_texts; }

    void setSelectedColor(ColorF color);
    // A random colour with components of full double precision (each time the screen is shown).
    // False when the random source fails; nothing changes then.
    bool pickRandomColor(SecureRandom& random);

signals:
    void selectedColorChanged(ColorF color);
    void textsChanged(const ColorTexts& texts);

private:
    ColorF m_color;
    ColorTexts m_texts;
};
