/*
 * Converts between comma-separated text and a column of one item per line, and names the result.
 * In the comma-to-column direction, splitQuotedItems walks the text by grapheme cluster with an
 * inside-quotes flag and a one-cluster lookahead. In the column-to-comma direction, the text is
 * split into lines, each line is trimmed, and the non-empty lines are joined. header gives either
 * the direction title or the item count.
 */
#include "tools/text/engine/CommaColumn.h"

#include "common/Unicode.h"
#include "tools/text/engine/TextLines.h"

namespace CommaColumn {
namespace {

bool isLineBreak(QStringView character)
{
    // Clusters are compared, so CR LF arrives as a single "\r\n" cluster.
    return character == u"\n" || character == u"\r" || character == u"\r\n";
}

void finishItem(QString& item, QStringList& items)
{
    // The item is cleared either way, so the next item starts empty.
    const QStringView trimmed = unicode::trimHorizontalWhiteSpace(item);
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
    QString item;
    bool insideQuotes = false;
    // The walk goes by user-perceived characters: a quote or comma carrying a combining mark is an
    // ordinary character, and CR LF is one line break. `characters` stays one cluster ahead.
    unicode::GraphemeIterator characters(text);
    // `more` tells whether the iterator holds a further cluster, which the doubled-quote test
    // looks at.
    bool more = characters.next();
    while (more) {
        const QStringView character = characters.cluster();
        more = characters.next();
        const bool isQuote = character == u"\"";
        if (insideQuotes) {
            if (!isQuote) {
                item.append(character);
            } else if (more && characters.cluster() == u"\"") {
                item.append(u'"');
                more = characters.next();
            } else {
                // A single quote closes the quoted part; text after it continues the same item, so
                // "a"b gives ab.
                insideQuotes = false;
            }
        } else if (isQuote) {
            // The opening quote itself is not kept.
            insideQuotes = true;
        } else if (character == u"," || isLineBreak(character)) {
            finishItem(item, items);
        } else {
            item.append(character);
        }
    }
    // Ends the last item. With an unclosed quote, everything after the quote belongs to that item.
    finishItem(item, items);
    return items;
}

Result convert(QStringView text, Direction direction, bool spacesAfterCommas)
{
    // Empty input gives an empty output and a count of 0.
    if (text.isEmpty())
        return {};
    if (direction == Direction::commaToColumn) {
        const QStringList items = splitQuotedItems(text);
        // For example, a, "b,c",,d gives the three lines a, b,c and d.
        return {items.join(u'\n'), items.size()};
    }
    std::vector<QStringView> items;
    for (const QStringView line : TextLines::split(text)) {
        const QStringView item = unicode::trimHorizontalWhiteSpace(line);
        if (!item.isEmpty())
            items.push_back(item);
    }
    // For example, "  x \n\n y" with spaces gives "x, y" and 2.
    return {TextLines::join(items, spacesAfterCommas ? u", " : u","), static_cast<qint64>(items.size())};
}

QString header(QStringView text, Direction direction, qint64 itemCount)
{
    // Empty input gets the title whatever the count is.
    if (text.isEmpty())
        return directionTitle(direction);
    return QString::number(itemCount) + QStringLiteral(" items");
}

}  // namespace CommaColumn
