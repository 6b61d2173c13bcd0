#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// Line handling shared by the line tools: a line is the text between two line feeds, so n line feeds
// always give n + 1 lines (the empty text is one empty line). A carriage return is an ordinary
// character that stays at the end of its line.
namespace TextLines {

std::vector<QStringView> split(QStringView text);
// Number of lines `split` would return, without building them.
qsizetype count(QStringView text);
// "<n> lines", that word for every n.
QString countText(QStringView text);
QString join(const std::vector<QStringView>& lines, QStringView separator = u"\n");

}  // namespace TextLines
