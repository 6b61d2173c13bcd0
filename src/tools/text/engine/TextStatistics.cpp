#include "tools/text/engine/TextStatistics.h"

#include "common/Unicode.h"

#include <cmath>

namespace {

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

}  // namespace

TextStatistics textStatistics(QStringView text)
{
    if (unicode::trimWhiteSpace(text).isEmpty())
        return {};

    TextStatistics stats;
    bool inWord = false;
    bool paragraphHasContent = false;
    bool lineFeedOpen = false;  // the last code unit was a line feed that has not closed a paragraph
    bool lineHasContent = false;

    bool previousWasTerminator = false;
    // Keeping the non-white clusters: the last cluster kept, and whether white space was dropped
    // since, so that the joint can be checked.
    bool anyKept = false;
    bool droppedSinceKept = false;
    QStringView lastKept;
    bool joinsMayMerge = false;

    const char16_t* s = text.utf16();
    for (unicode::GraphemeIterator it(text); it.next();) {
        ++stats.characters;
        const qsizetype start = it.start();
        const qsizetype end = it.end();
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
                inWord = false;
                if (lineHasContent)
                    ++stats.lines;
                lineHasContent = false;
                if (lineFeedOpen) {
                    if (paragraphHasContent)
                        ++stats.paragraphs;
                    paragraphHasContent = false;
                    lineFeedOpen = false;
                } else {
                    lineFeedOpen = true;
                }
                continue;
            }
            lineFeedOpen = false;
            if (unicode::isWhiteSpace(c)) {
                inWord = false;
                if (!unicode::isHorizontalWhiteSpace(c))
                    lineHasContent = true;  // a carriage return or another break makes the line count
                continue;
            }
            if (!inWord) {
                ++stats.words;
                inWord = true;
            }
            paragraphHasContent = true;
            lineHasContent = true;
        }

        const bool terminator = end - start == 1 && (s[start] == u'.' || s[start] == u'!' || s[start] == u'?');
        if (unicode::isWhiteSpace(first)) {
            if (previousWasTerminator)
                ++stats.sentences;
            droppedSinceKept = true;
        } else {
            if (anyKept && droppedSinceKept && !joinsMayMerge)
                joinsMayMerge = !unicode::alwaysBreaksAfter(lastKept, first);
            ++stats.charactersNoSpaces;
            lastKept = text.sliced(start, end - start);
            anyKept = true;
            droppedSinceKept = false;
        }
        previousWasTerminator = terminator;
    }
    if (lineHasContent)
        ++stats.lines;
    if (paragraphHasContent)
        ++stats.paragraphs;
    if (previousWasTerminator)
        ++stats.sentences;
    if (stats.sentences == 0)
        stats.sentences = 1;
    if (joinsMayMerge)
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
