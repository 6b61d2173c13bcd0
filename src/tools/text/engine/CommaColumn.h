#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace CommaColumn {

enum class Direction { commaToColumn, columnToComma };
// "CSV → Column", "Column → CSV": the direction button's text and the empty output's header.
QString directionTitle(Direction direction);

// The items of a comma-separated text. A double quote opens or closes a quoted part anywhere in an
// item; inside it commas and line breaks belong to the item and a doubled quote stands for one quote.
// Outside quotes a comma or a line break (LF, CR or CR LF) ends the item. Items are trimmed of spaces
// and tabs, and empty ones are dropped.
QStringList splitQuotedItems(QStringView text);

struct Result {
    QString output;
    qint64 itemCount = 0;
};
// Comma to column: one item per line. Column to comma: the lines that hold more than white space,
// trimmed and joined with "," (or ", "); items are written as they stand.
Result convert(QStringView text, Direction direction, bool spacesAfterCommas);

// The direction's title for the empty input, else "<n> items" (that word for every n).
QString header(QStringView text, Direction direction, qint64 itemCount);

}  // namespace CommaColumn
