#include "tools/colors/engine/ColorConverterModel.h"

#include "common/Numbers.h"

namespace {

// A number field's value when it is a whole number within [0, maximum].
std::optional<int> readField(const QString& text, int maximum)
{
    const auto value = numbers::readWholeNumber(text);
    if (!value || *value < 0 || *value > maximum)
        return std::nullopt;
    return int(*value);
}

QString decimal(int value) { return QString::number(value); }

}  // namespace

ColorConverterModel::ColorConverterModel(QObject* parent) : QObject(parent) {}

void ColorConverterModel::setText(FieldID field, const QString& text)
{
    QString& current = m_texts[std::size_t(field)];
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

bool ColorConverterModel::focusIsOneOf(FieldID a, FieldID b, FieldID c) const
{
    return m_focused && (*m_focused == a || *m_focused == b || *m_focused == c);
}

void ColorConverterModel::hexChanged()
{
    if (m_focused != FieldID::hex || m_updating)
        return;
    const auto color = parseHexColor(text(FieldID::hex));
    if (!color)
        return;
    m_updating = true;
    writeRgb(*color);
    writeHsl(rgbToHsl(*color));
    m_updating = false;
}

void ColorConverterModel::rgbChanged()
{
    if (!focusIsOneOf(FieldID::r, FieldID::g, FieldID::b) || m_updating)
        return;
    const auto r = readField(text(FieldID::r), 255);
    const auto g = readField(text(FieldID::g), 255);
    const auto b = readField(text(FieldID::b), 255);
    if (!r || !g || !b)
        return;
    const Rgb color{*r, *g, *b};
    m_updating = true;
    setText(FieldID::hex, formatHexColor(color));
    writeHsl(rgbToHsl(color));
    m_updating = false;
}

void ColorConverterModel::hslChanged()
{
    if (!focusIsOneOf(FieldID::h, FieldID::s, FieldID::l) || m_updating)
        return;
    const auto h = readField(text(FieldID::h), 360);
    const auto s = readField(text(FieldID::s), 100);
    const auto l = readField(text(FieldID::l), 100);
    if (!h || !s || !l)
        return;
    const Rgb color = hslToRgb({*h, *s, *l});
    m_updating = true;
    writeRgb(color);
    setText(FieldID::hex, formatHexColor(color));
    m_updating = false;
}

bool ColorConverterModel::setRandomColor(SecureRandom& random)
{
    const auto color = randomRGB(random);
    if (!color)
        return false;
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
