/*
 * Parses comma-separated page lists such as "1-3, 5" into page numbers. parse trims each piece,
 * reads it as one number or as a two-ended range, checks it against 1..pageCount and appends
 * 1-based pages in typed order; the first bad piece ends parsing with a message. parsePageRanges
 * returns that result as it is, parseSpecificPages keeps only the pages and shifts them to 0-based
 * indices, and rotationPageIndices builds all, odd or even index lists itself or hands the typed
 * list to parseSpecificPages.
 */
#include "tools/pdf/engine/PageList.h"

namespace pdf {

namespace {

// Space separators and the tab; line breaks are not blanks here.
bool isBlank(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

QStringView trimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

std::optional<qint64> wholeNumber(QStringView text)
{
    // An optional leading "+" and ASCII digits only; e.g. "+12" gives 12, while "+", "1a" or a
    // 20-digit number give nothing.
    QStringView digits = text;
    if (digits.startsWith(QLatin1Char('+')))
        digits = digits.sliced(1);
    if (digits.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        if (__builtin_mul_overflow(value, qint64(10), &value)
            || __builtin_add_overflow(value, qint64(c.unicode() - u'0'), &value))
            return std::nullopt;
    }
    return value;
}

QString quoted(QStringView part) { return QLatin1Char('"') + part.toString() + QLatin1Char('"'); }

QString number(qint64 value) { return QString::number(value); }

// The core both tools share; Rotate PDF keeps only whether it failed.
PageListResult parse(QStringView text, qint64 pageCount)
{
    QList<qint64> pages;
    const auto fail = [](QString message) { return PageListResult{std::nullopt, std::move(message)}; };
    // Empty pieces are skipped, so "1,,3" and a trailing comma are accepted.
    for (QStringView piece : text.split(QLatin1Char(','))) {
        const QStringView part = trimmed(piece);
        if (part.isEmpty())
            continue;
        if (!part.contains(QLatin1Char('-'))) {
            const std::optional<qint64> page = wholeNumber(part);
            if (!page)
                return fail(quoted(part) + QStringLiteral(" is not a valid page number."));
            if (*page < 1 || *page > pageCount)
                return fail(QStringLiteral("Page ") + number(*page) + QStringLiteral(" is out of bounds (1-")
                            + number(pageCount) + QStringLiteral(")."));
            pages.append(*page);
            continue;
        }
        const QList<QStringView> ends = part.split(QLatin1Char('-'));
        // E.g. "1-2-3" has three ends and is refused here; "-3" has two ends, the first empty, and
        // fails as non-numeric below.
        if (ends.size() != 2)
            return fail(QStringLiteral("Invalid range ") + quoted(part) + QStringLiteral(". Use format like 1-3"));
        const std::optional<qint64> start = wholeNumber(trimmed(ends[0]));
        const std::optional<qint64> end = wholeNumber(trimmed(ends[1]));
        if (!start || !end)
            return fail(QStringLiteral("Non-numeric value in range ") + quoted(part) + QStringLiteral("."));
        // With 10 pages, "0-3" and "8-12" are out of bounds; "5-3" passes this check and is
        // refused just below.
        if (*start < 1 || *end > pageCount)
            return fail(QStringLiteral("Range ") + quoted(part) + QStringLiteral(" is out of bounds (1-")
                        + number(pageCount) + QStringLiteral(")."));
        if (*start > *end)
            return fail(QStringLiteral("Range start must be ≤ end in ") + quoted(part) + QStringLiteral("."));
        // Bounded by the page count, so the list cannot grow past the document.
        for (qint64 page = *start; page <= *end; ++page)
            pages.append(page);
    }
    // Reached when the text has only blanks and commas.
    if (pages.isEmpty())
        return fail(QStringLiteral("No pages specified."));
    return {std::move(pages), QString()};
}

}  // namespace

PageListResult parsePageRanges(QStringView text, qint64 pageCount) { return parse(text, pageCount); }

std::optional<QList<qint64>> parseSpecificPages(QStringView text, qint64 pageCount)
{
    PageListResult result = parse(text, pageCount);
    if (!result.pages)
        return std::nullopt;
    for (qint64& page : *result.pages)
        --page;
    return result.pages;
}

QString pageSelectionLabel(PageSelection selection)
{
    switch (selection) {
    case PageSelection::all: return QStringLiteral("All Pages");
    case PageSelection::odd: return QStringLiteral("Odd Pages");
    case PageSelection::even: return QStringLiteral("Even Pages");
    case PageSelection::specific: return QStringLiteral("Specific Pages");
    }
    // Reached only by a value outside the listed enumerators.
    return {};
}

std::optional<QList<qint64>> rotationPageIndices(PageSelection selection, QStringView specificPages, qint64 pageCount)
{
    if (selection == PageSelection::specific)
        return parseSpecificPages(specificPages, pageCount);
    QList<qint64> indices;
    // E.g. with 5 pages: all gives 0..4, odd gives 0, 2, 4 (pages 1, 3, 5) and even gives 1, 3.
    // With 0 pages the list is empty but still a value.
    const qint64 first = selection == PageSelection::even ? 1 : 0;
    const qint64 step = selection == PageSelection::all ? 1 : 2;
    for (qint64 index = first; index < pageCount; index += step)
        indices.append(index);
    return indices;
}

bool isBlankPageList(QStringView text) { return trimmed(text).isEmpty(); }

}  // namespace pdf
