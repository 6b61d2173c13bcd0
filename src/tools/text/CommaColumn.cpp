/*
 * Converts between comma-separated text and one item per line. The CSV-to-column direction walks
 * the text by grapheme clusters with ICU. It honours double-quoted parts, reads a doubled quote as
 * one literal quote, and splits on commas and line breaks outside quotes. The other direction
 * joins the trimmed, non-empty lines with a comma, with or without a following space. Both
 * directions drop blank items and report how many remain, and header turns that count into the
 * title.
 */
#include "tools/text/CommaColumn.h"

#include "tools/text/TextLines.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

namespace CommaColumn {
namespace {

bool isLineBreak(QStringView character)
{
    // Compares whole clusters, so a CR LF pair, which is one cluster, also counts as a line break.
    return character == u"\n" || character == u"\r" || character == u"\r\n";
}

void finishItem(QString& item, QStringList& items)
{
    // Trims the collected item, appends it only if something is left, then empties it for the next
    // one.
    const QStringView trimmed = TextLines::trimmed(item);
    if (!trimmed.isEmpty())
        items.append(trimmed.toString());
    item.clear();
}

}  // namespace

QString directionTitle(Direction direction)
{
    return direction == Direction::commaToColumn ? QStringLiteral("CSV → Column") : QStringLiteral("Column → CSV");
}

QStringList splitQuotedItems(QStringView text)
{
    QStringList items;
    if (text.isEmpty())
        return items;

    // The walk goes by user-perceived characters: a quote or comma carrying a combining mark is an
    // ordinary character, and CR LF is one line break.
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // If ICU cannot make the iterator, the result is an empty list rather than a partial split.
    if (U_FAILURE(status) || !characters)
        return items;
    // The ICU string reads text's own UTF-16 buffer, so the iterator's offsets are also indexes
    // into text.
    const icu::UnicodeString source(false, reinterpret_cast<const UChar*>(text.utf16()),
                                    static_cast<int32_t>(text.size()));
    characters->setText(source);

    QString item;
    bool insideQuotes = false;
    int32_t start = characters->first();
    int32_t end = characters->next();
    while (end != icu::BreakIterator::DONE) {
        const QStringView character = text.sliced(start, end - start);
        // The next boundary is fetched ahead so the following cluster can be checked for a doubled
        // quote.
        const int32_t nextEnd = characters->next();
        const bool isQuote = character == u"\"";
        if (insideQuotes) {
            if (!isQuote) {
                item.append(character);
            } else if (nextEnd != icu::BreakIterator::DONE && text.sliced(end, nextEnd - end) == u"\"") {
                // Inside quotes, a quote followed directly by another quote is one literal quote,
                // and both clusters are consumed. Example: "a""b" gives a"b.
                item.append(u'"');
                start = nextEnd;
                end = characters->next();
                continue;
            } else {
                // A lone quote ends the quoted part, but the characters after it still join the
                // same item until a comma or line break. Example: "ab"c gives abc.
                insideQuotes = false;
            }
        } else if (isQuote) {
            // A quote opens a quoted part anywhere in an item, not only at its start.
            insideQuotes = true;
        } else if (character == u"," || isLineBreak(character)) {
            finishItem(item, items);
        } else {
            item.append(character);
        }
        start = end;
        end = nextEnd;
    }
    // The last item has no comma after it, so it is finished here. With an unclosed quote,
    // everything to the end lands in this one item.
    finishItem(item, items);
    return items;
}

Result convert(QStringView text, Direction direction, bool spacesAfterCommas)
{
    // Empty text gives a default Result.
    if (text.isEmpty())
        return {};
    if (direction == Direction::commaToColumn) {
        const QStringList items = splitQuotedItems(text);
        // Example: "a, b,,c" gives the lines a, b and c, with count 3.
        return {items.join(u'\n'), items.size()};
    }
    std::vector<QStringView> items;
    for (const QStringView line : TextLines::split(text)) {
        const QStringView item = TextLines::trimmed(line);
        if (!item.isEmpty())
            items.push_back(item);
    }
    return {TextLines::join(items, spacesAfterCommas ? u", " : u","), static_cast<qint64>(items.size())};
}

QString header(QStringView text, Direction direction, qint64 itemCount)
{
    // Empty text shows the direction title; otherwise the title is the item count, e.g. "3 items".
    if (text.isEmpty())
        return directionTitle(direction);
    return QString::number(itemCount) + QStringLiteral(" items");
}

}  // namespace CommaColumn
