#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// HTML character references: writing the characters that HTML reserves (and a few typographic
// symbols) as references, and reading numeric and known named references back.
namespace html {

// The reference that stands for an ampersand when text is escaped for HTML.
inline constexpr QStringView ampersandReference = u"&amp;";

// The reference the encoder writes for `c`, or an empty view when it leaves `c` as it is. The
// fifteen characters: & < > " ' © ® ™ € £ ¥ … — – and the no-break space.
QStringView referenceFor(char32_t c);

// One character reference read at the start of a text.
struct Reference {
    char32_t character = 0;  // the Unicode scalar it stands for (U+0000 included)
    qsizetype length = 0;    // code units it takes, from "&" to ";" inclusive
};

// Reads the reference that starts at `at` (where the text must hold "&"): "&#x" with hexadecimal
// digits (lower-case x only), "&#" with ASCII decimal digits, or one of the eighteen names the
// decoder knows (&amp; &lt; &gt; &quot; &apos; &copy; &reg; &trade; &euro; &pound; &yen; &hellip;
// &mdash; &ndash; &nbsp; &bull; &middot;, and &#39;), each ended by ";". Numbers must name a Unicode
// scalar value (0 to 10FFFF outside the surrogates). Nothing when no such reference starts there.
std::optional<Reference> readReference(QStringView text, qsizetype at);

// The text with every character that has a reference replaced by it; every other character passes
// unchanged, so an ampersand already in the text is escaped again ("&lt;" gives "&amp;lt;").
QString encodeEntities(QStringView text);

struct Decoded {
    QString text;
    qsizetype replaced = 0;  // references turned into characters
};

// One pass from left to right that replaces each reference `readReference` knows by its character.
// What a reference turns into is never read again, so text that shows escaped HTML keeps it:
// "&amp;lt;" gives "&lt;", not "<". Anything else, malformed or unknown, stays as it was typed.
Decoded decodeEntities(QStringView text);

// How many pieces of the text look like a reference: "&", then "#" or an ASCII letter, then ASCII
// letters and digits, then ";" (non-overlapping, left to right), whether known or not.
qsizetype countReferenceShapes(QStringView text);

}  // namespace html

// The HTML Entities tool's conversion of its input and the texts around it.
enum class HtmlEntityMode { encode, decode };

struct HtmlEntityConversion {
    QString output;              // empty for an empty input
    QString header;              // "Encoded output", "12 characters encoded", "1 character decoded", …
    qsizetype referenceCount = 0;
    QString referenceCountText;  // "3 entities" or "3 entities decoded"; empty for an empty input
};

// Encode: the references in the encoded output. Decode: the references actually replaced.
HtmlEntityConversion convertHtmlEntities(QStringView input, HtmlEntityMode mode);
