#include "tools/text/engine/TextStatistics.h"

#include "common/Unicode.h"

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
// The counting loop reads the character properties of those itself instead of walking each one
// through the cluster rules, which is where the time of a large text went.
bool standsAlone(const Info& here, const char16_t* next, const char16_t* end)
{
    if (here.gcb == Gcb::control || here.gcb == Gcb::lf)
        return true;
    if (here.gcb != Gcb::other)
        return false;
    if (next == end || *next < 0x300)
        return true;
    if (QChar::isSurrogate(*next))
        return false;  // may be an emoji modifier or a tag: the cluster rules decide
    const Gcb following = unicode::detail::info(*next).gcb;
    return following != Gcb::extend && following != Gcb::zwj && following != Gcb::spacingMark;
}

bool isTerminator(char16_t c) { return c == u'.' || c == u'!' || c == u'?'; }

// Tab to carriage return, and space.
constexpr std::uint64_t asciiWhiteSpace = 0x3E00 | (std::uint64_t(1) << 32);
bool isAsciiWhiteSpace(char16_t c) { return c <= 32 && ((asciiWhiteSpace >> c) & 1) != 0; }

// Whether a character that stands alone, not white space, parts from the last character kept
// whatever white space came between them. Only the cluster rules know about the rest.
bool partsAfter(bool lastKeptIsPlain, char16_t c)
{
    const Info& info = unicode::detail::info(c);
    return info.gcb == Gcb::control || (lastKeptIsPlain && !(info.flags & kLinkingConsonant));
}

}  // namespace

void TextStatisticsCounter::add(QStringView text)
{
    // The state lives in locals for the loop, so that it stays in registers.
    State st = m_state;
    const char16_t* s = text.utf16();
    const char16_t* const end = s + text.size();
    const char16_t* p = s;
    while (p < end) {
        const char16_t c = *p;
        bool white;
        bool horizontal;
        if (c < 0x80 && c != u'\r' && (p + 1 == end || p[1] < 0x300)) {
            white = isAsciiWhiteSpace(c);
            horizontal = c == u' ' || c == u'\t';
        } else if (const Info* info = QChar::isSurrogate(c) ? nullptr : &unicode::detail::info(c);
                   info && standsAlone(*info, p + 1, end)) {
            white = info->flags & kWhiteSpace;
            horizontal = info->flags & kHorizontalSpace;
        } else {
            const qsizetype start = p - s;
            unicode::GraphemeIterator cluster(text.sliced(start));
            cluster.next();
            addCluster(st, text, start, start + cluster.end());
            p += cluster.end();
            continue;
        }

        ++st.stats.characters;
        if (white) {
            if (c == u'\n') {
                if (st.lineHasContent)
                    ++st.stats.lines;
                st.lineHasContent = false;
                if (st.lineFeedOpen) {
                    if (st.paragraphHasContent)
                        ++st.stats.paragraphs;
                    st.paragraphHasContent = false;
                }
                st.lineFeedOpen = !st.lineFeedOpen;
            } else {
                st.lineFeedOpen = false;
                if (!horizontal)
                    st.lineHasContent = true;  // a carriage return or another break makes the line count
            }
            st.inWord = false;
            if (st.previousWasTerminator)
                ++st.stats.sentences;
            st.previousWasTerminator = false;
            st.droppedSinceKept = true;
            ++p;
            continue;
        }

        // A run of such characters that are not white space: a word, or the start of one.
        if (!st.inWord) {
            ++st.stats.words;
            st.inWord = true;
        }
        st.lineFeedOpen = false;
        st.paragraphHasContent = true;
        st.lineHasContent = true;
        if (st.droppedSinceKept && st.stats.charactersNoSpaces > 0 && !st.joinsMayMerge && !partsAfter(st.lastKeptIsPlain, c))
            st.joinsMayMerge = !unicode::alwaysBreaksAfter(st.lastKept, c);
        st.droppedSinceKept = false;
        const char16_t* runEnd = p + 1;
        for (; runEnd < end; ++runEnd) {
            const char16_t d = *runEnd;
            if (d < 0x80 && !isAsciiWhiteSpace(d) && (runEnd + 1 == end || runEnd[1] < 0x300))
                continue;
            if (QChar::isSurrogate(d))
                break;
            const Info& next = unicode::detail::info(d);
            if ((next.flags & kWhiteSpace) || !standsAlone(next, runEnd + 1, end))
                break;
        }
        st.stats.characters += runEnd - p - 1;
        st.stats.charactersNoSpaces += runEnd - p;
        st.lastKept = QStringView(runEnd - 1, 1);
        st.lastKeptIsPlain = true;
        st.previousWasTerminator = isTerminator(runEnd[-1]);
        p = runEnd;
    }
    // The last character kept is checked against the first one of the next piece, after this
    // piece is gone.
    if (!st.lastKept.isEmpty() && st.lastKept.data() != m_lastKeptCopy.constData()) {
        m_lastKeptCopy = st.lastKept.toString();
        st.lastKept = m_lastKeptCopy;
    }
    m_state = st;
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
        st.lastKeptIsPlain = false;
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
