#include "tools/data/engine/YAMLEmitter.h"

#include "common/JsonWriter.h"
#include "common/Numbers.h"
#include "common/Unicode.h"
#include "tools/data/engine/ScalarNumbers.h"

namespace YAMLEmitter {

namespace {

bool isControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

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

bool isNonEmptyCollection(const JsonValue& value)
{
    return (value.isArray() && !value.toArray().empty()) || (value.isObject() && !value.toObject().empty());
}

QString numberText(const JsonValue& value)
{
    if (value.isInteger())
        return QString::number(value.toInteger());
    if (!value.numberLiteral().isEmpty())
        return value.numberLiteral();
    QByteArray text;
    if (!json::appendDouble(text, value.toDouble()))
        return numbers::shortest(value.toDouble());
    return QString::fromLatin1(text);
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
    static const QStringView words[] = {u"true", u"false", u"yes", u"no", u"on", u"off", u"null", u"~"};
    for (const QStringView word : words) {
        if (text.compare(word, Qt::CaseInsensitive) == 0)
            return true;
    }
    if (numbers::readWholeNumber(text) || ScalarNumbers::readDouble(text))
        return true;
    if (isIndicator(text.front()))
        return true;
    if (unicode::isWhiteSpace(unicode::codePointAt(text, 0)) || unicode::isWhiteSpace(text.back().unicode()))
        return true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u':' || c == u'#' || isControl(c) || isLoneSurrogate(text, i))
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
            if (isControl(c) || isLoneSurrogate(text, i))
                out += numbers::format("\\u%04X", unsigned(c));
            else
                out += QChar(c);
        }
    }
    out += u'"';
    return out;
}

}  // namespace YAMLEmitter
