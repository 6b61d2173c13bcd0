// The screens work on the text exactly as the user pasted it: carriage returns and no-break spaces
// reach the tools unchanged.
#include "support/ScreenTesting.h"
#include "tools/text/screens/CaseConverterView.h"
#include "tools/text/screens/LineNumbersView.h"
#include "tools/text/screens/RemoveDuplicateLinesView.h"
#include "tools/text/screens/WordCounterView.h"

#include <gtest/gtest.h>

namespace {

TEST(PastedText, RemoveDuplicatesTellsLinesEndingInCarriageReturnsApart)
{
    auto view = showScreen<RemoveDuplicateLinesView>(QStringLiteral("Remove Duplicates"));
    // Split at \n, the lines are "x\r" and "x", which differ, so nothing is removed.
    paste(view->inputPanel(), QStringLiteral("x\r\nx"));
    EXPECT_EQ(view->outputPanel()->output(), QStringLiteral("x\r\nx"));
    EXPECT_EQ(headerOf(view->outputPanel()), QStringLiteral("No duplicates found"));
}

TEST(PastedText, LineNumbersDoNotSplitAtALoneCarriageReturn)
{
    auto view = showScreen<LineNumbersView>(QStringLiteral("Line Numbers"));
    paste(view->inputPanel(), QStringLiteral("a\rb"));
    EXPECT_EQ(view->outputPanel()->output(), QStringLiteral("1  a\rb"));
    EXPECT_EQ(headerOf(view->outputPanel()), QStringLiteral("1 lines"));
}

TEST(PastedText, WordCounterCountsCrLfParagraphsAsPasted)
{
    auto view = showScreen<WordCounterView>(QStringLiteral("Word Counter"));
    paste(view->editor(), QStringLiteral("a\r\n\r\nb"));
    const TextStatistics stats = view->statistics();
    EXPECT_EQ(stats.words, 2);
    EXPECT_EQ(stats.characters, 4);
    EXPECT_EQ(stats.paragraphs, 1);
    // Split at each \n, the text gives three lines, and the \r\n\r\n between a and b still leaves
    // one paragraph, as pasted.
    EXPECT_EQ(stats.lines, 3);
}

TEST(PastedText, CaseConverterKeepsANoBreakSpacePastedIntoAnEmptyEditor)
{
    auto view = showScreen<CaseConverterView>(QStringLiteral("Case Converter"));
    // The editor starts empty, so the pasted text is all it holds.
    paste(view->editor(), QStringLiteral("a\u00A0b.c/d"));
    EXPECT_EQ(view->variants()[4].label, QStringLiteral("snake_case"));
    // Row 4, snake_case, keeps the no-break space, the dot and the slash exactly as pasted.
    EXPECT_EQ(view->row(4)->value(), QStringLiteral("a\u00A0b.c/d"));
}

}  // namespace
