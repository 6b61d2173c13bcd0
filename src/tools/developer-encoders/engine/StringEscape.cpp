#include "tools/developer-encoders/engine/StringEscape.h"

#include "tools/developer-encoders/engine/HexDigit.h"
#include "tools/developer-encoders/engine/HtmlEntities.h"
#include "tools/developer-encoders/engine/RawValue.h"

namespace StringEscape {

namespace {

// Writes each code unit for which `replacementFor` gives a text as that text, every other one as it
// is. One pass, so nothing written is looked at again.
template <typename ReplacementFor>
QString escapeEach(QStringView text, ReplacementFor replacementFor)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    qsizetype copiedUpTo = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QStringView replacement = replacementFor(text[i].unicode());
        if (replacement.isNull())
            continue;
        out += text.sliced(copiedUpTo, i - copiedUpTo);
        out += replacement;
        copiedUpTo = i + 1;
    }
    out += text.sliced(copiedUpTo);
    return out;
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
    return fromRawValue(allModes, raw);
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
    return escapeEach(text, [](char16_t c) -> QStringView {
        switch (c) {
        case '\\': return u"\\\\";
        case '"': return u"\\\"";
        case '\'': return u"\\'";
        case '\n': return u"\\n";
        case '\r': return u"\\r";
        case '\t': return u"\\t";
        default: return {};
        }
    });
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
    // The five short escapes JSON has, and \u00XX for the other characters below U+0020.
    static constexpr char16_t controls[32][7] = {
        u"\\u0000", u"\\u0001", u"\\u0002", u"\\u0003", u"\\u0004", u"\\u0005", u"\\u0006", u"\\u0007",
        u"\\b",     u"\\t",     u"\\n",     u"\\u000b", u"\\f",     u"\\r",     u"\\u000e", u"\\u000f",
        u"\\u0010", u"\\u0011", u"\\u0012", u"\\u0013", u"\\u0014", u"\\u0015", u"\\u0016", u"\\u0017",
        u"\\u0018", u"\\u0019", u"\\u001a", u"\\u001b", u"\\u001c", u"\\u001d", u"\\u001e", u"\\u001f",
    };
    return escapeEach(text, [](char16_t c) -> QStringView {
        if (c < 0x20)
            return controls[c];
        if (c == '\\')
            return u"\\\\";
        if (c == '"')
            return u"\\\"";
        return {};
    });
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
            const int high = hexDigitValue(rest[3].unicode());
            const int low = hexDigitValue(rest[4].unicode());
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
    return escapeEach(text, [](char16_t c) { return isHtmlSpecial(c) ? html::referenceFor(c) : QStringView(); });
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
    return escapeEach(text, [](char16_t c) -> QStringView { return c == '\'' ? u"''" : QStringView(); });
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
