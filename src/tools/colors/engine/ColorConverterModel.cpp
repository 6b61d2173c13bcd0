/*
 * Keeps seven colour field texts in step. setText stores a changed text and emits textChanged,
 * then runs the conversion for that field's group. The conversion parses its group and writes the
 * other groups back through setText. m_updating is raised around those writes, so the nested calls
 * store and emit but convert nothing further. setRandomColor writes all three groups under the
 * same flag.
 */
#include "tools/colors/engine/ColorConverterModel.h"

#include "common/Numbers.h"

namespace {

QString decimal(int value) { return QString::number(value); }

}  // namespace

ColorConverterModel::ColorConverterModel(QObject* parent) : QObject(parent) {}

void ColorConverterModel::setText(FieldID field, const QString& text)
{
    // The enum value indexes the array directly, so only the seven listed fields are valid here.
    QString& current = m_texts[std::size_t(field)];
    // An unchanged text returns before emitting, so writing a field with the text it already holds
    // sends no signal and runs no conversion.
    if (current == text)
        return;
    current = text;
    emit textChanged(field, text);
    switch (field) {
    case FieldID::hex:
        hexChanged();
        break;
    case FieldID::r:
    case FieldID::g:
    case FieldID::b:
        rgbChanged();
        break;
    case FieldID::h:
    case FieldID::s:
    case FieldID::l:
        hslChanged();
        break;
    }
}

void ColorConverterModel::hexChanged()
{
    // The hex conversion checks the flag itself, since it does not go through readGroup.
    if (m_updating)
        return;
    const auto color = parseHexColor(text(FieldID::hex));
    // A hex text that does not read leaves the RGB and HSL fields as they stand.
    if (!color)
        return;
    m_updating = true;
    writeRgb(*color);
    writeHsl(rgbToHsl(*color));
    m_updating = false;
}

void ColorConverterModel::rgbChanged()
{
    // With "52", "152" and "219" this writes "#3398DB"'s neighbour "#3498DB" and HSL 204, 70, 53;
    // with "300" in any field nothing is written.
    const auto channels = readGroup({FieldID::r, FieldID::g, FieldID::b}, {255, 255, 255});
    if (!channels)
        return;
    const Rgb color{(*channels)[0], (*channels)[1], (*channels)[2]};
    m_updating = true;
    // The nested hex setText stores and emits, then hexChanged returns at once because m_updating
    // is set.
    setText(FieldID::hex, formatHexColor(color));
    writeHsl(rgbToHsl(color));
    m_updating = false;
}

void ColorConverterModel::hslChanged()
{
    // Hue accepts 0 to 360, while saturation and lightness accept 0 to 100.
    const auto values = readGroup({FieldID::h, FieldID::s, FieldID::l}, {360, 100, 100});
    if (!values)
        return;
    const Rgb color = hslToRgb({(*values)[0], (*values)[1], (*values)[2]});
    m_updating = true;
    writeRgb(color);
    setText(FieldID::hex, formatHexColor(color));
    m_updating = false;
}

std::optional<std::array<int, 3>> ColorConverterModel::readGroup(std::array<FieldID, 3> fields,
                                                                 std::array<int, 3> maxima) const
{
    // A conversion's own writes convert nothing.
    if (m_updating)
        return std::nullopt;
    std::array<int, 3> values{};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto value = numbers::readWholeNumber(text(fields[i]));
        // One unreadable, negative or too large field rejects the whole group, so a half-typed
        // group converts nothing.
        if (!value || *value < 0 || *value > maxima[i])
            return std::nullopt;
        values[i] = int(*value);
    }
    return values;
}

bool ColorConverterModel::setRandomColor(SecureRandom& random)
{
    const auto color = randomRGB(random);
    if (!color)
        return false;
    // Raised before the hex write, so that write does not convert; every group is written from the
    // same colour instead.
    m_updating = true;
    setText(FieldID::hex, formatHexColor(*color));
    writeRgb(*color);
    writeHsl(rgbToHsl(*color));
    m_updating = false;
    return true;
}

void ColorConverterModel::writeRgb(Rgb color)
{
    setText(FieldID::r, decimal(color.r));
    setText(FieldID::g, decimal(color.g));
    setText(FieldID::b, decimal(color.b));
}

void ColorConverterModel::writeHsl(Hsl color)
{
    setText(FieldID::h, decimal(color.h));
    setText(FieldID::s, decimal(color.s));
    setText(FieldID::l, decimal(color.l));
}

QString ColorConverterModel::rgbCopyText() const
{
    return QStringLiteral("rgb(") + text(FieldID::r) + QStringLiteral(", ") + text(FieldID::g) + QStringLiteral(", ") + text(FieldID::b) + u')';
}

QString ColorConverterModel::hslCopyText() const
{
    return QStringLiteral("hsl(") + text(FieldID::h) + QStringLiteral(", ") + text(FieldID::s) + QStringLiteral("%, ") + text(FieldID::l) + QStringLiteral("%)");
}
