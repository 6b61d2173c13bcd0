#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

// One block of the Markdown Preview. The dialect is line by line: each line is classified on its own,
// and only fenced code blocks and tables gather several lines.
struct MarkdownBlock {
    enum class Kind { h1, h2, h3, paragraph, bullet, orderedItem, codeBlock, blockquote, taskListItem, table, rule, empty };

    Kind kind = Kind::empty;
    QString text;                   // headings, paragraph, items, quote; the code of a code block
    std::int64_t number = 0;        // ordered item
    std::int64_t indentLevel = 0;   // bullet, ordered item, task item
    bool checked = false;           // task item
    std::optional<QString> language;  // code block
    QStringList headers;            // table
    QList<QStringList> rows;        // table

    friend bool operator==(const MarkdownBlock&, const MarkdownBlock&) = default;
};

namespace Markdown {

// The blocks of the editor text, in order. Lines end at LF, CR LF or CR. Lines are trimmed of tabs and
// space separators before they are classified; "characters" in the prefix tests are user-perceived
// characters.
std::vector<MarkdownBlock> parseBlocks(QStringView text);

// Leading spaces count 1 and tabs 2; the indent level is half of it.
std::int64_t indentWidth(QStringView rawLine);

// «3. text» → 3 and «text». The number is a run of numeric characters read as a decimal 64-bit
// integer (ASCII digits only); then ". " must follow.
struct OrderedItem {
    std::int64_t number = 0;
    QString text;
};
std::optional<OrderedItem> parseOrderedItem(QStringView trimmedLine);

// A row such as «|---|:-:|»: its pieces between bars, trimmed and without the empty ones, are made of
// "-", ":" and spaces, each with a "-".
bool isTableSeparator(QStringView trimmedLine);

// The cells of a table line: trimmed, one outer bar dropped at each end, split at every bar, each
// cell trimmed. Empty cells stay.
QStringList tableCells(QStringView line);

// The marker of an ordered item: the number in plain digits and "." («7.»).
QString orderedMarker(std::int64_t number);

}  // namespace Markdown
