#pragma once

#include <QString>
#include <QStringView>

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

class JsonValue;
struct JsonMember;

using JsonArray = std::vector<JsonValue>;
// Members in the order they were read or added; the same key may occur more than once.
using JsonObject = std::vector<JsonMember>;

// One JSON value: null, a Boolean (never a number), a 64-bit integer, a double, a string, an array
// or an object.
//
// Numbers keep what a double cannot: an integer too long for 64 bits or a number beyond the range of
// a double (1e400) is a double that also keeps the text it was read from, and is written back as that
// text. A number read as an integer stays an integer.
class JsonValue {
public:
    enum class Type : std::uint8_t { null, boolean, integer, real, string, array, object };

    JsonValue() = default;
    explicit JsonValue(bool value) : m_data(value) {}
    template <std::integral T>
        requires(!std::same_as<T, bool> && (std::is_signed_v<T> || sizeof(T) < sizeof(std::int64_t)))
    explicit JsonValue(T value) : m_data(static_cast<std::int64_t>(value))
    {
    }
    explicit JsonValue(double value) : m_data(Real{value, {}}) {}
    explicit JsonValue(QString value) : m_data(std::move(value)) {}
    explicit JsonValue(QStringView value) : m_data(value.toString()) {}
    explicit JsonValue(const char16_t* value) : m_data(QString::fromUtf16(value)) {}
    explicit JsonValue(JsonArray value);
    explicit JsonValue(JsonObject value);
    JsonValue(const char*) = delete;  // would otherwise turn into a Boolean

    // A number that a double cannot hold as it was written; `literal` is its JSON text.
    static JsonValue numberWithLiteral(double value, QString literal);

    Type type() const { return static_cast<Type>(m_data.index()); }
    bool isNull() const { return type() == Type::null; }
    bool isBool() const { return type() == Type::boolean; }
    bool isInteger() const { return type() == Type::integer; }
    bool isReal() const { return type() == Type::real; }
    bool isNumber() const { return isInteger() || isReal(); }
    bool isString() const { return type() == Type::string; }
    bool isArray() const { return type() == Type::array; }
    bool isObject() const { return type() == Type::object; }
    bool isContainer() const { return isArray() || isObject(); }

    // Each accessor expects the value to be of its type (the Boolean one answers false otherwise).
    bool toBool() const;
    std::int64_t toInteger() const { return std::get<std::int64_t>(m_data); }
    // The number as a double (an integer converted); for a number beyond the range of a double, the
    // infinity or zero it rounds to.
    double toDouble() const;
    // The number as a double when it has one: nothing for a non-number and for a number beyond the
    // range of a double.
    std::optional<double> finiteDouble() const;
    // The text a number was read from when a double cannot hold it as written, else empty.
    const QString& numberLiteral() const;
    const QString& toString() const { return std::get<QString>(m_data); }
    const JsonArray& toArray() const;
    JsonArray& toArray();
    const JsonObject& toObject() const;
    JsonObject& toObject();

    // The value of the last member named `key` (so a later duplicate wins), or null when there is
    // none or this is not an object.
    const JsonValue* find(QStringView key) const;
    // Sets `key` in an object: an existing member keeps its place and takes the new value, a new key
    // is appended.
    void set(QString key, JsonValue value);

    friend bool operator==(const JsonValue&, const JsonValue&);

private:
    // A container held on the heap, so that a value can hold containers of values; copied whole.
    template <typename T>
    class Box {
    public:
        Box() : m_held(std::make_unique<T>()) {}
        explicit Box(T held) : m_held(std::make_unique<T>(std::move(held))) {}
        Box(const Box& other) : m_held(std::make_unique<T>(*other.m_held)) {}
        Box(Box&&) noexcept = default;
        Box& operator=(const Box& other)
        {
            if (this != &other)
                m_held = std::make_unique<T>(*other.m_held);
            return *this;
        }
        Box& operator=(Box&&) noexcept = default;
        ~Box() = default;
        T& operator*() const { return *m_held; }
        friend bool operator==(const Box& a, const Box& b) { return *a.m_held == *b.m_held; }

    private:
        std::unique_ptr<T> m_held;  // never null, except after a move
    };

    struct Real {
        double value = 0;
        QString literal;
        friend bool operator==(const Real&, const Real&) = default;
    };
    std::variant<std::monostate, bool, std::int64_t, Real, QString, Box<JsonArray>, Box<JsonObject>> m_data;
};

struct JsonMember {
    QString key;
    JsonValue value;
    friend bool operator==(const JsonMember&, const JsonMember&) = default;
};

namespace json {

// The order of texts wherever keys are compared or sorted: canonically equivalent texts are equal,
// and texts are ordered by their code points after canonical composition (NFC), case-sensitively and
// without regard to locale. For ASCII this is byte order: "B" < "_" < "a".
int compareText(QStringView a, QStringView b);
// The same on texts already in NFC: plain code-point order (which UTF-16 unit order is not: U+FF21
// sorts before U+1F600 by code point but after it by code unit).
int compareCodePoints(QStringView a, QStringView b);
// The text in NFC, sharing `text` when it already is (anything below U+0300 is).
QString canonical(const QString& text);

}  // namespace json
