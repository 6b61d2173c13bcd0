/*
 * Splits text at line feeds into views of the same text, counts lines without splitting, and joins
 * views back with a separator; count and split agree because both give line feeds plus one.
 */
#include "tools/text/engine/TextLines.h"

namespace TextLines {

std::vector<QStringView> split(QStringView text)
{
    std::vector<QStringView> lines;
    lines.reserve(static_cast<std::size_t>(count(text)));
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = text.indexOf(u'\n', start);
        if (end < 0) {
            // The last line runs from after the final line feed to the end, so "a\n" gives "a" and
            // "".
            lines.push_back(text.sliced(start));
            return lines;
        }
        lines.push_back(text.sliced(start, end - start));
        start = end + 1;
    }
}

qsizetype count(QStringView text)
{
    return text.count(u'\n') + 1;
}

QString countText(QStringView text)
{
    return QString::number(count(text)) + QStringLiteral(" lines");
}

QString join(const std::vector<QStringView>& lines, QStringView separator)
{
    qsizetype length = 0;
    for (const QStringView line : lines)
        length += line.size();
    // Without this guard an empty vector would make lines.size() - 1 wrap around.
    if (!lines.empty())
        length += separator.size() * static_cast<qsizetype>(lines.size() - 1);
    QString result;
    result.reserve(length);
    bool first = true;
    for (const QStringView line : lines) {
        if (!first)
            result.append(separator);
        result.append(line);
        first = false;
    }
    return result;
}

}  // namespace TextLines
