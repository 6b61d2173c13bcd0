/*
 * Answers per-code-point Unicode questions from a table of Info records built lazily in blocks of
 * 256 code points: grapheme break class, flags, and single-unit case mappings. Everything else in
 * the file reads that table through detail::info. Case mapping, diacritic folding, trimming and
 * grapheme clustering take fast paths from the table and fall back to ICU for anything longer than
 * one code unit. CanonicalText builds a normalised (and optionally case-folded) search key for a
 * whole text and keeps a map from key units back to text offsets. A match is only accepted when
 * both of its ends fall on chunk starts, so it is never reported inside a normalisation chunk.
 */
#include "common/Unicode.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>

namespace unicode {

using namespace detail;

// One pointer per block of 256 code points, 0x110000 >> 8 = 4352 in all; null until makeInfoBlock
// fills that block, then never changed again.
std::atomic<const Info*> detail::infoBlocks[0x110000 >> 8];

namespace {

// Serialises block building so that two threads asking for the same empty block do not both build
// and publish one.
std::mutex g_fillMutex;

// Function-local statics are initialised once, even under concurrent first calls, so every caller
// shares one ICU normaliser instance.
const icu::Normalizer2& nfd()
{
    static const icu::Normalizer2* instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        return icu::Normalizer2::getNFDInstance(status);
    }();
    return *instance;
}

const icu::Normalizer2& nfc()
{
    static const icu::Normalizer2* instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        return icu::Normalizer2::getNFCInstance(status);
    }();
    return *instance;
}

enum class CaseOp { lower, upper, fold };

// The full mapping of one code point, with no context (the root locale and a text of one code point).
int32_t mapOne(char32_t c, CaseOp op, UChar* out, int32_t capacity)
{
    // Two units hold any code point in UTF-16; the ICU calls use the root locale ("") or default
    // folding, so no language-specific rule applies.
    UChar source[2];
    int32_t length = 0;
    U16_APPEND_UNSAFE(source, length, c);
    UErrorCode status = U_ZERO_ERROR;
    int32_t written = 0;
    switch (op) {
    case CaseOp::lower: written = u_strToLower(out, capacity, source, length, "", &status); break;
    case CaseOp::upper: written = u_strToUpper(out, capacity, source, length, "", &status); break;
    case CaseOp::fold: written = u_strFoldCase(out, capacity, source, length, U_FOLD_CASE_DEFAULT, &status); break;
    }
    // On an ICU error or a result longer than the buffer, the code point maps to itself, or to
    // U+FFFD when it needs two units; callers therefore always get at least one unit.
    if (U_FAILURE(status) || written > capacity) {
        out[0] = static_cast<UChar>(c <= 0xFFFF ? c : 0xFFFD);
        return 1;
    }
    return written;
}

Gcb gcbOf(char32_t c)
{
    switch (static_cast<UGraphemeClusterBreak>(u_getIntPropertyValue(c, UCHAR_GRAPHEME_CLUSTER_BREAK))) {
    case U_GCB_CONTROL: return Gcb::control;
    case U_GCB_CR: return Gcb::cr;
    case U_GCB_LF: return Gcb::lf;
    case U_GCB_EXTEND: return Gcb::extend;
    case U_GCB_ZWJ: return Gcb::zwj;
    case U_GCB_SPACING_MARK: return Gcb::spacingMark;
    case U_GCB_PREPEND: return Gcb::prepend;
    case U_GCB_REGIONAL_INDICATOR: return Gcb::regionalIndicator;
    case U_GCB_L: return Gcb::l;
    case U_GCB_V: return Gcb::v;
    case U_GCB_T: return Gcb::t;
    case U_GCB_LV: return Gcb::lv;
    case U_GCB_LVT: return Gcb::lvt;
    // These emoji classes from older Unicode versions are folded into the current rule set: bases
    // and glue count as other, and modifiers count as extend, so that they stay in the preceding
    // cluster.
    case U_GCB_E_BASE:
    case U_GCB_E_BASE_GAZ:
    case U_GCB_GLUE_AFTER_ZWJ: return Gcb::other;
    case U_GCB_E_MODIFIER: return Gcb::extend;
    default: return Gcb::other;
    }
}

// Virama is taken as combining class 9 in the six listed scripts, and linking consonants as Indic
// consonants in those scripts; both feed the conjunct rule in joins.
Info computeInfo(char32_t c)
{
    Info info;
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    info.gcb = gcbOf(c);
    if (u_hasBinaryProperty(c, UCHAR_EXTENDED_PICTOGRAPHIC))
        info.flags |= kExtendedPictographic;
    if (u_hasBinaryProperty(c, UCHAR_WHITE_SPACE))
        info.flags |= kWhiteSpace;
    if (c == '\t' || u_charType(c) == U_SPACE_SEPARATOR)
        info.flags |= kHorizontalSpace;
    if (u_hasBinaryProperty(c, UCHAR_ALPHABETIC))
        info.flags |= kAlphabetic;
    if (u_getIntPropertyValue(c, UCHAR_NUMERIC_TYPE) != U_NT_NONE)
        info.flags |= kNumeric;
    const std::uint8_t combiningClass = u_getCombiningClass(c);
    if (combiningClass != 0)
        info.flags |= kCombining;
    if ((info.gcb == Gcb::extend && combiningClass != 0) || info.gcb == Gcb::zwj)
        info.flags |= kExtendCombiningOrZwj;
    UErrorCode scriptStatus = U_ZERO_ERROR;
    switch (uscript_getScript(c, &scriptStatus)) {
    case USCRIPT_DEVANAGARI:
    case USCRIPT_BENGALI:
    case USCRIPT_GUJARATI:
    case USCRIPT_ORIYA:
    case USCRIPT_TELUGU:
    case USCRIPT_MALAYALAM:
        if (u_getIntPropertyValue(c, UCHAR_INDIC_SYLLABIC_CATEGORY) == U_INSC_CONSONANT)
            info.flags |= kLinkingConsonant;
        if (combiningClass == 9)
            info.flags |= kVirama;
        break;
    default: break;
    }
    // A lone surrogate maps to itself under every case operation and counts as inert and as a
    // boundary, so the normaliser is never asked about a surrogate.
    if (surrogate) {
        info.flags |= kNfdInert | kBoundaryBefore | kLowerSingle | kUpperSingle | kFoldSingle;
        info.lower = info.upper = info.fold = static_cast<char16_t>(c);
        return info;
    }
    if (nfd().isInert(c))
        info.flags |= kNfdInert;
    if (nfd().hasBoundaryBefore(c))
        info.flags |= kBoundaryBefore;
    UChar buffer[8];
    auto single = [&](CaseOp op, char16_t& target) {
        const int32_t n = mapOne(c, op, buffer, 8);
        if (n == 1 && !U16_IS_SURROGATE(buffer[0])) {
            target = buffer[0];
            return true;
        }
        return false;
    };
    if (single(CaseOp::lower, info.lower))
        info.flags |= kLowerSingle;
    if (single(CaseOp::upper, info.upper))
        info.flags |= kUpperSingle;
    // The folded unit is only used from the table when it is itself NFD-inert, so the key
    // CanonicalText builds from it equals what searchKey would produce by folding and then
    // decomposing.
    if (single(CaseOp::fold, info.fold) && nfd().isInert(info.fold))
        info.flags |= kFoldSingle;
    return info;
}


// Drops code points matching `drop` from both ends; for example, "  a " becomes "a". Surrogate
// pairs are stepped over whole, and an empty or all-dropped text gives an empty view.
template <typename Predicate>
QStringView trimBy(QStringView text, Predicate drop)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end) {
        const char32_t c = codePointAt(text, begin);
        if (!drop(c))
            break;
        begin += codeUnitCount(c);
    }
    while (end > begin) {
        // Steps back to the high half only when the pair lies inside [begin, end), so the back
        // scan never crosses what the front scan kept.
        qsizetype last = end - 1;
        if (last > begin && QChar::isLowSurrogate(text[last].unicode()) && QChar::isHighSurrogate(text[last - 1].unicode()))
            --last;
        if (!drop(codePointAt(text, last)))
            break;
        end = last;
    }
    return text.sliced(begin, end - begin);
}

// QStringView and UChar both hold UTF-16 units, so the data is passed to ICU as it is.
const UChar* uchars(QStringView text) { return reinterpret_cast<const UChar*>(text.utf16()); }

// Appends to a QString through a raw pointer, growing it only when a mapping lengthens the text.
class UnitWriter {
public:
    // Resizes the string up front by `expected` units and writes straight into its buffer after
    // the existing content.
    UnitWriter(QString& out, qsizetype expected) : m_out(out), m_written(out.size())
    {
        m_out.resize(m_written + expected);
        m_data = reinterpret_cast<char16_t*>(m_out.data());
    }
    // Cuts the string back to what was actually written; the string only has its final length once
    // the writer is destroyed.
    ~UnitWriter() { m_out.truncate(m_written); }

    void put(char16_t unit)
    {
        if (m_written == m_out.size())
            grow(1);
        m_data[m_written++] = unit;
    }
    void put(const char16_t* units, qsizetype count)
    {
        if (m_written + count > m_out.size())
            grow(count);
        std::copy(units, units + count, m_data + m_written);
        m_written += count;
    }
    char16_t last() const { return m_written > 0 ? m_data[m_written - 1] : 0; }
    bool empty() const { return m_written == 0; }

private:
    void grow(qsizetype atLeast)
    {
        // Grows by at least a quarter plus 16 units so repeated lengthening mappings stay
        // amortised; the data pointer is refreshed because resize may move the buffer.
        m_out.resize(m_out.size() + std::max<qsizetype>(atLeast, m_out.size() / 4 + 16));
        m_data = reinterpret_cast<char16_t*>(m_out.data());
    }

    QString& m_out;
    qsizetype m_written;
    char16_t* m_data = nullptr;
};

// Maps code point by code point: ASCII and single-unit mappings from the table, the rest via ICU.
void appendMapped(QString& out, QStringView text, CaseOp op)
{
    const qsizetype n = text.size();
    const char16_t* s = text.utf16();
    const Flag single = op == CaseOp::lower ? kLowerSingle : (op == CaseOp::upper ? kUpperSingle : kFoldSingle);
    UnitWriter writer(out, n);
    qsizetype i = 0;
    while (i < n) {
        const char16_t u = s[i];
        // ASCII is mapped inline: upper changes a–z, while lower and fold both change A–Z.
        if (u < 0x80) {
            char16_t mapped = u;
            if (op == CaseOp::upper) {
                if (u >= 'a' && u <= 'z')
                    mapped = u - 32;
            } else if (u >= 'A' && u <= 'Z') {
                mapped = u + 32;
            }
            writer.put(mapped);
            ++i;
            continue;
        }
        // A valid surrogate pair decodes above 0xFFFF and goes to ICU; a lone surrogate stays at
        // or below 0xFFFF and is copied through its identity table entry.
        const char32_t c = codePointAt(text, i);
        if (c <= 0xFFFF) {
            const Info& info = detail::info(static_cast<char16_t>(c));
            if (info.flags & single) {
                writer.put(op == CaseOp::lower ? info.lower : (op == CaseOp::upper ? info.upper : info.fold));
                ++i;
                continue;
            }
        }
        // Multi-unit results go through ICU, for example "ß" uppercased becomes "SS", two units.
        UChar buffer[16];
        const int32_t written = mapOne(c, op, buffer, 16);
        writer.put(reinterpret_cast<const char16_t*>(buffer), written);
        i += codeUnitCount(c);
    }
}

// Returns a copy unchanged when ICU's quick check confirms the whole text is already normalised,
// and also when normalising fails.
QString normalize(const icu::Normalizer2& normalizer, QStringView text)
{
    UErrorCode status = U_ZERO_ERROR;
    // A read-only UnicodeString aliasing the view's units, so the text is not copied before the
    // check.
    const icu::UnicodeString source(false, uchars(text), static_cast<int32_t>(text.size()));
    const int32_t done = normalizer.spanQuickCheckYes(source, status);
    if (U_SUCCESS(status) && done == source.length())
        return text.toString();
    icu::UnicodeString result = normalizer.normalize(source, status);
    if (U_FAILURE(status))
        return text.toString();
    return QString(reinterpret_cast<const QChar*>(result.getBuffer()), result.length());
}

}  // namespace

// Builds all 256 entries of a block and publishes them with release ordering, matching the acquire
// load, so a reader that sees the pointer also sees the filled entries.
const Info* detail::makeInfoBlock(unsigned block)
{
    std::lock_guard lock(g_fillMutex);
    // Rechecked under the lock because another thread may have built the block while this one
    // waited.
    if (const Info* made = infoBlocks[block].load(std::memory_order_acquire))
        return made;
    auto* entries = new Info[256];  // kept for the life of the process
    for (unsigned i = 0; i < 256; ++i)
        entries[i] = computeInfo(block * 256 + i);
    infoBlocks[block].store(entries, std::memory_order_release);
    return entries;
}

// -------------------------------------------------------------------------------------------------
// Code points

void appendCodePoint(QString& out, char32_t c)
{
    // Code points above the Basic Multilingual Plane are written as a high and a low surrogate.
    if (c > 0xFFFF) {
        out.append(QChar(QChar::highSurrogate(c)));
        out.append(QChar(QChar::lowSurrogate(c)));
    } else {
        out.append(QChar(static_cast<char16_t>(c)));
    }
}

// Trims by the White_Space property, which includes line breaks; the horizontal variant drops only
// tab and space separators.
QStringView trimWhiteSpace(QStringView text) { return trimBy(text, [](char32_t c) { return isWhiteSpace(c); }); }

QStringView trimHorizontalWhiteSpace(QStringView text)
{
    return trimBy(text, [](char32_t c) { return isHorizontalWhiteSpace(c); });
}

// -------------------------------------------------------------------------------------------------
// Grapheme clusters

namespace {

bool isControl(Gcb g) { return g == Gcb::control || g == Gcb::cr || g == Gcb::lf; }

// Whether the rules keep `b` in the cluster that `a` ends, given what that cluster holds so far
// (the count of regional indicators, and whether it ends in a pictograph followed by extenders).
bool joins(const Info& a, const Info& b, int regionalIndicators, bool pictographThenZwj, bool afterVirama)
{
    if (a.gcb == Gcb::cr && b.gcb == Gcb::lf)
        return true;                                                      // GB3
    if (isControl(a.gcb) || isControl(b.gcb))
        return false;                                                     // GB4, GB5
    switch (a.gcb) {                                                      // GB6 to GB8: Hangul syllables
    case Gcb::l:
        if (b.gcb == Gcb::l || b.gcb == Gcb::v || b.gcb == Gcb::lv || b.gcb == Gcb::lvt)
            return true;
        break;
    case Gcb::lv:
    case Gcb::v:
        if (b.gcb == Gcb::v || b.gcb == Gcb::t)
            return true;
        break;
    case Gcb::lvt:
    case Gcb::t:
        if (b.gcb == Gcb::t)
            return true;
        break;
    default: break;
    }
    if (b.gcb == Gcb::extend || b.gcb == Gcb::zwj || b.gcb == Gcb::spacingMark)
        return true;                                                      // GB9, GB9a
    if (a.gcb == Gcb::prepend)
        return true;                                                      // GB9b
    if (afterVirama && (b.flags & kLinkingConsonant))
        return true;                                                      // Indic conjuncts
    // Emoji sequences: a pictograph, then any extenders, then ZWJ, followed by another pictograph.
    // For example, man ZWJ woman stays one cluster.
    if (a.gcb == Gcb::zwj && (b.flags & kExtendedPictographic) && pictographThenZwj)
        return true;                                                      // GB11
    // An odd count so far means the indicator before `b` is unpaired, so `b` completes a flag; a
    // fifth indicator after two flags starts a new cluster.
    if (a.gcb == Gcb::regionalIndicator && b.gcb == Gcb::regionalIndicator && regionalIndicators % 2 == 1)
        return true;                                                      // GB12, GB13
    return false;                                                         // GB999
}

// Tracks the Indic conjunct rule: a linking consonant, then combining extenders with a virama.
struct ConjunctState {
    // Linking consonant → consonant; a virama after either state → virama; combining extenders or
    // ZWJ keep the state; anything else → none. For example, क ् ष ends in virama before ष, so ष
    // joins.
    enum { none, consonant, virama } state = none;

    void feed(const Info& info)
    {
        // The consonant test comes first, so a consonant restarts the sequence even in virama
        // state.
        if (info.flags & kLinkingConsonant)
            state = consonant;
        else if ((info.flags & kVirama) && state != none)
            state = virama;
        else if (!(info.flags & kExtendCombiningOrZwj))
            state = none;
    }
};

// Replays the conjunct state over a whole cluster, needed because the last code point alone cannot
// show whether a virama came after a consonant.
bool endsAfterVirama(QStringView cluster)
{
    ConjunctState conjunct;
    for (qsizetype i = 0; i < cluster.size();) {
        const char32_t c = codePointAt(cluster, i);
        conjunct.feed(detail::info(c));
        i += codeUnitCount(c);
    }
    return conjunct.state == ConjunctState::virama;
}

}  // namespace

// Returns the offset just past the cluster starting at `from`, carrying the regional indicator
// count, pictograph sequence and conjunct state from one code point to the next.
qsizetype GraphemeIterator::clusterEnd(qsizetype from) const
{
    const qsizetype n = m_text.size();
    char32_t c = codePointAt(m_text, from);
    Info here = detail::info(c);
    qsizetype at = from + codeUnitCount(c);
    int regionalIndicators = here.gcb == Gcb::regionalIndicator ? 1 : 0;
    bool pictograph = (here.flags & kExtendedPictographic) != 0;  // a pictograph and extenders since
    bool pictographThenZwj = false;
    ConjunctState conjunct;
    conjunct.feed(here);
    while (at < n) {
        const char32_t d = codePointAt(m_text, at);
        const Info next = detail::info(d);
        if (!joins(here, next, regionalIndicators, pictographThenZwj, conjunct.state == ConjunctState::virama))
            break;
        conjunct.feed(next);
        // Only true directly after a ZWJ that follows a pictograph and extenders, which is exactly
        // the state GB11 asks about.
        pictographThenZwj = pictograph && next.gcb == Gcb::zwj;
        if (next.flags & kExtendedPictographic)
            pictograph = true;
        else if (next.gcb != Gcb::extend)
            pictograph = false;
        if (next.gcb == Gcb::regionalIndicator)
            ++regionalIndicators;
        here = next;
        at += codeUnitCount(d);
    }
    return at;
}

// Answers true only where no following text could keep `next` in this cluster; for example, ZWJ
// before a pictograph gives false without checking what came before the ZWJ. An empty cluster
// gives true.
bool alwaysBreaksAfter(QStringView cluster, char32_t next)
{
    if (cluster.isEmpty())
        return true;
    qsizetype lastIndex = cluster.size() - 1;
    if (lastIndex > 0 && cluster[lastIndex].isLowSurrogate() && cluster[lastIndex - 1].isHighSurrogate())
        --lastIndex;
    const Info a = detail::info(codePointAt(cluster, lastIndex));
    const Info b = detail::info(next);
    if (a.gcb == Gcb::cr && b.gcb == Gcb::lf)
        return false;
    if (isControl(a.gcb) || isControl(b.gcb))
        return true;
    switch (b.gcb) {
    case Gcb::extend:
    case Gcb::zwj:
    case Gcb::spacingMark: return false;
    case Gcb::regionalIndicator:
        if (a.gcb == Gcb::regionalIndicator) {
            // A complete flag takes no further indicator; a lone one takes the next.
            int indicators = 0;
            for (qsizetype i = 0; i < cluster.size();) {
                const char32_t c = codePointAt(cluster, i);
                indicators += detail::info(c).gcb == Gcb::regionalIndicator ? 1 : 0;
                i += codeUnitCount(c);
            }
            return indicators % 2 == 0;
        }
        return a.gcb != Gcb::prepend;
    case Gcb::l:
    case Gcb::v:
    case Gcb::t:
    case Gcb::lv:
    case Gcb::lvt:
        // Hangul pairs depend only on the two classes, so joins is asked with empty context.
        if (joins(a, b, 0, false, false))
            return false;
        break;
    default: break;
    }
    if (a.gcb == Gcb::prepend)
        return false;
    if ((b.flags & kExtendedPictographic) && a.gcb == Gcb::zwj)
        return false;
    // The cluster is replayed only when its last code point could end a virama sequence, which
    // avoids a full scan for most clusters.
    if ((b.flags & kLinkingConsonant) && (a.flags & (kVirama | kExtendCombiningOrZwj)) && endsAfterVirama(cluster))
        return false;
    return true;
}

// An empty text counts 0 clusters.
qsizetype graphemeCount(QStringView text)
{
    qsizetype count = 0;
    for (GraphemeIterator it(text); it.next();)
        ++count;
    return count;
}

// Returns an empty view for empty text.
QStringView firstGrapheme(QStringView text)
{
    GraphemeIterator it(text);
    if (!it.next())
        return {};
    return it.cluster();
}

// -------------------------------------------------------------------------------------------------
// Case

QString toUpper(QStringView text)
{
    // Reserving the input length covers the usual case; appendMapped grows the string further when
    // a mapping lengthens it.
    QString out;
    out.reserve(text.size());
    appendUpper(out, text);
    return out;
}

QString toLower(QStringView text)
{
    QString out;
    out.reserve(text.size());
    appendLower(out, text);
    return out;
}

void appendUpper(QString& out, QStringView text) { appendMapped(out, text, CaseOp::upper); }
void appendLower(QString& out, QStringView text) { appendMapped(out, text, CaseOp::lower); }

QString caseFold(QStringView text)
{
    QString out;
    out.reserve(text.size());
    appendMapped(out, text, CaseOp::fold);
    return out;
}

// -------------------------------------------------------------------------------------------------
// Normalisation

QString toNFC(QStringView text) { return normalize(nfc(), text); }
QString toNFD(QStringView text) { return normalize(nfd(), text); }

// Removes combining marks after canonical decomposition and recomposes what is left, for example
// "é" (U+00E9) → "e" U+0301 → "e".
QString foldDiacritics(QStringView text)
{
    bool plain = true;
    // Fast path: if every unit is ASCII or an NFD-inert BMP character, nothing decomposes, so the
    // text is returned as it is.
    for (qsizetype i = 0; i < text.size() && plain; ++i) {
        const char16_t u = text.utf16()[i];
        plain = u < 0x80 || (!QChar::isSurrogate(u) && (detail::info(u).flags & kNfdInert));
    }
    if (plain)
        return text.toString();
    const QString decomposed = toNFD(text);
    QString kept;
    {
        // Scoped so the writer's destructor trims `kept` to its real length before toNFC reads it.
        UnitWriter writer(kept, decomposed.size());
        const auto* units = reinterpret_cast<const char16_t*>(decomposed.utf16());
        for (qsizetype i = 0; i < decomposed.size();) {
            // Units below U+0300 are taken without decoding and always kept; above that, any code
            // point with a non-zero combining class is dropped.
            const char32_t c = units[i] < 0x300 ? char32_t(units[i]) : codePointAt(decomposed, i);
            const qsizetype width = codeUnitCount(c);
            if (c < 0x300 || !(detail::info(c).flags & kCombining))
                writer.put(units + i, width);
            i += width;
        }
    }
    return toNFC(kept);
}

// -------------------------------------------------------------------------------------------------
// Searching

QString searchKey(QStringView text, bool ignoreCase)
{
    // Canonical decomposition makes precomposed and decomposed spellings of the same text give
    // equal keys.
    const QString decomposed = toNFD(text);
    if (!ignoreCase)
        return decomposed;
    // The folded text is decomposed again so that both keys end up in NFD.
    return toNFD(caseFold(decomposed));
}

CanonicalText::CanonicalText(QStringView text, bool ignoreCase) : m_textLength(text.size()), m_ignoreCase(ignoreCase)
{
    const qsizetype n = text.size();
    const char16_t* s = text.utf16();
    m_key.reserve(n);
    bool identity = true;
    // Switches from the implicit identity map to an explicit one, filling offsets 0..k-1 for the
    // key units written so far.
    auto startOrigin = [&] {
        if (!identity)
            return;
        identity = false;
        m_origin.resize(static_cast<std::size_t>(m_key.size()));
        for (qsizetype k = 0; k < m_key.size(); ++k)
            m_origin[static_cast<std::size_t>(k)] = static_cast<std::int32_t>(k);
    };
    // Whether a normalisation chunk may end before position j.
    auto boundaryBefore = [&](qsizetype j) -> bool {
        // The end of the text, and any unit below U+0300, always start a new chunk; surrogates are
        // checked by decoding the full code point.
        if (j >= n)
            return true;
        const char16_t u = s[j];
        if (u < 0x300)
            return true;
        if (!QChar::isSurrogate(u))
            return (detail::info(u).flags & kBoundaryBefore) != 0;
        return nfd().hasBoundaryBefore(codePointAt(text, j)) != 0;
    };

    qsizetype i = 0;
    while (i < n) {
        const char16_t u = s[i];
        // One code unit that stays one key unit: ASCII or an NFD-inert BMP code point.
        if (!QChar::isSurrogate(u) && boundaryBefore(i + 1)) {
            // A unit qualifies only if the next one starts a new chunk, so no following mark can
            // compose or reorder with it.
            char16_t keyUnit = 0;
            bool simple = false;
            if (u < 0x80) {
                keyUnit = (ignoreCase && u >= 'A' && u <= 'Z') ? char16_t(u + 32) : u;
                simple = true;
            } else {
                const Info& info = detail::info(u);
                if (ignoreCase) {
                    simple = (info.flags & kNfdInert) && (info.flags & kFoldSingle);
                    keyUnit = info.fold;
                } else {
                    simple = (info.flags & kNfdInert) != 0;
                    keyUnit = u;
                }
            }
            if (simple) {
                if (!identity)
                    m_origin.push_back(static_cast<std::int32_t>(i));
                m_key.append(QChar(keyUnit));
                ++i;
                continue;
            }
        }
        // A whole normalisation chunk: a starter and everything that may reorder or compose with it.
        qsizetype j = i + codeUnitCount(codePointAt(text, i));
        // Extends the chunk until the next unit that may start a new one, so reordering marks stay
        // with their starter.
        while (j < n && !boundaryBefore(j))
            j += codeUnitCount(codePointAt(text, j));
        // Every key unit of the chunk maps back to the chunk's first text offset, and isChunkStart
        // relies on that to find chunk edges.
        const QString chunkKey = searchKey(text.sliced(i, j - i), ignoreCase);
        // Any chunk longer than one text unit, or with a key that is not exactly one unit, ends
        // the identity mapping, even when the two lengths agree.
        if (identity && (j - i != 1 || chunkKey.size() != 1))
            startOrigin();
        if (!identity)
            m_origin.insert(m_origin.end(), static_cast<std::size_t>(chunkKey.size()), static_cast<std::int32_t>(i));
        m_key.append(chunkKey);
        i = j;
    }
}

// Key offsets at or past the end map to the text's end, so the end of a match can be converted
// like its start.
qsizetype CanonicalText::originOf(qsizetype keyIndex) const
{
    if (keyIndex >= m_key.size())
        return m_textLength;
    if (m_origin.empty())
        return keyIndex;
    return m_origin[static_cast<std::size_t>(keyIndex)];
}

// A key unit starts a chunk when its origin differs from the previous unit's; position 0 and the
// end always count as chunk starts.
bool CanonicalText::isChunkStart(qsizetype keyIndex) const
{
    if (keyIndex <= 0 || keyIndex >= m_key.size() || m_origin.empty())
        return true;
    return m_origin[static_cast<std::size_t>(keyIndex - 1)] != m_origin[static_cast<std::size_t>(keyIndex)];
}

// m_origin never decreases, so lower_bound finds the first key unit whose chunk starts at or after
// `textOffset`; an offset inside a chunk moves on to the next chunk.
qsizetype CanonicalText::keyIndexOf(qsizetype textOffset) const
{
    if (textOffset <= 0)
        return 0;
    if (m_origin.empty())
        return std::min(textOffset, m_key.size());
    const auto it = std::lower_bound(m_origin.begin(), m_origin.end(), textOffset);
    return static_cast<qsizetype>(it - m_origin.begin());
}

std::optional<TextRange> CanonicalText::find(QStringView needle, qsizetype from) const
{
    return findKey(searchKey(needle, m_ignoreCase), from);
}

// Searches the key directly; the needle must already be a key built with the same case setting.
std::optional<TextRange> CanonicalText::findKey(QStringView needleKey, qsizetype from) const
{
    // An empty needle, or a start at or past the end of the text, finds nothing.
    if (needleKey.isEmpty() || from >= m_textLength)
        return std::nullopt;
    const QStringView key(m_key);
    qsizetype at = keyIndexOf(from);
    while (at < key.size()) {
        const qsizetype found = key.indexOf(needleKey, at);
        if (found < 0)
            return std::nullopt;
        const qsizetype end = found + needleKey.size();
        if (isChunkStart(found) && isChunkStart(end))
            return TextRange{originOf(found), originOf(end)};
        // Restarts one unit after the rejected match, so overlapping candidates are still tried.
        at = found + 1;
    }
    return std::nullopt;
}

}  // namespace unicode
