#include "tools/text/engine/TextStatistics.h"

#include "common/Unicode.h"

#include <array>
#include <atomic>
#include <cmath>

namespace {

using unicode::detail::Gcb;
using unicode::detail::Info;
using unicode::detail::kHorizontalSpace;
using unicode::detail::kLinkingConsonant;
using unicode::detail::kWhiteSpace;

// Counts the clusters of the text with every whitespace character taken out. Exact, and so only
// needed when taking the white space out may join its neighbours into one cluster.
std::int64_t countWithoutWhiteSpace(QStringView text)
{
    QString kept;
    kept.reserve(text.size());
    for (unicode::GraphemeIterator it(text); it.next();) {
        if (!unicode::isWhiteSpace(it.firstCodePoint()))
            kept.append(it.cluster());
    }
    return unicode::graphemeCount(kept);
}

// Most characters of most scripts are one code unit that nothing before it holds on to and that
// holds on to nothing after it but combining marks and joiners (or, for controls, nothing at all).
// The counting loop takes those one code unit at a time through a table of state transitions, and
// hands everything else to the cluster rules: walking every character through the rules and
// branching on what each one is was where the time of a large text went.

// What a code unit of the Basic Multilingual Plane is to the loop, one byte each, made from the
// character properties a block of 256 at a time when first met. The low three bits are its input to
// the transition table.
enum Input : unsigned {
    kKeptPlain,       // not white space
    kKeptTerminator,  // . ! ?
    kKeptControl,     // a control that is not white space: parts from anything kept before it
    kKeptLinking,     // a consonant that may join across a virama
    kLineFeed,
    kHorizontalWhite,  // tab, spaces
    kOtherWhite,       // other breaks, which make a line count as not blank
    kInputCount,
};
constexpr unsigned kInputMask = 7;
constexpr unsigned kAlone = 1 << 3;                // a character of its own whatever follows (controls, line feed)
constexpr unsigned kAloneUnlessExtended = 1 << 4;  // the same unless a combining mark or joiner follows
constexpr unsigned kExtends = 1 << 5;              // may join the character before it (surrogates: the rules decide)

constexpr unsigned kKnown = 1 << 6;  // set in every class, so that 0 means not made yet

// One byte per code unit, so that a unit's class is a single load. Racing threads fill a block with
// the same values, and a byte read as 0 only makes its block again.
std::atomic<std::uint8_t> unitClasses[0x10000];

bool isTerminator(char16_t c) { return c == u'.' || c == u'!' || c == u'?'; }

unsigned makeUnitClassBlock(char16_t unit)
{
    const unsigned block = unit >> 8;
    for (unsigned i = 0; i < 256; ++i) {
        const char16_t c = static_cast<char16_t>(block << 8 | i);
        unsigned bits = kKnown;
        if (QChar::isSurrogate(c)) {
            unitClasses[c].store(static_cast<std::uint8_t>(bits | kExtends), std::memory_order_relaxed);
            continue;
        }
        const Info& info = unicode::detail::info(c);
        if (c == u'\n')
            bits |= kLineFeed;
        else if (info.flags & kHorizontalSpace)
            bits |= kHorizontalWhite;
        else if (info.flags & kWhiteSpace)
            bits |= kOtherWhite;
        else if (isTerminator(c))
            bits |= kKeptTerminator;
        else if (info.gcb == Gcb::control)
            bits |= kKeptControl;
        else if (info.flags & kLinkingConsonant)
            bits |= kKeptLinking;
        if (info.gcb == Gcb::control || info.gcb == Gcb::lf)
            bits |= kAlone;
        // A Hangul syllable also takes the vowel and final jamo that may follow it, so those count as
        // extending whatever comes before them.
        if (info.gcb == Gcb::other || info.gcb == Gcb::lv || info.gcb == Gcb::lvt)
            bits |= kAloneUnlessExtended;
        if (info.gcb == Gcb::extend || info.gcb == Gcb::zwj || info.gcb == Gcb::spacingMark || info.gcb == Gcb::v
            || info.gcb == Gcb::t)
            bits |= kExtends;
        unitClasses[c].store(static_cast<std::uint8_t>(bits), std::memory_order_relaxed);
    }
    return unitClasses[unit].load(std::memory_order_relaxed);
}

inline unsigned unitClass(char16_t c)
{
    const unsigned bits = unitClasses[c].load(std::memory_order_relaxed);
    if (!bits) [[unlikely]]
        return makeUnitClassBlock(c);
    return bits;
}

// The loop's state, one bit each.
constexpr unsigned kInWord = 1 << 0;
constexpr unsigned kParagraphHasContent = 1 << 1;
constexpr unsigned kLineFeedOpen = 1 << 2;
constexpr unsigned kLineHasContent = 1 << 3;
constexpr unsigned kPreviousWasTerminator = 1 << 4;
constexpr unsigned kDroppedSinceKept = 1 << 5;
constexpr unsigned kLastKeptIsPlain = 1 << 6;
constexpr unsigned kAnyKept = 1 << 7;
constexpr unsigned kStateMask = 0xFF;
// A transition: the next state times 8 (its row of the table, ready to take the next input) in bits
// 3 to 10, whether the joint with the last character kept must be checked, and from bit 12 five
// 10-bit counts to add, in this order.
constexpr unsigned kRowShift = 3;
constexpr unsigned kRowMask = kStateMask << kRowShift;
constexpr unsigned kCheckJoint = 1 << 11;
constexpr unsigned kLaneShift = 12;
constexpr unsigned kLaneBits = 10;
enum Lane : unsigned { kWordsLane, kLinesLane, kParagraphsLane, kSentencesLane, kNoSpacesLane };
constexpr qsizetype kLaneLimit = (1 << kLaneBits) - 1;  // code units between two emptyings of the lanes

constexpr std::uint64_t transition(unsigned state, unsigned input)
{
    auto has = [&](unsigned bit) -> unsigned { return (state & bit) ? 1 : 0; };
    const unsigned kept = input < kLineFeed ? 1 : 0;
    const unsigned white = kept ^ 1;
    const unsigned lineFeed = input == kLineFeed ? 1 : 0;
    const unsigned breaksLine = input == kHorizontalWhite ? 0 : 1;
    const unsigned closesParagraph = lineFeed & has(kLineFeedOpen);
    // A kept character after white space might join the one kept before it once the white space is
    // gone; two plain characters never do, so the rules are asked only about the rest.
    const unsigned parts = input == kKeptControl ? 1 : (input == kKeptLinking ? 0 : has(kLastKeptIsPlain));

    unsigned next = 0;
    next |= kept ? kInWord : 0;
    next |= ((has(kParagraphHasContent) & (closesParagraph ^ 1)) | kept) ? kParagraphHasContent : 0;
    next |= (lineFeed & (has(kLineFeedOpen) ^ 1)) ? kLineFeedOpen : 0;
    next |= ((has(kLineHasContent) | breaksLine) & (lineFeed ^ 1)) ? kLineHasContent : 0;
    next |= input == kKeptTerminator ? kPreviousWasTerminator : 0;
    next |= white ? kDroppedSinceKept : 0;
    next |= (kept | has(kLastKeptIsPlain)) ? kLastKeptIsPlain : 0;
    next |= (kept | has(kAnyKept)) ? kAnyKept : 0;
    if (kept & has(kDroppedSinceKept) & has(kAnyKept) & (parts ^ 1))
        next |= kCheckJoint;

    std::uint64_t lanes = 0;
    lanes |= std::uint64_t(kept & (has(kInWord) ^ 1)) << (kWordsLane * kLaneBits);
    lanes |= std::uint64_t(lineFeed & has(kLineHasContent)) << (kLinesLane * kLaneBits);
    lanes |= std::uint64_t(closesParagraph & has(kParagraphHasContent)) << (kParagraphsLane * kLaneBits);
    lanes |= std::uint64_t(white & has(kPreviousWasTerminator)) << (kSentencesLane * kLaneBits);
    lanes |= std::uint64_t(kept) << (kNoSpacesLane * kLaneBits);
    return (next & kCheckJoint) | ((next & kStateMask) << kRowShift) | (lanes << kLaneShift);
}

constexpr auto transitions = [] {
    std::array<std::uint64_t, (kStateMask + 1) * 8> table{};
    for (unsigned state = 0; state <= kStateMask; ++state) {
        for (unsigned input = 0; input < kInputCount; ++input)
            table[state << kRowShift | input] = transition(state, input);
    }
    return table;
}();

std::int64_t lane(std::uint64_t lanes, Lane which)
{
    return static_cast<std::int64_t>((lanes >> (which * kLaneBits)) & kLaneLimit);
}

// Whether a character kept by the cluster rules parts from any plain character that may follow it
// once the white space between them is gone: true unless it ends in a prepended mark, a joiner or
// a leading Hangul consonant, the only ones that reach forward to such a character.
bool partsFromPlainCharacters(QStringView cluster)
{
    qsizetype last = cluster.size() - 1;
    if (last > 0 && QChar::isLowSurrogate(cluster[last].unicode()) && QChar::isHighSurrogate(cluster[last - 1].unicode()))
        --last;
    const Gcb gcb = unicode::detail::info(unicode::codePointAt(cluster, last)).gcb;
    return gcb != Gcb::prepend && gcb != Gcb::zwj && gcb != Gcb::l;
}

}  // namespace

unsigned TextStatisticsCounter::packedState() const
{
    const State& st = m_state;
    return (st.inWord ? kInWord : 0) | (st.paragraphHasContent ? kParagraphHasContent : 0)
           | (st.lineFeedOpen ? kLineFeedOpen : 0) | (st.lineHasContent ? kLineHasContent : 0)
           | (st.previousWasTerminator ? kPreviousWasTerminator : 0) | (st.droppedSinceKept ? kDroppedSinceKept : 0)
           | (st.lastKeptIsPlain ? kLastKeptIsPlain : 0) | (st.stats.charactersNoSpaces > 0 ? kAnyKept : 0);
}

void TextStatisticsCounter::unpackState(unsigned state)
{
    State& st = m_state;
    st.inWord = state & kInWord;
    st.paragraphHasContent = state & kParagraphHasContent;
    st.lineFeedOpen = state & kLineFeedOpen;
    st.lineHasContent = state & kLineHasContent;
    st.previousWasTerminator = state & kPreviousWasTerminator;
    st.droppedSinceKept = state & kDroppedSinceKept;
    st.lastKeptIsPlain = state & kLastKeptIsPlain;
}

void TextStatisticsCounter::add(QStringView text)
{
    const char16_t* const s = text.utf16();
    const char16_t* const end = s + text.size();
    const char16_t* p = s;
    const char16_t* lanesFrom = p;
    std::uint64_t lanes = 0;
    unsigned row = packedState() << kRowShift;
    // The last character kept in this piece when the loop kept it itself (none once the cluster
    // rules have kept one since); m_state.lastKept is brought up to date from it only where the
    // rules need it.
    const char16_t* lastPlain = nullptr;
    auto syncLastKept = [&] {
        if (lastPlain)
            m_state.lastKept = QStringView(lastPlain, 1);
    };
    auto emptyLanes = [&] {
        TextStatistics& stats = m_state.stats;
        stats.words += lane(lanes, kWordsLane);
        stats.lines += lane(lanes, kLinesLane);
        stats.paragraphs += lane(lanes, kParagraphsLane);
        stats.sentences += lane(lanes, kSentencesLane);
        stats.charactersNoSpaces += lane(lanes, kNoSpacesLane);
        stats.characters += p - lanesFrom;
        lanes = 0;
        lanesFrom = p;
    };

    unsigned here = p < end ? unitClass(*p) : 0;
    while (p < end) {
        const unsigned next = p + 1 < end ? unitClass(p[1]) : 0;
        if (!((here & kAlone) || ((here & kAloneUnlessExtended) && !(next & kExtends)))) [[unlikely]] {
            emptyLanes();
            unpackState(row >> kRowShift);
            syncLastKept();
            const qsizetype start = p - s;
            unicode::GraphemeIterator cluster(text.sliced(start));
            cluster.next();
            addCluster(m_state, text, start, start + cluster.end());
            if (m_state.lastKept.utf16() == p)
                lastPlain = nullptr;
            row = packedState() << kRowShift;
            p += cluster.end();
            lanesFrom = p;
            here = p < end ? unitClass(*p) : 0;
            continue;
        }
        const unsigned input = here & kInputMask;
        const std::uint64_t step = transitions[row | input];
        if ((step & kCheckJoint) && !m_state.joinsMayMerge) [[unlikely]] {
            syncLastKept();
            m_state.joinsMayMerge = !unicode::alwaysBreaksAfter(m_state.lastKept, *p);
        }
        row = step & kRowMask;
        lanes += step >> kLaneShift;
        lastPlain = input < kLineFeed ? p : lastPlain;
        ++p;
        here = next;
        if (p - lanesFrom == kLaneLimit) [[unlikely]]
            emptyLanes();
    }
    emptyLanes();
    unpackState(row >> kRowShift);
    syncLastKept();
    // The last character kept is checked against the first one of the next piece, after this
    // piece is gone.
    if (!m_state.lastKept.isEmpty() && m_state.lastKept.data() != m_lastKeptCopy.constData()) {
        m_lastKeptCopy = m_state.lastKept.toString();
        m_state.lastKept = m_lastKeptCopy;
    }
}

void TextStatisticsCounter::addCluster(State& st, QStringView text, qsizetype start, qsizetype end)
{
    ++st.stats.characters;
    const char16_t* s = text.utf16();
    const char32_t first = unicode::codePointAt(text, start);

    // Words, paragraphs and lines look at code points, whichever cluster holds them.
    for (qsizetype i = start; i < end;) {
        char32_t c = s[i];
        if (QChar::isSurrogate(c)) {
            c = unicode::codePointAt(text, i);
            i += unicode::codeUnitCount(c);
        } else {
            ++i;
        }
        if (c == '\n') {
            st.inWord = false;
            if (st.lineHasContent)
                ++st.stats.lines;
            st.lineHasContent = false;
            if (st.lineFeedOpen) {
                if (st.paragraphHasContent)
                    ++st.stats.paragraphs;
                st.paragraphHasContent = false;
                st.lineFeedOpen = false;
            } else {
                st.lineFeedOpen = true;
            }
            continue;
        }
        st.lineFeedOpen = false;
        if (unicode::isWhiteSpace(c)) {
            st.inWord = false;
            if (!unicode::isHorizontalWhiteSpace(c))
                st.lineHasContent = true;
            continue;
        }
        if (!st.inWord) {
            ++st.stats.words;
            st.inWord = true;
        }
        st.paragraphHasContent = true;
        st.lineHasContent = true;
    }

    const bool terminator = end - start == 1 && isTerminator(s[start]);
    if (unicode::isWhiteSpace(first)) {
        if (st.previousWasTerminator)
            ++st.stats.sentences;
        st.droppedSinceKept = true;
    } else {
        if (st.stats.charactersNoSpaces > 0 && st.droppedSinceKept && !st.joinsMayMerge)
            st.joinsMayMerge = !unicode::alwaysBreaksAfter(st.lastKept, first);
        ++st.stats.charactersNoSpaces;
        st.lastKept = text.sliced(start, end - start);
        st.lastKeptIsPlain = partsFromPlainCharacters(st.lastKept);
        st.droppedSinceKept = false;
    }
    st.previousWasTerminator = terminator;
}

TextStatistics TextStatisticsCounter::finished() const
{
    // No word means no character other than white space: a blank text.
    if (m_state.stats.words == 0)
        return {};
    TextStatistics stats = m_state.stats;
    if (m_state.lineHasContent)
        ++stats.lines;
    if (m_state.paragraphHasContent)
        ++stats.paragraphs;
    if (m_state.previousWasTerminator)
        ++stats.sentences;
    if (stats.sentences == 0)
        stats.sentences = 1;
    return stats;
}

std::optional<TextStatistics> TextStatisticsCounter::result() const
{
    if (m_state.joinsMayMerge)
        return std::nullopt;
    return finished();
}

TextStatistics textStatistics(QStringView text)
{
    TextStatisticsCounter counter;
    counter.add(text);
    TextStatistics stats = counter.finished();
    if (counter.m_state.joinsMayMerge)
        stats.charactersNoSpaces = countWithoutWhiteSpace(text);
    return stats;
}

QString TextStatistics::readingTimeText() const
{
    if (words <= 0)
        return QStringLiteral("-");
    const double minutes = static_cast<double>(words) / 238.0;
    if (minutes < 1.0)
        return QStringLiteral("< 1 min");
    const auto whole = static_cast<std::int64_t>(std::ceil(minutes));
    if (whole <= 59)
        return QString::number(whole) + QStringLiteral(" min");
    const std::int64_t hours = whole / 60;
    const std::int64_t rest = whole % 60;
    if (rest != 0)
        return QString::number(hours) + QStringLiteral("h ") + QString::number(rest) + QStringLiteral("m");
    return QString::number(hours) + QStringLiteral("h");
}
