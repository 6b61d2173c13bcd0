#include "tools/colors/engine/ColorPickerModel.h"

namespace {
// Red, in the well and in the texts alike, until the screen is shown and draws a random colour.
constexpr Rgb startColor{255, 0, 0};
}  // namespace

ColorPickerModel::ColorPickerModel(QObject* parent)
    : QObject(parent), m_color(colorFromRGB(startColor)), m_texts(colorTexts(startColor))
{
}

void ColorPickerModel::setSelectedColor(ColorF color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit selectedColorChanged(m_color);
    // A colour with no channels to read leaves the texts describing the previous one.
    const auto channels = rgbFromColor(m_color);
    if (!channels)
        return;
    ColorTexts texts = colorTexts(*channels);
    if (texts == m_texts)
        return;
    m_texts = std::move(texts);
    emit textsChanged(m_texts);
}

bool ColorPickerModel::pickRandomColor(SecureRandom& random)
{
    const auto color = randomUnitColor(random);
    if (!color)
        return false;
    setSelectedColor(*color);
    return true;
}
