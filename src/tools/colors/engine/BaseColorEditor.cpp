#include "tools/colors/engine/BaseColorEditor.h"

#include <utility>

BaseColorEditor::BaseColorEditor(QString initialHex, ColorF initialWell, WellReading reading, QObject* parent)
    : QObject(parent), m_hex(std::move(initialHex)), m_well(initialWell), m_reading(reading)
{
}

BaseColorEditor::BaseColorEditor(QObject* parent)
    : BaseColorEditor(formatHexColor(defaultBaseColor), colorFromRGB(defaultBaseColor), WellReading::rounded, parent)
{
}

void BaseColorEditor::editHex(const QString& text)
{
    m_typing = true;
    assignHex(text);
    m_typing = false;
}

void BaseColorEditor::finishHexEditing()
{
    if (!std::exchange(m_rewritePending, false))
        return;
    // Typed on past the colour (the text no longer reads): the user's text stays as it is.
    if (!parsedHex())
        return;
    if (const auto channels = readWell())
        assignHex(formatHexColor(*channels));
}

void BaseColorEditor::setHex(const QString& text) { assignHex(text); }

void BaseColorEditor::setWellColor(ColorF color) { assignWell(color); }

bool BaseColorEditor::randomize(SecureRandom& random)
{
    const auto color = randomRGB(random);
    if (!color)
        return false;
    assignHex(formatHexColor(*color));
    assignWell(colorFromRGB(*color));
    m_rewritePending = false;
    return true;
}

void BaseColorEditor::assignHex(const QString& text)
{
    if (text == m_hex)
        return;
    m_hex = text;
    emit hexChanged(m_hex);
    // The well follows a text that reads as a colour, without asking whether it already shows it:
    // setting it to its own colour changes nothing anyway.
    if (const auto color = parseHexColor(m_hex))
        assignWell(colorFromRGB(*color));
}

void BaseColorEditor::assignWell(ColorF color)
{
    if (color == m_well)
        return;
    m_well = color;
    emit wellColorChanged(m_well);
    const auto channels = readWell();
    if (!channels)
        return;
    if (m_typing) {
        m_rewritePending = true;
        return;
    }
    m_rewritePending = false;
    assignHex(formatHexColor(*channels));
}

std::optional<Rgb> BaseColorEditor::readWell() const
{
    return m_reading == WellReading::rounded ? rgbFromColor(m_well) : rgbFromColorTruncated(m_well);
}
