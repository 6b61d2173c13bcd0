/*
 * Converts text to and from HTML character references and builds the texts the HTML Entities tool
 * shows. referenceFor maps a single character to the reference the encoder writes, and
 * encodeEntities applies it across a text. readReference, with readNumeric for the "&#" forms,
 * recognises one reference at a position, and decodeEntities walks the text with it.
 * countReferenceShapes counts reference-like pieces. convertHtmlEntities picks the direction and
 * builds its header and count texts from the output.
 */
#include "tools/developer-encoders/engine/HtmlEntities.h"

#include "common/Numbers.h"
#include "common/Unicode.h"

namespace html {

namespace {

// One entry of the decoder's name table; the view refers to a string literal, so it stays valid
// for the whole program.
struct Named {
    QStringView name;  // between "&" and ";"
    char32_t character;
};

// Names are compared case-sensitively. The table accepts more than referenceFor writes: &apos;,
// &bull; and &middot; decode but are never produced, and the apostrophe is written as &#39;.
constexpr Named namedReferences[] = {
    {u"amp", U'&'},       {u"lt", U'<'},        {u"gt", U'>'},         {u"quot", U'"'},
    {u"apos", U'\''},     {u"copy", U'\u00A9'}, {u"reg", U'\u00AE'},   {u"trade", U'\u2122'},
    {u"euro", U'\u20AC'}, {u"pound", U'\u00A3'}, {u"yen", U'\u00A5'},  {u"hellip", U'\u2026'},
    {u"mdash", U'\u2014'}, {u"ndash", U'\u2013'}, {u"nbsp", U'\u00A0'}, {u"bull", U'\u2022'},
    {u"middot", U'\u00B7'},
};

bool isAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int hexValue(char16_t c)
{
    if (isAsciiDigit(c))
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// "&#" or "&#x" digits ";" starting at `at`; `first` is the index of the first digit.
std::optional<Reference> readNumeric(QStringView text, qsizetype at, qsizetype first, int base)
{
    // One past the last code point, U+10FFFF.
    constexpr std::uint32_t tooLarge = 0x110000;
    std::uint32_t value = 0;
    qsizetype i = first;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const int digit = base == 16 ? hexValue(c) : (isAsciiDigit(c) ? c - u'0' : -1);
        if (digit < 0)
            break;
        // Any number of digits may follow; past the last code point the value only has to stay too large.
        value = value >= tooLarge ? tooLarge : value * std::uint32_t(base) + std::uint32_t(digit);
    }
    // Gives nothing when there are no digits ("&#;"), when the text ends inside the number, or
    // when the digits are not followed by ";".
    if (i == first || i >= text.size() || text[i] != u';')
        return std::nullopt;
    if (value >= tooLarge || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    // The length runs from "&" through ";". For "&#65;" at 0, i stops at 4, giving U+0041 and
    // length 5.
    return Reference{value, i + 1 - at};
}

}  // namespace

// Characters not in the switch give an empty view, which encodeEntities reads as "leave
// unchanged".
QStringView referenceFor(char32_t c)
{
    switch (c) {
    case U'&': return ampersandReference;
    case U'<': return u"&lt;";
    case U'>': return u"&gt;";
    case U'"': return u"&quot;";
    case U'\'': return u"&#39;";
    case U'\u00A9': return u"&copy;";
    case U'\u00AE': return u"&reg;";
    case U'\u2122': return u"&trade;";
    case U'\u20AC': return u"&euro;";
    case U'\u00A3': return u"&pound;";
    case U'\u00A5': return u"&yen;";
    case U'\u2026': return u"&hellip;";
    case U'\u2014': return u"&mdash;";
    case U'\u2013': return u"&ndash;";
    case U'\u00A0': return u"&nbsp;";
    default: return {};
    }
}

std::optional<Reference> readReference(QStringView text, qsizetype at)
{
    // Needs "&" plus at least two more code units, because no reference can be shorter than three
    // units.
    if (at < 0 || at + 2 >= text.size() || text[at] != u'&')
        return std::nullopt;
    if (text[at + 1] == u'#') {
        // Only a lower-case x selects hexadecimal. "&#X41;" takes the decimal path, finds no digit
        // at the X, and gives nothing.
        if (text[at + 2] == u'x')
            return readNumeric(text, at, at + 3, 16);
        return readNumeric(text, at, at + 2, 10);
    }
    qsizetype end = at + 1;
    // The name runs over ASCII letters only, so "&sup2;" stops at the "2", finds no ";" there, and
    // gives nothing.
    while (end < text.size() && isAsciiLetter(text[end].unicode()))
        ++end;
    if (end >= text.size() || text[end] != u';')
        return std::nullopt;
    const QStringView name = text.sliced(at + 1, end - at - 1);
    // A linear search of the seventeen entries; "&AMP;" finds nothing because the comparison is
    // exact.
    for (const Named& named : namedReferences) {
        if (named.name == name)
            return Reference{named.character, end + 1 - at};
    }
    return std::nullopt;
}

QString encodeEntities(QStringView text)
{
    QString out;
    out.reserve(text.size());
    qsizetype copiedUpTo = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Every character with a reference lies in the Basic Multilingual Plane.
        const QStringView reference = referenceFor(text[i].unicode());
        if (reference.isEmpty())
            continue;
        // Unchanged runs are copied as slices between replacements. For "a<b", this appends "a",
        // then "&lt;", and the final append adds "b".
        out.append(text.sliced(copiedUpTo, i - copiedUpTo));
        out.append(reference);
        copiedUpTo = i + 1;
    }
    out.append(text.sliced(copiedUpTo));
    return out;
}

Decoded decodeEntities(QStringView text)
{
    Decoded result;
    result.text.reserve(text.size());
    qsizetype copiedUpTo = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] != u'&') {
            ++i;
            continue;
        }
        const std::optional<Reference> reference = readReference(text, i);
        // On failure only the "&" is passed over, so a later "&" can still start a reference:
        // "&&amp;" gives "&&".
        if (!reference) {
            ++i;
            continue;
        }
        result.text.append(text.sliced(copiedUpTo, i - copiedUpTo));
        // The scalar may lie above U+FFFF, so it is appended as a code point rather than as one
        // QChar.
        unicode::appendCodePoint(result.text, reference->character);
        ++result.replaced;
        // Jumping past the whole reference is what keeps its result from being read again.
        i += reference->length;
        copiedUpTo = i;
    }
    result.text.append(text.sliced(copiedUpTo));
    return result;
}

qsizetype countReferenceShapes(QStringView text)
{
    qsizetype count = 0;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        // A shape must begin with "&#" or with "&" and a letter; a lone "&" or "&;" is passed over
        // one unit at a time.
        if (text[i] != u'&' || i + 1 >= n || !(text[i + 1] == u'#' || isAsciiLetter(text[i + 1].unicode()))) {
            ++i;
            continue;
        }
        // Scanning starts after "#" or the first letter. Because of that, "&#;" and "&a;" each
        // count as one shape, as does "&#x41;".
        qsizetype end = i + 2;
        while (end < n && (isAsciiLetter(text[end].unicode()) || isAsciiDigit(text[end].unicode())))
            ++end;
        if (end < n && text[end] == u';') {
            ++count;
            i = end + 1;
        } else {
            // Nothing between here and `end` can start a reference: none of it is "&".
            i = end;
        }
    }
    return count;
}

}  // namespace html

HtmlEntityConversion convertHtmlEntities(QStringView input, HtmlEntityMode mode)
{
    const bool encoding = mode == HtmlEntityMode::encode;
    HtmlEntityConversion result;
    // For empty input only the header is set; the output and count text stay empty and the count
    // stays zero.
    if (input.isEmpty()) {
        result.header = encoding ? QStringLiteral("Encoded output") : QStringLiteral("Decoded output");
        return result;
    }
    if (encoding) {
        result.output = html::encodeEntities(input);
        // Shapes are counted in the output, so a re-escaped reference counts once: "&lt;" encodes
        // to "&amp;lt;", which is one shape.
        result.referenceCount = html::countReferenceShapes(result.output);
    } else {
        html::Decoded decoded = html::decodeEntities(input);
        result.output = std::move(decoded.text);
        result.referenceCount = decoded.replaced;
    }
    // The count covers the output, so when encoding, the references' own characters are included:
    // "<" becomes "&lt;", which is 4 characters.
    const qsizetype characters = unicode::graphemeCount(result.output);
    // The plural s is dropped only for exactly one: "1 character encoded", "2 characters decoded".
    result.header = numbers::format("%lld character%s %s", static_cast<long long>(characters),
                                    characters == 1 ? "" : "s", encoding ? "encoded" : "decoded");
    result.referenceCountText = numbers::format("%lld entities%s", static_cast<long long>(result.referenceCount),
                                                encoding ? "" : " decoded");
    return result;
}
