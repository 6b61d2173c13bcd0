/*
 * Implements JsonValue over a variant holding a 64-bit integer, a Real (double plus its source
 * literal), a bool, or boxed arrays and objects, and adds text comparison for keys. Objects are
 * member lists searched linearly: `find` returns the last member with a key and `set` replaces the
 * first. `compareText` orders strings by code point after NFC normalization, skipping
 * normalization when every unit is below U+0300.
 */
#include "common/JsonValue.h"

#include "common/Unicode.h"

#include <cmath>

JsonValue::JsonValue(JsonArray value) : m_data(Box<JsonArray>(std::move(value))) {}
JsonValue::JsonValue(JsonObject value) : m_data(Box<JsonObject>(std::move(value))) {}

JsonValue JsonValue::numberWithLiteral(double value, QString literal)
{
    JsonValue number;
    number.m_data = Real{value, std::move(literal)};
    return number;
}

bool JsonValue::toBool() const
{
    // Any value that is not a bool reads as false.
    const bool* value = std::get_if<bool>(&m_data);
    return value && *value;
}

double JsonValue::toDouble() const
{
    // Must be called on a number; any other kind makes std::get throw.
    if (const auto* integer = std::get_if<std::int64_t>(&m_data))
        return static_cast<double>(*integer);
    return std::get<Real>(m_data).value;
}

std::optional<double> JsonValue::finiteDouble() const
{
    if (const auto* integer = std::get_if<std::int64_t>(&m_data))
        return static_cast<double>(*integer);
    if (const auto* real = std::get_if<Real>(&m_data)) {
        if (std::isfinite(real->value))
            return real->value;
    }
    return std::nullopt;
}

const QString& JsonValue::numberLiteral() const
{
    // Static, so the returned reference stays valid for integers and non-numbers.
    static const QString none;
    const auto* real = std::get_if<Real>(&m_data);
    return real ? real->literal : none;
}

const JsonArray& JsonValue::toArray() const { return *std::get<Box<JsonArray>>(m_data); }
JsonArray& JsonValue::toArray() { return *std::get<Box<JsonArray>>(m_data); }
const JsonObject& JsonValue::toObject() const { return *std::get<Box<JsonObject>>(m_data); }
JsonObject& JsonValue::toObject() { return *std::get<Box<JsonObject>>(m_data); }

const JsonValue* JsonValue::find(QStringView key) const
{
    const auto* box = std::get_if<Box<JsonObject>>(&m_data);
    if (!box)
        return nullptr;
    const JsonObject& object = **box;
    // Searching from the back makes the last of duplicate keys win.
    for (auto it = object.rbegin(); it != object.rend(); ++it) {
        if (it->key == key)
            return &it->value;
    }
    return nullptr;
}

void JsonValue::set(QString key, JsonValue value)
{
    // The value must already be an object.
    JsonObject& object = toObject();
    for (JsonMember& member : object) {
        if (member.key == key) {
            member.value = std::move(value);
            return;
        }
    }
    object.push_back({std::move(key), std::move(value)});
}

bool operator==(const JsonValue& a, const JsonValue& b)
{
    return a.m_data == b.m_data;
}

namespace json {

namespace {

// UTF-16 units in code-point order: surrogates (U+D800–U+DFFF, standing for U+10000 and above) move
// above the rest of the Basic Multilingual Plane.
inline char16_t codePointRank(char16_t unit)
{
    // E.g. U+E000 ranks 0xD800 and U+D800 ranks 0xF800, so any surrogate sorts after U+FFFF (rank
    // 0xF7FF), as its code point does.
    if (unit >= 0xE000)
        return static_cast<char16_t>(unit - 0x800);
    if (unit >= 0xD800)
        return static_cast<char16_t>(unit + 0x2000);
    return unit;
}

bool isComposedAlready(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x300)
            return false;
    }
    return true;
}

}  // namespace

int compareCodePoints(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t* x = a.utf16();
    const char16_t* y = b.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        if (x[i] != y[i])
            return codePointRank(x[i]) < codePointRank(y[i]) ? -1 : 1;
    }
    // On an equal prefix the shorter text sorts first.
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

QString canonical(const QString& text)
{
    if (isComposedAlready(text))
        return text;
    return unicode::toNFC(text);
}

int compareText(QStringView a, QStringView b)
{
    if (isComposedAlready(a) && isComposedAlready(b))
        return compareCodePoints(a, b);
    return compareCodePoints(unicode::toNFC(a), unicode::toNFC(b));
}

}  // namespace json
