/*
 * replaceAll finds matches in a canonical, optionally case-folded view of the input, then builds
 * the result from original slices and the replacement. replacementHeader turns the find text and
 * count into the output header.
 */
#include "tools/text/engine/FindReplace.h"

#include "common/Unicode.h"

ReplaceResult replaceAll(QStringView input, QStringView find, QStringView replacement, bool caseSensitive)
{
    // An empty search or empty input gives the input unchanged, with 0 replacements.
    if (find.isEmpty() || input.isEmpty())
        return {input.toString(), 0};
    const unicode::CanonicalText haystack(input, !caseSensitive);
    const QString needle = unicode::searchKey(find, !caseSensitive);
    ReplaceResult result;
    qsizetype copied = 0;  // everything of the input before this offset is in the result already
    while (copied < input.size()) {
        const auto match = haystack.findKey(needle, copied);
        // Stops when nothing is found or the match is empty, so the loop cannot spin in place.
        if (!match || match->end <= match->start)
            break;
        // The match offsets refer to `input`, so the text between matches is copied as typed.
        result.text.append(input.sliced(copied, match->start - copied));
        result.text.append(replacement);
        ++result.count;
        copied = match->end;
    }
    // When nothing matched, the input is returned unchanged.
    if (result.count == 0)
        return {input.toString(), 0};
    result.text.append(input.sliced(copied));
    return result;
}

QString replacementHeader(QStringView find, std::int64_t count)
{
    if (find.isEmpty())
        return QStringLiteral("Preview");
    // For example, a count of 1 gives "1 replacement" and a count of 3 gives "3 replacements".
    if (count > 0)
        return QString::number(count) + (count == 1 ? QStringLiteral(" replacement") : QStringLiteral(" replacements"));
    return QStringLiteral("No matches");
}
