/*
 * Checks that LineNumbers::numberedText prefixes each line with its number, right-aligned to the
 * widest number and followed by two spaces, and that header reports the line count. Only line
 * feeds split lines, so carriage returns stay inside their line. A trailing line feed adds one
 * more, empty, numbered line.
 */
#include "tools/text/engine/LineNumbers.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

struct NumberCase {
    const char* label;
    QString input;
    QString output;
    QString header;
};

class LineNumbersCases : public ::testing::TestWithParam<NumberCase> {};

TEST_P(LineNumbersCases, NumbersEveryLine)
{
    const NumberCase& c = GetParam();
    EXPECT_EQ(LineNumbers::numberedText(c.input), c.output);
    EXPECT_EQ(LineNumbers::header(c.input), c.header);
}

// Empty input gives empty output and the header "Numbered output" rather than a count. Each case's
// label becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineNumbersCases,
    ::testing::Values(
        NumberCase{"empty", "", "", "Numbered output"},
        NumberCase{"singleLine", "hello", "1  hello", "1 lines"},
        NumberCase{"threeLines", "a\nb\nc", "1  a\n2  b\n3  c", "3 lines"},
        NumberCase{"trailingLineFeed", "a\n", "1  a\n2  ", "2 lines"},
        NumberCase{"onlyLineFeed", "\n", "1  \n2  ", "2 lines"},
        NumberCase{"blankInMiddle", "a\n\nb", "1  a\n2  \n3  b", "3 lines"},
        NumberCase{"crlfKeepsCarriageReturns", "a\r\nb", "1  a\r\n2  b", "2 lines"},
        NumberCase{"loneCarriageReturnsDoNotSplit", "a\rb\rc", "1  a\rb\rc", "1 lines"},
        NumberCase{"leadingWhiteSpaceStays", "  x\n\ty", "1    x\n2  \ty", "2 lines"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(LineNumbers, NumbersAlignUnderTheWidestOne)
{
    QStringList lines;
    for (int i = 0; i < 10; ++i)
        lines << QString(QChar(u'a' + i));
    // Ten lines need two columns, so single-digit numbers get one leading space.
    const QStringList numbered = LineNumbers::numberedText(lines.join(u'\n')).split(u'\n');
    ASSERT_EQ(numbered.size(), 10);
    EXPECT_EQ(numbered[0], " 1  a");
    EXPECT_EQ(numbered[8], " 9  i");
    EXPECT_EQ(numbered[9], "10  j");

    const QString thousand = QString(u'\n').repeated(999);  // 1,000 empty lines
    const QStringList wide = LineNumbers::numberedText(thousand).split(u'\n');
    EXPECT_EQ(wide.first(), "   1  ");
    EXPECT_EQ(wide.last(), "1000  ");
}

}  // namespace
