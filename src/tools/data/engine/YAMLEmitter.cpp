#include "tools/data/engine/YAMLEmitter.h"

#include "common/JsonWriter.h"
#include "common/Numbers.h"
#include "common/Unicode.h"
#include "tools/data/engine/ScalarNumbers.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace YAMLEmitter {

namespace {

bool isControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

// A byte order mark, which readers drop wherever it stands unless it is written as an escape.
constexpr char16_t byteOrderMark = 0xFEFF;

bool isIndicator(QChar c) { return QStringView(u"-?:,[]{}#&*!|>'\"%@`").contains(c); }

bool isLoneSurrogate(QStringView text, qsizetype i)
{
    const char16_t u = text[i].unicode();
    if (QChar::isHighSurrogate(u))
        return i + 1 >= text.size() || !QChar::isLowSurrogate(text[i + 1].unicode());
    if (QChar::isLowSurrogate(u))
        return i == 0 || !QChar::isHighSurrogate(text[i - 1].unicode());
    return false;
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Whether every character is a digit of the base or an underscore (underscores alone too: a YAML 1.1
// reader takes 0b_ for a number, and fails on it).
bool isDigitRun(QStringView text, int base)
{
    for (const QChar c : text) {
        const char16_t u = c.toLower().unicode();
        const bool isOfBase = base == 16 ? (isDigit(c) || (u >= u'a' && u <= u'f')) : (u >= u'0' && u < u'0' + base);
        if (!isOfBase && c != u'_')
            return false;
    }
    return true;
}

// A plain scalar that a YAML 1.1 or 1.2 reader takes for a number: integers in any base with
// underscores (1_000, 0b101, 0o17, 0x1F, 017), decimals with dots and exponents (1., .5, 1.2.3, 1e5),
// and the infinities and NaNs (.inf, -.Inf, .NaN). Sexagesimal forms (1:20) hold a colon, which is
// quoted anyway. Matched loosely: quoting a text that is not a number after all changes nothing.
bool readsAsYAMLNumber(QStringView text)
{
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+'))
        text = text.sliced(1);
    if (text.isEmpty())
        return false;
    const QString lower = text.toString().toLower();
    if (lower == u".inf" || lower == u".nan")
        return true;
    if (text.size() > 2 && text[0] == u'0') {
        const char16_t base = lower[1].unicode();
        if (base == u'b' || base == u'o' || base == u'x')
            return isDigitRun(text.sliced(2), base == u'b' ? 2 : base == u'o' ? 8 : 16);
    }
    if (!isDigit(text.front()) && text.front() != u'.')
        return false;
    qsizetype exponent = lower.indexOf(u'e');
    QStringView mantissa = text.first(exponent < 0 ? text.size() : exponent);
    bool digit = false;
    for (const QChar c : mantissa) {
        if (!isDigit(c) && c != u'_' && c != u'.')
            return false;
        digit = digit || isDigit(c);
    }
    if (!digit || exponent < 0)
        return digit;
    QStringView power = text.sliced(exponent + 1);
    if (!power.isEmpty() && (power.front() == u'-' || power.front() == u'+'))
        power = power.sliced(1);
    return !power.isEmpty() && std::all_of(power.begin(), power.end(), isDigit);
}

// A YAML 1.1 date: 2001-12-14, 2001-1-2 (with a time it holds a colon, which is quoted anyway).
bool readsAsYAMLDate(QStringView text)
{
    const QList<QStringView> parts = text.split(u'-');
    if (parts.size() != 3 || parts[0].size() != 4)
        return false;
    for (const QStringView part : parts) {
        if (part.isEmpty() || part.size() > 4 || !std::all_of(part.begin(), part.end(), isDigit))
            return false;
    }
    return parts[1].size() <= 2 && parts[2].size() <= 2;
}

// A YAML 1.1 reader takes an exponent only after a decimal point and with its sign: 1e-07 and 1e400
// would be texts to it, 1.0e-07 and 1.0e+400 are numbers to both versions.
QString withYAMLExponent(QString number)
{
    const qsizetype exponent = number.indexOf(u'e', 0, Qt::CaseInsensitive);
    if (exponent < 0)
        return number;
    if (exponent + 1 < number.size() && number[exponent + 1] != u'-' && number[exponent + 1] != u'+')
        number.insert(exponent + 1, u'+');
    if (!number.first(exponent).contains(u'.'))
        number.insert(exponent, QStringLiteral(".0"));
    return number;
}

bool isNonEmptyCollection(const JsonValue& value)
{
    return (value.isArray() && !value.toArray().empty()) || (value.isObject() && !value.toObject().empty());
}

QString numberText(const JsonValue& value)
{
    if (value.isInteger())
        return QString::number(value.toInteger());
    if (!value.numberLiteral().isEmpty())
        return withYAMLExponent(value.numberLiteral());
    const double number = value.toDouble();
    QByteArray text;
    if (!json::appendDouble(text, number))
        return numbers::shortest(number);
    return withYAMLExponent(QString::fromLatin1(text));
}

void appendText(QString& out, QStringView text)
{
    if (needsQuotes(text))
        out += quoted(text);
    else
        out += text;
}

void writeValue(QString& out, const JsonValue& value, int level, int depth)
{
    if (depth > maxDepth) {
        out += depthExceeded();
        return;
    }
    const QString prefix(2 * level, u' ');
    if (value.isObject()) {
        const JsonObject& object = value.toObject();
        if (object.empty()) {
            out += QStringLiteral("{}");
            return;
        }
        bool first = true;
        for (const qsizetype index : json::memberOrder(object, true)) {
            const JsonMember& member = object[std::size_t(index)];
            if (!first)
                out += u'\n';
            first = false;
            out += prefix;
            appendText(out, member.key);
            out += isNonEmptyCollection(member.value) ? QStringLiteral(":\n") : QStringLiteral(": ");
            writeValue(out, member.value, level + 1, depth + 1);
        }
    } else if (value.isArray()) {
        const JsonArray& array = value.toArray();
        if (array.empty()) {
            out += QStringLiteral("[]");
            return;
        }
        bool first = true;
        for (const JsonValue& item : array) {
            if (!first)
                out += u'\n';
            first = false;
            out += prefix;
            out += isNonEmptyCollection(item) ? QStringLiteral("-\n") : QStringLiteral("- ");
            writeValue(out, item, level + 1, depth + 1);
        }
    } else if (value.isString()) {
        appendText(out, value.toString());
    } else if (value.isBool()) {
        out += value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    } else if (value.isNumber()) {
        out += numberText(value);
    } else {
        out += QStringLiteral("null");
    }
}

}  // namespace

QString depthExceeded() { return QStringLiteral("# Max nesting depth exceeded"); }

QString emitYAML(const JsonValue& value, int indentLevel, int depth)
{
    QString out;
    writeValue(out, value, indentLevel, depth);
    return out;
}

bool needsQuotes(QStringView text)
{
    if (text.isEmpty())
        return true;
    // The YAML 1.1 Booleans (y and n too) and nulls in any case, the merge key and the value key.
    static const QStringView words[] = {u"true", u"false", u"yes", u"no", u"on", u"off", u"y", u"n", u"null", u"~", u"<<", u"="};
    for (const QStringView word : words) {
        if (text.compare(word, Qt::CaseInsensitive) == 0)
            return true;
    }
    if (numbers::readWholeNumber(text) || ScalarNumbers::readDouble(text) || readsAsYAMLNumber(text) || readsAsYAMLDate(text))
        return true;
    // An indicator first, or the end-of-document marker.
    if (isIndicator(text.front()) || text.startsWith(u"..."))
        return true;
    if (unicode::isWhiteSpace(unicode::codePointAt(text, 0)) || unicode::isWhiteSpace(text.back().unicode()))
        return true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u':' || c == u'#' || c == byteOrderMark || isControl(c) || isLoneSurrogate(text, i))
            return true;
    }
    return false;
}

QString quoted(QStringView text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        switch (c) {
        case u'\\': out += QStringLiteral("\\\\"); break;
        case u'"': out += QStringLiteral("\\\""); break;
        case u'\n': out += QStringLiteral("\\n"); break;
        case u'\t': out += QStringLiteral("\\t"); break;
        case u'\r': out += QStringLiteral("\\r"); break;
        default:
            if (isControl(c) || c == byteOrderMark || isLoneSurrogate(text, i))
                out += numbers::format("\\u%04X", unsigned(c));
            else
                out += QChar(c);
        }
    }
    out += u'"';
    return out;
}

}  // namespace YAMLEmitter
