#pragma once

#include "tools/data/engine/SetAsidePieces.h"

#include <QString>
#include <QStringView>


// Lays out an SQL statement for reading without parsing it: clause keywords start lines, AND and OR
// start indented lines, a SELECT's columns go one per line, comparison operators get one space on each
// side and keywords are upper-cased (or the clause keywords lower-cased). String literals and comments
// are set aside first and come back exactly as typed.
namespace SqlFormatter {

// The input with every string literal and comment replaced by a placeholder. A literal runs from a
// quote to the same quote (a doubled apostrophe stays inside; backslashes mean nothing) or to the end
// of the input; "--" runs to the end of its line, its line break not included; "/*" runs through the
// next "*/" or to the end.
struct Protected {
    QString text;
    SetAsidePieces pieces;
};
Protected protectLiterals(QStringView input);

// The formatted statement. `uppercaseKeywords` chooses the case of the keywords.
QString formatSQL(QStringView input, bool uppercaseKeywords);

// What the output pane shows: empty for an input of only white space, else the formatted statement.
QString formattedSQL(QStringView input, bool uppercaseKeywords);
// The lines of the formatted text (0 for the empty text).
qsizetype outputLineCount(QStringView formatted);
// The output pane's header: "Output" while the output is empty, else "1 line" or "<n> lines".
QString outputHeader(QStringView formatted);

}  // namespace SqlFormatter
