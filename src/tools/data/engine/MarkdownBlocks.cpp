/*
 * Splits editor text into lines and classifies each trimmed line as one Markdown block: a fenced
 * code block, rule, heading, quote, task, bullet, ordered item, table, paragraph or empty line.
 * parseBlocks walks the lines with one index, and the fence and table branches consume the lines
 * that follow them. Prefix tests compare whole user-perceived characters through GraphemeIterator.
 * The branches are tried in a fixed order and the first match wins, so more specific markers come
 * first.
 */
#include "tools/data/engine/MarkdownBlocks.h"

#include "common/Numbers.h"
#include "common/Unicode.h"

namespace Markdown {

namespace {

using Kind = MarkdownBlock::Kind;

// Whether `text` begins with the characters of `prefix`: the same code units, and the last of them
// not joined by what follows into a larger character (so "# " followed by a combining mark is not "# ").
bool startsWithChars(QStringView text, QStringView prefix)
{
    if (!text.startsWith(prefix))
        return false;
    if (text.size() == prefix.size())
        return true;
    // Walks clusters until one ends exactly at the prefix length. A cluster that straddles that
    // length means the prefix's last character is joined: "# " followed by a combining mark ends
    // its second cluster at 3, not 2, so the test fails.
    for (unicode::GraphemeIterator it(text); it.next();) {
        if (it.end() == prefix.size())
            return true;
        if (it.end() > prefix.size())
            return false;
    }
    return false;
}

// Stops after atMost clusters, so a long line costs at most atMost steps.
qsizetype characterCount(QStringView text, qsizetype atMost)
{
    qsizetype count = 0;
    for (unicode::GraphemeIterator it(text); count < atMost && it.next();)
        ++count;
    return count;
}

QStringView trimmed(QStringView line) { return unicode::trimHorizontalWhiteSpace(line); }

// The editor text's lines; a CR before a LF, or a CR alone, ends its line too, so text pasted with
// other line endings reads the same.
std::vector<QStringView> splitLines(QStringView text)
{
    std::vector<QStringView> lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        // A CR LF pair is one break: "a\r\nb" gives "a" and "b", while "a\r\rb" gives "a", "" and
        // "b".
        if (c == u'\n' || c == u'\r') {
            lines.push_back(text.sliced(start, i - start));
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    // The last line is kept even when empty, so "a\n" gives "a" and "", and parseBlocks turns the
    // "" into an empty block.
    lines.push_back(text.sliced(start));
    return lines;
}

// The positions of the bars that stand as characters of their own.
std::vector<qsizetype> barPositions(QStringView text)
{
    std::vector<qsizetype> bars;
    for (unicode::GraphemeIterator it(text); it.next();) {
        // A bar joined with a combining mark forms a longer cluster and is not counted as a cell
        // border.
        if (it.end() - it.start() == 1 && text[it.start()] == u'|')
            bars.push_back(it.start());
    }
    return bars;
}

bool isRuleOf(QStringView t, QChar mark)
{
    qsizetype marks = 0;
    for (const QChar c : t) {
        if (c == mark)
            ++marks;
        else if (c != u' ')
            return false;
    }
    // Needs three or more marks, with spaces allowed between them: "- - -" is a rule, but "--" and
    // an empty line are not.
    return marks > 2;
}

MarkdownBlock textBlock(Kind kind, QStringView text)
{
    MarkdownBlock block;
    block.kind = kind;
    block.text = text.toString();
    return block;
}

MarkdownBlock itemBlock(Kind kind, QStringView text, QStringView rawLine)
{
    MarkdownBlock block = textBlock(kind, text);
    // Two columns per level, with a tab counting as two: four spaces give level 2, and a tab plus
    // a space (width 3) gives level 1.
    block.indentLevel = indentWidth(rawLine) / 2;
    return block;
}

}  // namespace

std::int64_t indentWidth(QStringView rawLine)
{
    std::int64_t width = 0;
    // Counting stops at the first cluster that is not a lone space or tab, including a space
    // carrying a combining mark.
    for (unicode::GraphemeIterator it(rawLine); it.next();) {
        const QStringView c = it.cluster();
        if (c == u" ")
            width += 1;
        else if (c == u"\t")
            width += 2;
        else
            break;
    }
    return width;
}

std::optional<OrderedItem> parseOrderedItem(QStringView t)
{
    unicode::GraphemeIterator it(t);
    qsizetype runEnd = 0;
    bool more = false;
    while ((more = it.next())) {
        if (!unicode::isNumeric(it.firstCodePoint()))
            break;
        runEnd = it.end();
    }
    // Needs at least one numeric cluster, then ".", then " ". For "12. Buy", runEnd is 2 and the
    // text is "Buy". "12.Buy" and ". x" fail, as does any run readWholeNumber cannot read.
    if (runEnd == 0 || !more || it.cluster() != u".")
        return std::nullopt;
    if (!it.next() || it.cluster() != u" ")
        return std::nullopt;
    const std::optional<std::int64_t> number = numbers::readWholeNumber(t.first(runEnd));
    if (!number)
        return std::nullopt;
    return OrderedItem{*number, t.sliced(it.end()).toString()};
}

bool isTableSeparator(QStringView t)
{
    bool anyPiece = false;
    qsizetype start = 0;
    std::vector<qsizetype> bars = barPositions(t);
    bars.push_back(t.size());
    // Empty pieces, such as those outside the outer bars, are skipped. Every other piece needs a
    // dash and may hold only dashes, colons and spaces: "| --- | :-: |" passes, but "| |" fails
    // because it has no piece.
    for (const qsizetype bar : bars) {
        const QStringView piece = trimmed(t.sliced(start, bar - start));
        start = bar + 1;
        if (piece.isEmpty())
            continue;
        anyPiece = true;
        bool dash = false;
        for (const QChar c : piece) {
            if (c == u'-')
                dash = true;
            else if (c != u':' && c != u' ')
                return false;
        }
        if (!dash)
            return false;
    }
    return anyPiece;
}

QStringList tableCells(QStringView line)
{
    QStringView t = trimmed(line);
    std::vector<qsizetype> bars = barPositions(t);
    qsizetype from = 0;
    qsizetype to = t.size();
    std::size_t first = 0;
    std::size_t last = bars.size();
    // Outer bars are dropped, so "| a | b |" gives "a" and "b" with no empty edge cells. A lone
    // "|" gives one empty cell.
    if (!bars.empty() && bars.front() == 0) {
        from = 1;
        first = 1;
    }
    if (last > first && bars[last - 1] == to - 1) {
        to -= 1;
        --last;
    }
    QStringList cells;
    qsizetype start = from;
    for (std::size_t k = first; k < last; ++k) {
        cells.append(trimmed(t.sliced(start, bars[k] - start)).toString());
        start = bars[k] + 1;
    }
    cells.append(trimmed(t.sliced(start, to - start)).toString());
    return cells;
}

QString orderedMarker(std::int64_t number)
{
    // For example, 3 gives "3.".
    return QString::number(number) + u'.';
}

std::vector<MarkdownBlock> parseBlocks(QStringView text)
{
    std::vector<MarkdownBlock> blocks;
    // Empty text gives no blocks, whereas "\n" gives two empty blocks.
    if (text.isEmpty())
        return blocks;
    const std::vector<QStringView> lines = splitLines(text);
    std::size_t i = 0;
    while (i < lines.size()) {
        const QStringView raw = lines[i];
        const QStringView t = trimmed(raw);
        ++i;
        if (startsWithChars(t, u"```")) {
            MarkdownBlock block;
            block.kind = Kind::codeBlock;
            // Four or more characters means text follows the fence: "```js" counts 4, and its
            // language is "js".
            if (characterCount(t, 4) >= 4) {
                const QStringView language = trimmed(t.sliced(3));
                if (!language.isEmpty())
                    block.language = language.toString();
            }
            bool firstLine = true;
            while (i < lines.size()) {
                const QStringView body = lines[i++];
                // A closing fence may carry text after it. An unclosed fence takes every remaining
                // line, and body lines are kept untrimmed and joined with LF.
                if (startsWithChars(trimmed(body), u"```"))
                    break;
                if (!firstLine)
                    block.text += u'\n';
                block.text += body;
                firstLine = false;
            }
            blocks.push_back(std::move(block));
        } else if (isRuleOf(t, u'-') || isRuleOf(t, u'*')) {
            blocks.push_back(textBlock(Kind::rule, {}));
        } else if (startsWithChars(t, u"### ")) {
            blocks.push_back(textBlock(Kind::h3, t.sliced(4)));
        } else if (startsWithChars(t, u"## ")) {
            blocks.push_back(textBlock(Kind::h2, t.sliced(3)));
        } else if (startsWithChars(t, u"# ")) {
            blocks.push_back(textBlock(Kind::h1, t.sliced(2)));
        } else if (startsWithChars(t, u"> ")) {
            blocks.push_back(textBlock(Kind::blockquote, t.sliced(2)));
        } else if (t == u">") {
            blocks.push_back(textBlock(Kind::blockquote, {}));
        } else if (startsWithChars(t, u"- [ ] ")) {
            blocks.push_back(itemBlock(Kind::taskListItem, t.sliced(6), raw));
        } else if (startsWithChars(t, u"- [x] ") || startsWithChars(t, u"- [X] ")) {
            MarkdownBlock block = itemBlock(Kind::taskListItem, t.sliced(6), raw);
            block.checked = true;
            blocks.push_back(std::move(block));
        } else if (startsWithChars(t, u"- ") || startsWithChars(t, u"* ") || startsWithChars(t, u"+ ")) {
            blocks.push_back(itemBlock(Kind::bullet, t.sliced(2), raw));
        } else if (const std::optional<OrderedItem> item = parseOrderedItem(t)) {
            MarkdownBlock block = itemBlock(Kind::orderedItem, item->text, raw);
            block.number = item->number;
            blocks.push_back(std::move(block));
        } else if (startsWithChars(t, u"|") && i < lines.size() && startsWithChars(trimmed(lines[i]), u"|") &&
                   isTableSeparator(trimmed(lines[i]))) {
            MarkdownBlock block;
            block.kind = Kind::table;
            block.headers = tableCells(t);
            ++i;  // the separator row
            while (i < lines.size()) {
                const QStringView row = trimmed(lines[i]);
                if (!startsWithChars(row, u"|"))
                    break;
                block.rows.append(tableCells(row));
                ++i;
            }
            blocks.push_back(std::move(block));
        } else if (!t.isEmpty()) {
            blocks.push_back(textBlock(Kind::paragraph, t));
        } else {
            blocks.push_back(textBlock(Kind::empty, {}));
        }
    }
    return blocks;
}

}  // namespace Markdown
