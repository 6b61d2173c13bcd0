#pragma once

#include <QString>
#include <QStringView>

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

// Unicode services for the text tools, all on ICU so that one Unicode version holds everywhere.
// Text is UTF-16 (QString); positions are code-unit offsets. A lone surrogate counts as a code point
// of its own. Everything here is thread-safe and free of side effects.
namespace unicode {

namespace detail {

// Properties the tools ask about on every character, filled from ICU one block of 256 code points at
// a time the first time a block is touched, so plain Latin text never pays for the rest.
enum Flag : std::uint16_t {
    kWhiteSpace = 1 << 0,
    kHorizontalSpace = 1 << 1,
    kAlphabetic = 1 << 2,
    kNumeric = 1 << 3,
    kExtendedPictographic = 1 << 4,
    kNfdInert = 1 << 5,        // NFD leaves it and its neighbours alone
    kBoundaryBefore = 1 << 6,  // NFD may split the text before it
    kLowerSingle = 1 << 7,     // the full lower-case mapping is the single code unit `lower`
    kUpperSingle = 1 << 8,
    kFoldSingle = 1 << 9,      // the full case folding is the single, NFD-inert code unit `fold`
    kCombining = 1 << 10,      // canonical combining class other than 0
    // Indic conjuncts (Devanagari, Bengali, Gujarati, Oriya, Telugu, Malayalam) stay one character.
    kLinkingConsonant = 1 << 11,
    kVirama = 1 << 12,
    kExtendCombiningOrZwj = 1 << 13,
};

// Grapheme_Cluster_Break values, as far as the segmentation rules tell them apart.
enum class Gcb : std::uint8_t { other, control, cr, lf, extend, zwj, spacingMark, prepend, regionalIndicator, l, v, t, lv, lvt };

struct Info {
    std::uint16_t flags = 0;
    Gcb gcb = Gcb::other;
    char16_t lower = 0;
    char16_t upper = 0;
    char16_t fold = 0;
};

// Blocks of 256 code points, made the first time one of them is asked about.
extern std::atomic<const Info*> infoBlocks[0x110000 >> 8];
const Info* makeInfoBlock(unsigned block);

inline const Info& info(char32_t c)
{
    if (c > 0x10FFFF)
        c = 0xFFFD;
    const Info* block = infoBlocks[c >> 8].load(std::memory_order_acquire);
    if (!block)
        block = makeInfoBlock(c >> 8);
    return block[c & 0xFF];
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Code points

// The code point that starts at `index` (which must be inside the text).
inline char32_t codePointAt(QStringView text, qsizetype index)
{
    const char16_t u = text.utf16()[index];
    if (QChar::isHighSurrogate(u) && index + 1 < text.size()) {
        const char16_t low = text.utf16()[index + 1];
        if (QChar::isLowSurrogate(low))
            return QChar::surrogateToUcs4(u, low);
    }
    return u;
}
// Code units that `c` takes in UTF-16 (1 or 2).
inline qsizetype codeUnitCount(char32_t c) { return c > 0xFFFF ? 2 : 1; }
void appendCodePoint(QString& out, char32_t c);

// The White_Space property (tab, line breaks, spaces, NEL, …).
inline bool isWhiteSpace(char32_t c)
{
    if (c < 0x80)
        return c == ' ' || (c >= 0x09 && c <= 0x0D);
    return detail::info(c).flags & detail::kWhiteSpace;
}
// Tab or general category Zs (no line breaks).
inline bool isHorizontalWhiteSpace(char32_t c)
{
    if (c < 0x80)
        return c == ' ' || c == '\t';
    return detail::info(c).flags & detail::kHorizontalSpace;
}
// The Alphabetic property.
inline bool isAlphabetic(char32_t c) { return detail::info(c).flags & detail::kAlphabetic; }
// Any Numeric_Type: digits of every script, fractions, superscripts, Roman numerals.
inline bool isNumeric(char32_t c) { return detail::info(c).flags & detail::kNumeric; }

// The text without White_Space code points at either end.
QStringView trimWhiteSpace(QStringView text);
// The text without tabs and Zs code points at either end (line breaks stay).
QStringView trimHorizontalWhiteSpace(QStringView text);

// ---------------------------------------------------------------------------------------------
// User-perceived characters (extended grapheme clusters)

// Walks the clusters of a text from its start:
//     for (GraphemeIterator it(text); it.next();) use(it.start(), it.end());
// The extended grapheme cluster rules of UAX #29 (the Unicode version of ICU), on ICU's character
// properties; the tests hold it to ICU's own break iterator.
class GraphemeIterator {
public:
    explicit GraphemeIterator(QStringView text) : m_text(text) {}

    // Moves to the next cluster; false at the end of the text.
    bool next()
    {
        m_start = m_end;
        const qsizetype n = m_text.size();
        if (m_start >= n)
            return false;
        const char16_t* s = m_text.utf16();
        // Below U+0300 everything is a plain character or a control, so two of them always part.
        if (s[m_start] < 0x300 && s[m_start] != '\r' && (m_start + 1 == n || s[m_start + 1] < 0x300)) {
            m_end = m_start + 1;
            return true;
        }
        m_end = clusterEnd(m_start);
        return true;
    }
    qsizetype start() const { return m_start; }
    qsizetype end() const { return m_end; }
    QStringView cluster() const { return m_text.sliced(m_start, m_end - m_start); }
    char32_t firstCodePoint() const { return codePointAt(m_text, m_start); }

private:
    qsizetype clusterEnd(qsizetype from) const;

    QStringView m_text;
    qsizetype m_start = 0;
    qsizetype m_end = 0;
};

qsizetype graphemeCount(QStringView text);
// Whether a whole cluster followed by a code point always stays a cluster of its own, whatever comes
// after, and the clusters from that code point on stay as they would be alone. False when it may not.
bool alwaysBreaksAfter(QStringView cluster, char32_t next);
// The first cluster of the text (empty for an empty text).
QStringView firstGrapheme(QStringView text);

// ---------------------------------------------------------------------------------------------
// Case

// The full Unicode case mappings, without locale tailoring and without context rules: each code
// point is mapped on its own ("ß" upper-cases to "SS", "İ" lower-cases to "i̇", a final capital
// sigma lower-cases to "σ"). Characters without case are unchanged.
QString toUpper(QStringView text);
QString toLower(QStringView text);
void appendUpper(QString& out, QStringView text);
void appendLower(QString& out, QStringView text);
// The full default case folding, for caseless comparison.
QString caseFold(QStringView text);

// ---------------------------------------------------------------------------------------------
// Normalisation

QString toNFC(QStringView text);
QString toNFD(QStringView text);
// Removes diacritics: decomposes canonically, drops every combining mark (canonical combining
// class other than 0) and composes again. "Crème Brûlée" becomes "Creme Brulee"; letters without a
// separable mark (ø, ł) stay.
QString foldDiacritics(QStringView text);

// ---------------------------------------------------------------------------------------------
// Searching

// The key under which two texts compare equal when they are canonically equivalent (and, with
// ignoreCase, equal after full case folding): NFD(fold(NFD(text))).
QString searchKey(QStringView text, bool ignoreCase);

struct TextRange {
    qsizetype start = 0;
    qsizetype end = 0;
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

// A text prepared for repeated searching by canonical equivalence, optionally ignoring case.
// Matches begin and end on normalisation boundaries of the text: "e" does not match the base letter
// of "é", whether that is written precomposed or with a combining accent.
class CanonicalText {
public:
    CanonicalText(QStringView text, bool ignoreCase);

    // The first match of `needle` that starts at or after `from` (a code-unit offset of the text),
    // as a range of the original text. An empty needle matches nothing.
    std::optional<TextRange> find(QStringView needle, qsizetype from = 0) const;
    // The same with a needle already turned into a key by searchKey (with the same ignoreCase).
    std::optional<TextRange> findKey(QStringView needleKey, qsizetype from = 0) const;

private:
    qsizetype keyIndexOf(qsizetype textOffset) const;
    qsizetype originOf(qsizetype keyIndex) const;
    bool isChunkStart(qsizetype keyIndex) const;

    qsizetype m_textLength = 0;
    bool m_ignoreCase = false;
    QString m_key;
    // For each key unit, the offset in the text of the normalisation chunk it came from; left empty
    // while the key maps one to one onto the text.
    std::vector<std::int32_t> m_origin;
};

}  // namespace unicode
