/*
 * Tests a line-by-line Markdown block parser. Small builders create expected MarkdownBlock values
 * with only the fields a case cares about, leaving the rest at their defaults. Each BlockCase runs
 * parseBlocks and compares the whole block list, printing describe's dump on failure. Further
 * tests cover the table helpers tableCells and isTableSeparator, the ordered-list marker text, and
 * a long repeated input.
 */
#include "tools/data/engine/MarkdownBlocks.h"

#include <gtest/gtest.h>

namespace {

using BlockKind = MarkdownBlock::Kind;

// Every other field keeps its default, so a case passes only if the parser also leaves them at
// their defaults for this kind.
MarkdownBlock text(BlockKind kind, const QString& content)
{
    MarkdownBlock block;
    block.kind = kind;
    block.text = content;
    return block;
}
// level is the nesting depth worked out from leading whitespace, not the raw count of spaces;
// checked is true only for task items.
MarkdownBlock item(BlockKind kind, const QString& content, std::int64_t level, bool checked = false)
{
    MarkdownBlock block = text(kind, content);
    block.indentLevel = level;
    block.checked = checked;
    return block;
}
// number is the value parsed from the marker, so "007. b" expects 7.
MarkdownBlock ordered(const QString& content, std::int64_t number, std::int64_t level = 0)
{
    MarkdownBlock block = item(BlockKind::orderedItem, content, level);
    block.number = number;
    return block;
}
// language is nullopt when the opening fence has nothing after the backticks, as for "```" and
// "``` ".
MarkdownBlock code(const QString& content, std::optional<QString> language)
{
    MarkdownBlock block = text(BlockKind::codeBlock, content);
    block.language = std::move(language);
    return block;
}
// A row may have fewer cells than there are headers; "| 3 |" under a two-column header gives the
// one-cell row {"3"}.
MarkdownBlock table(QStringList headers, QList<QStringList> rows)
{
    MarkdownBlock block;
    block.kind = BlockKind::table;
    block.headers = std::move(headers);
    block.rows = std::move(rows);
    return block;
}
// Shared constants, since rule and empty blocks carry no text or other fields.
const MarkdownBlock rule = text(BlockKind::rule, {});
const MarkdownBlock empty = text(BlockKind::empty, {});
MarkdownBlock paragraph(const QString& content) { return text(BlockKind::paragraph, content); }

// One line per block with the kind as a number, the text between guillemets and every other field,
// so a failing comparison shows which field differs.
std::string describe(const std::vector<MarkdownBlock>& blocks)
{
    std::string out;
    for (const MarkdownBlock& b : blocks) {
        out += std::to_string(int(b.kind)) + ":«" + b.text.toStdString() + "» n=" + std::to_string(b.number) +
               " lvl=" + std::to_string(b.indentLevel) + (b.checked ? " checked" : "") +
               (b.language ? " lang=" + b.language->toStdString() : "") + " h=" + b.headers.join('|').toStdString() +
               " rows=" + std::to_string(b.rows.size()) + "\n";
    }
    return out;
}

struct BlockCase {
    const char* label;
    QString input;
    std::vector<MarkdownBlock> blocks;
};

class ParseBlocks : public ::testing::TestWithParam<BlockCase> {};

TEST_P(ParseBlocks, GivesTheBlocks)
{
    const std::vector<MarkdownBlock> blocks = Markdown::parseBlocks(GetParam().input);
    EXPECT_EQ(blocks, GetParam().blocks) << describe(blocks);
}

// Worked indent levels from bulletIndentLevels: no spaces gives 0, two or three spaces give 1,
// four give 2, and a tab gives 1. Only one space after a heading marker is removed, so "#
// Spaced" keeps two spaces; "####" and a marker with no text stay paragraphs.
INSTANTIATE_TEST_SUITE_P(
    Markdown, ParseBlocks,
    ::testing::Values(
        BlockCase{"emptyText", "", {}},
        BlockCase{"oneLineFeedIsTwoEmptyLines", "\n", {empty, empty}},
        BlockCase{"linesAreNeverJoined", "a\nb", {paragraph("a"), paragraph("b")}},
        BlockCase{"headings", "# Title\n  # Title\n## Two\n### Three\n#   Spaced",
                  {text(BlockKind::h1, "Title"), text(BlockKind::h1, "Title"), text(BlockKind::h2, "Two"), text(BlockKind::h3, "Three"),
                   text(BlockKind::h1, "  Spaced")}},
        BlockCase{"notHeadings", "#Title\n#### Deep\n# ", {paragraph("#Title"), paragraph("#### Deep"), paragraph("#")}},
        BlockCase{"rules", "---\n --- \n- - -\n***\n* * *", {rule, rule, rule, rule, rule}},
        BlockCase{"notRules", "--\n-*-", {paragraph("--"), paragraph("-*-")}},
        BlockCase{"tasks", "- [ ] a\n- [x] b\n- [X] c\n  - [ ] d",
                  {item(BlockKind::taskListItem, "a", 0), item(BlockKind::taskListItem, "b", 0, true),
                   item(BlockKind::taskListItem, "c", 0, true), item(BlockKind::taskListItem, "d", 1)}},
        BlockCase{"notTasks", "- [ ]\n* [ ] a\n+ [x] a",
                  {item(BlockKind::bullet, "[ ]", 0), item(BlockKind::bullet, "[ ] a", 0), item(BlockKind::bullet, "[x] a", 0)}},
        BlockCase{"bulletIndentLevels", "- a\n  - a\n   - a\n    - a\n\t- a",
                  {item(BlockKind::bullet, "a", 0), item(BlockKind::bullet, "a", 1), item(BlockKind::bullet, "a", 1),
                   item(BlockKind::bullet, "a", 2), item(BlockKind::bullet, "a", 1)}},
        BlockCase{"orderedItems", "1. a\n007. b\n  12. c", {ordered("a", 1), ordered("b", 7), ordered("c", 12, 1)}},
        BlockCase{"notOrderedItems", "1.a\n1.\n1) a\n\u00BD. a\n99999999999999999999. a\n\u0661. a",
                  {paragraph("1.a"), paragraph("1."), paragraph("1) a"), paragraph("\u00BD. a"),
                   paragraph("99999999999999999999. a"), paragraph("\u0661. a")}},
        BlockCase{"quotes", "> a\n>\n> \n>a\n>> a",
                  {text(BlockKind::blockquote, "a"), text(BlockKind::blockquote, ""), text(BlockKind::blockquote, ""),
                   paragraph(">a"), paragraph(">> a")}},
        BlockCase{"fence", "```sh\nls -l\n```\nafter", {code("ls -l", "sh"), paragraph("after")}},
        BlockCase{"fenceAlone", "```", {code("", std::nullopt)}},
        BlockCase{"unclosedFenceKeepsIndentAndLastLine", "```\n  x\n", {code("  x\n", std::nullopt)}},
        BlockCase{"fenceBodyIsNotClassified", "``` \n# x\n| a |\n```", {code("# x\n| a |", std::nullopt)}},
        BlockCase{"table", "| a | b |\n|---|:-:|\n| 1 | 2 |\n| 3 |\ntext",
                  {table({"a", "b"}, {{"1", "2"}, {"3"}}), paragraph("text")}},
        BlockCase{"blankLineEndsTable", "|a|\n|-|\n|1|\n\n|2|", {table({"a"}, {{"1"}}), empty, paragraph("|2|")}},
        BlockCase{"separatorLikeRowIsARow", "|a|\n|-|\n|--|", {table({"a"}, {{"--"}})}},
        BlockCase{"barLinesWithoutSeparator", "| a |\n| b |", {paragraph("| a |"), paragraph("| b |")}},
        BlockCase{"barLineLast", "| a |", {paragraph("| a |")}},
        // A "# " whose space carries a combining mark is not the heading marker.
        BlockCase{"prefixIsWholeCharacters", "# \u0301x", {paragraph("# \u0301x")}},
        // Text pasted with CR LF or CR line endings gives the same blocks as with LF.
        BlockCase{"crLfLineEndings", "# T\r\n---\r\n| a |\r\n|---|\r\n| 1 |\r\n```js\r\nx\r\n```\r\n",
                  {text(BlockKind::h1, "T"), rule, table({"a"}, {{"1"}}), code("x", "js"), empty}},
        BlockCase{"crLineEndings", "a\rb\r\rc", {paragraph("a"), paragraph("b"), empty, paragraph("c")}}),
    [](const auto& info) { return std::string(info.param.label); });

// Leading and trailing bars and spaces are trimmed, each cell is trimmed, and a backslash does not
// protect a bar: "b\\| c" splits into "b\\" and "c".
TEST(MarkdownBlocks, TableCellsKeepEmptyCellsAndSplitAtEveryBar)
{
    EXPECT_EQ(Markdown::tableCells(u"|a||b|"), QStringList({"a", "", "b"}));
    EXPECT_EQ(Markdown::tableCells(u"|"), QStringList({""}));
    EXPECT_EQ(Markdown::tableCells(u"  a | b\\| c  "), QStringList({"a", "b\\", "c"}));
}

// A dashed piece passes, with colons allowed beside the dashes; colons alone, blanks alone, or any
// other character such as x fail.
TEST(MarkdownBlocks, TableSeparatorNeedsADashInEveryPiece)
{
    EXPECT_TRUE(Markdown::isTableSeparator(u"| --- | |"));
    EXPECT_TRUE(Markdown::isTableSeparator(u":-:|-"));
    EXPECT_FALSE(Markdown::isTableSeparator(u"|:|"));
    EXPECT_FALSE(Markdown::isTableSeparator(u"| |"));
    EXPECT_FALSE(Markdown::isTableSeparator(u"|-x-|"));
}

// The marker is the decimal number and a dot, with no digit grouping even for seven digits.
TEST(MarkdownBlocks, OrderedMarkerIsPlainDigits)
{
    EXPECT_EQ(Markdown::orderedMarker(7), "7.");
    EXPECT_EQ(Markdown::orderedMarker(1234567), "1234567.");
}

// Twenty thousand repeats of a bar line, a bullet and a fence; only the first block is checked,
// because the bar line is not followed by a separator and so stays a paragraph.
TEST(MarkdownBlocks, ManyLinesParseInOnePass)
{
    // Long runs of every kind, to show nothing looks further than the next line.
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("| a |\n- x\n```\n");
    const auto blocks = Markdown::parseBlocks(text);
    ASSERT_FALSE(blocks.empty());
    EXPECT_EQ(blocks.front(), paragraph("| a |"));
}

}  // namespace
