/*
 * Checks the SQL layout function against whole expected texts. Clause keywords start new lines,
 * select columns and AND/OR conditions go on lines indented by two spaces, and comparison
 * operators get one space on each side. Keyword case follows the upper flag. Quoted literals and
 * comments are taken out by protectLiterals as numbered pieces and put back unchanged by restore,
 * so their content never meets the layout rules. formattedSQL, outputLineCount and outputHeader,
 * which build the output panel's title, are checked on their own.
 */
#include "tools/data/engine/SqlFormatter.h"

#include <gtest/gtest.h>

namespace {

using SqlFormatter::formatSQL;

// One table row. label names the generated test, upper asks for upper-case keywords, and output is
// the exact expected text with its line breaks and two-space indents.
struct FormatCase {
    const char* label;
    QString input;
    bool upper;
    QString output;
};

class FormatSql : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatSql, LaysOut)
{
    // Both sides are compared as std::string so gtest can print the two texts when they differ.
    EXPECT_EQ(formatSQL(GetParam().input, GetParam().upper).toStdString(), GetParam().output.toStdString());
}

// One lowercase query with a join, two conditions, an ordering and a limit. It is laid out in both
// case modes below and counted as nine lines in EmptyInputAndHeader.
const QString kQuery = QStringLiteral(
    "select id,name from users u left join orders o on u.id=o.uid where a>=1 and b<>2 order by name desc limit 10");

// The last lambda turns each label into the test's name, so every label must be unique and a valid
// gtest name.
INSTANTIATE_TEST_SUITE_P(
    Sql, FormatSql,
    ::testing::Values(
        FormatCase{"fullQueryUpper", kQuery, true,
                   "SELECT\n  id,\n  name\nFROM users u\nLEFT JOIN orders o ON u.id = o.uid\nWHERE a >= 1\n  AND b <> 2\n"
                   "ORDER BY name DESC\nLIMIT 10"},
        FormatCase{"fullQueryLower", kQuery, false,
                   "select\n  id,\n  name\nfrom users u\nleft join orders o on u.id = o.uid\nwhere a >= 1\n  and b <> 2\n"
                   "order by name desc\nlimit 10"},
        FormatCase{"operatorsGetOneSpace", "x<> 1 and y !=1 and z<=2", true, "x <> 1\n  AND y != 1\n  AND z <= 2"},
        FormatCase{"doubleEqualsStaysAndArrowSplits", "a==b or c=>d", true, "a==b\n  OR c = > d"},
        FormatCase{"operatorAtStartIsLeftAlone", "=1", true, "=1"},
        FormatCase{"andInsideBetween", "where x between 1 and 5", true, "WHERE x BETWEEN 1\n  AND 5"},
        FormatCase{"unionAllHasNoEmptyLine", "SELECT a FROM t1 UNION ALL SELECT a FROM t2", true,
                   "SELECT a\nFROM t1\nUNION ALL\nSELECT a\nFROM t2"},
        FormatCase{"leftOuterJoin", "from t left outer join u", true, "FROM t left\nOUTER JOIN u"},
        FormatCase{"deleteFromTypedUpper", "DELETE FROM t", true, "DELETE FROM t"},
        FormatCase{"deleteFromTypedLower", "delete from t", true, "DELETE\nFROM t"},
        FormatCase{"deleteFromLowerToggleOff", "delete from t", false, "delete from t"},
        FormatCase{"selectWithOnlyEmptyColumns", "SELECT ,", true, "SELECT"},
        FormatCase{"commasInParenthesesSplitToo", "select count(a, b), c", true, "SELECT\n  count(a,\n  b),\n  c"},
        FormatCase{"wordsOutsideTheListsKeepTheirCase", "select Foo from Bar where x is not null", true,
                   "SELECT Foo\nFROM Bar\nWHERE x IS NOT NULL"},
        // (?i) and \b follow ICU: the long s folds to s, a combining mark stays inside its word.
        FormatCase{"icuCaseFoldingAndWordBoundaries", "\u017Felect a from t\u0301 where b", true,
                   "SELECT a\nFROM t\u0301\nWHERE b"}),
    [](const auto& info) { return std::string(info.param.label); });

// Quoted texts keep their commas, spacing, doubled quotes and keyword-like words. An unclosed
// quote runs to the end, so "from t" after it is not split off. A line break inside a literal
// keeps the indent the user typed, and no indent is added to it.
TEST(SqlFormatter, LiteralsComeBackAsTyped)
{
    EXPECT_EQ(formatSQL(u"select 'it''s, here' as t from x", true), "SELECT 'it''s, here' AS t\nFROM x");
    EXPECT_EQ(formatSQL(u"select \"a\"\"b\" from \"my   table\"", true), "SELECT \"a\"\"b\"\nFROM \"my   table\"");
    EXPECT_EQ(formatSQL(u"select 'abc from t", true), "SELECT 'abc from t");
    EXPECT_EQ(formatSQL(u"where a='x\n  and y' and b=1", true), "WHERE a = 'x\n  and y'\n  AND b = 1");
}

TEST(SqlFormatter, PlaceholderLikeTextIsOrdinaryText)
{
    // Text that looks like a set-aside piece, inside or outside quotes, comes out as typed.
    EXPECT_EQ(formatSQL(u"select '__STR_1__', __STR_0__ from t", true), "SELECT\n  '__STR_1__',\n  __STR_0__\nFROM t");
    // Private-use code points inside and outside quotes come back as typed.
    const QString privateUse = QStringLiteral("select '\uE000' from t\uE0010\uE001");
    EXPECT_EQ(formatSQL(privateUse, true), "SELECT '\uE000'\nFROM t\uE0010\uE001");
}

// Appends every code point from U+E000 to U+F8FF, so the whole private-use range is present in the
// input. Both literals and the run itself must still come back exactly.
TEST(SqlFormatter, EveryPrivateUseCharacterTakenStillRestoresExactly)
{
    QString input = QStringLiteral("select 'a  b', x");
    for (char16_t c = 0xE000; c <= 0xF8FF; ++c)
        input += QChar(c);
    input += QStringLiteral(" from t where y='\uE000 1'");
    const QString output = formatSQL(input, true);
    // The run stays glued to x as one column, so only its two ends are checked.
    EXPECT_TRUE(output.startsWith("SELECT\n  'a  b',\n  x\uE000\uE001"));
    EXPECT_TRUE(output.endsWith("\uF8FF\nFROM t\nWHERE y = '\uE000 1'"));
}

TEST(SqlFormatter, CommentsComeOutUnchangedAndKeepTheirLineBreak)
{
    // Quotes inside comments mean nothing, and the code after a "--" comment stays code.
    EXPECT_EQ(formatSQL(u"select a, -- it's the id\n b from t /* don't, stop */ where c=1", true),
              "SELECT\n  a,\n  -- it's the id\nb\nFROM t /* don't, stop */\nWHERE c = 1");
    // After a -- comment the next line starts afresh. "= 1" begins a line, and the AND after the
    // second comment still goes on its own indented line.
    EXPECT_EQ(formatSQL(u"select a -- first\n=1 and b -- second\nand c", true),
              "SELECT a -- first\n= 1\n  AND b -- second\n  AND c");
    EXPECT_EQ(formatSQL(u"select 1 /* a\n   multi-line   note */ from t", true),
              "SELECT 1 /* a\n   multi-line   note */\nFROM t");
    // The trailing CR LF after a lone comment is trimmed from the output.
    EXPECT_EQ(formatSQL(u"-- only a comment\r\n", true), "-- only a comment");
    EXPECT_EQ(formatSQL(u"select 1 /* unclosed", true), "SELECT 1 /* unclosed");
}

TEST(SqlFormatter, EmptyInputAndHeader)
{
    // Blank input, including a no-break space, formats to an empty text.
    EXPECT_EQ(SqlFormatter::formattedSQL(u"", true), "");
    EXPECT_EQ(SqlFormatter::formattedSQL(u" \n\t\u00A0", true), "");
    // outputHeader gives "Output" for an empty text and otherwise a line count, singular for one
    // line.
    EXPECT_EQ(SqlFormatter::outputHeader(u""), "Output");
    EXPECT_EQ(SqlFormatter::outputHeader(u"SELECT 1"), "1 line");
    const QString nine = SqlFormatter::formattedSQL(kQuery, true);
    EXPECT_EQ(SqlFormatter::outputLineCount(nine), 9);
    EXPECT_EQ(SqlFormatter::outputHeader(nine), "9 lines");
    // A line break inside a literal counts like any other.
    EXPECT_EQ(SqlFormatter::outputLineCount(SqlFormatter::formattedSQL(u"select 'a\nb'", true)), 2);
}

TEST(SqlFormatter, ProtectedPiecesAreLiteralsAndComments)
{
    // The pieces come in order of appearance: two quoted texts, a line comment that stops before
    // its line feed, and a block comment. restore on the changed text gives the input back.
    const SqlFormatter::Protected p = SqlFormatter::protectLiterals(u"a 'b' \"c\" -- d\n/* e */ f");
    ASSERT_EQ(p.pieces.count(), 4);
    EXPECT_EQ(p.pieces.piece(0), u"'b'");
    EXPECT_EQ(p.pieces.piece(1), u"\"c\"");
    EXPECT_EQ(p.pieces.piece(2), u"-- d");
    EXPECT_EQ(p.pieces.piece(3), u"/* e */");
    EXPECT_EQ(p.pieces.restore(p.text), u"a 'b' \"c\" -- d\n/* e */ f");
}

}  // namespace
