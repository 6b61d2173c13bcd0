#include "tools/developer-encoders/engine/StringEscape.h"

#include "tools/developer-encoders/engine/HtmlEntities.h"

namespace StringEscape {

namespace {

// Hexadecimal digit value, or -1.
int hexValue(char16_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Walks the text once from the left. At each backslash `readEscape` is asked how many code units
// after the backslash form a known escape and what they stand for; an unknown escape keeps the
// backslash, and the scan goes on at the next character, so the escape of an escaped backslash can
// never pair with the letter after it.
template <typename ReadEscape>
QString unescapeBackslashes(QStringView text, ReadEscape readEscape)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c != '\\' || i + 1 == n) {
            out += QChar(c);
            continue;
        }
        char16_t decoded = 0;
        const qsizetype used = readEscape(text.sliced(i + 1), decoded);
        if (used == 0) {
            out += QChar(c);
            continue;
        }
        out += QChar(decoded);
        i += used;
    }
    return out;
}

}  // namespace

QString rawValue(EscapeMode mode)
{
    return mode == EscapeMode::escape ? QStringLiteral("Escape") : QStringLiteral("Unescape");
}

std::optional<EscapeMode> modeFromRawValue(QStringView raw)
{
    for (EscapeMode mode : allModes) {
        if (raw == rawValue(mode))
            return mode;
    }
    return std::nullopt;
}

QString inputPlaceholder(EscapeMode mode)
{
    return mode == EscapeMode::escape ? QStringLiteral("Enter text to escape…") : QStringLiteral("Enter escaped text…");
}

QString outputHeading(EscapeMode mode)
{
    return mode == EscapeMode::escape ? QStringLiteral("Escaped Output") : QStringLiteral("Unescaped Output");
}

QString escapeJavaScript(QStringView text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (QChar ch : text) {
        switch (ch.unicode()) {
        case '\\': out += u"\\\\"; break;
        case '"': out += u"\\\""; break;
        case '\'': out += u"\\'"; break;
        case '\n': out += u"\\n"; break;
        case '\r': out += u"\\r"; break;
        case '\t': out += u"\\t"; break;
        default: out += ch;
        }
    }
    return out;
}

QString unescapeJavaScript(QStringView text)
{
    return unescapeBackslashes(text, [](QStringView rest, char16_t& decoded) -> qsizetype {
        switch (rest[0].unicode()) {
        case '\\': decoded = '\\'; return 1;
        case '"': decoded = '"'; return 1;
        case '\'': decoded = '\''; return 1;
        case 'n': decoded = '\n'; return 1;
        case 'r': decoded = '\r'; return 1;
        case 't': decoded = '\t'; return 1;
        default: return 0;
        }
    });
}

QString escapeJSON(QStringView text)
{
    static constexpr char16_t digits[] = u"0123456789abcdef";
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        switch (c) {
        case '\\': out += u"\\\\"; break;
        case '"': out += u"\\\""; break;
        case '\n': out += u"\\n"; break;
        case '\r': out += u"\\r"; break;
        case '\t': out += u"\\t"; break;
        case '\b': out += u"\\b"; break;
        case '\f': out += u"\\f"; break;
        default:
            if (c < 0x20) {
                const char16_t escape[] = {'\\', 'u', '0', '0', digits[c >> 4], digits[c & 0xF]};
                out += QStringView(escape, 6);
            } else {
                out += ch;
            }
        }
    }
    return out;
}

QString unescapeJSON(QStringView text)
{
    return unescapeBackslashes(text, [](QStringView rest, char16_t& decoded) -> qsizetype {
        switch (rest[0].unicode()) {
        case '\\': decoded = '\\'; return 1;
        case '"': decoded = '"'; return 1;
        case 'n': decoded = '\n'; return 1;
        case 'r': decoded = '\r'; return 1;
        case 't': decoded = '\t'; return 1;
        case 'b': decoded = '\b'; return 1;
        case 'f': decoded = '\f'; return 1;
        case 'u': {
            // Only the control characters that escaping writes this way are read back; a \u escape of
            // any other character is left for the reader to see as typed.
            if (rest.size() < 5 || rest[1] != u'0' || rest[2] != u'0')
                return 0;
            const int high = hexValue(rest[3].unicode());
            const int low = hexValue(rest[4].unicode());
            if (high < 0 || high > 1 || low < 0)
                return 0;
            decoded = char16_t(high * 16 + low);
            return 5;
        }
        default: return 0;
        }
    });
}

bool isHtmlSpecial(char16_t c) { return c == '&' || c == '<' || c == '>' || c == '"' || c == '\''; }

QString escapeHTML(QStringView text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (QChar ch : text) {
        if (isHtmlSpecial(ch.unicode()))
            out += html::referenceFor(ch.unicode());
        else
            out += ch;
    }
    return out;
}

QString unescapeHTML(QStringView text)
{
    QString out;
    out.reserve(text.size());
    qsizetype copiedUpTo = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        const std::optional<html::Reference> reference = html::readReference(text, i);
        if (!reference || reference->character > 0xFFFF || !isHtmlSpecial(char16_t(reference->character)))
            continue;
        // Only the spellings escaping writes, and &apos;: other ways to write these characters
        // (&#60;, &#x27;) stay as typed, like every other reference.
        const QStringView spelled = text.sliced(i, reference->length);
        if (spelled != html::referenceFor(reference->character) && spelled != u"&apos;")
            continue;
        out += text.sliced(copiedUpTo, i - copiedUpTo);
        out += QChar(char16_t(reference->character));
        i += reference->length - 1;
        copiedUpTo = i + 1;
    }
    out += text.sliced(copiedUpTo);
    return out;
}

QString escapeSQL(QStringView text)
{
    QString out;
    out.reserve(text.size() + text.size() / 16);
    for (QChar ch : text) {
        out += ch;
        if (ch == u'\'')
            out += ch;
    }
    return out;
}

QString unescapeSQL(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == u'\'' && i + 1 < text.size() && text[i + 1] == u'\'')
            ++i;
    }
    return out;
}

std::array<EscapeRow, 4> outputRows(EscapeMode mode, QStringView text)
{
    const bool escaping = mode == EscapeMode::escape;
    return {
        EscapeRow{QStringLiteral("JAVASCRIPT"), escaping ? escapeJavaScript(text) : unescapeJavaScript(text)},
        EscapeRow{QStringLiteral("HTML"), escaping ? escapeHTML(text) : unescapeHTML(text)},
        EscapeRow{QStringLiteral("SQL"), escaping ? escapeSQL(text) : unescapeSQL(text)},
        EscapeRow{QStringLiteral("JSON STRING"), escaping ? escapeJSON(text) : unescapeJSON(text)},
    };
}

}  // namespace StringEscape
