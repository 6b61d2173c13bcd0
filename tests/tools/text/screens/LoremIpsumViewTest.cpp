/*
 * Checks that LoremIpsumView generates 50 words when shown, and that minus and plus change only
 * the count used by the next Generate. Switching mode changes the count but not the current text.
 * Clear empties the output until the screen is shown again.
 */
#include "support/ScreenTesting.h"
#include "tools/text/screens/LoremIpsumView.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPushButton>

namespace {

TEST(LoremIpsumView, GeneratesOnShowAndFollowsTheControls)
{
    MemoryClipboard clipboard;
    auto view = std::make_unique<LoremIpsumView>(toolContext(QStringLiteral("Lorem Ipsum")));
    // Every draw at its lowest: sentences of 8 words, the comma after the fourth, each ending in "?".
    view->setRandomSource([] { return std::uint64_t{1} << 32; });
    view->show();
    EXPECT_EQ(view->count(), 50);
    EXPECT_TRUE(view->output().startsWith("Lorem ipsum dolor sit, amet consectetur adipiscing elit? Sed do")) << qPrintable(view->output());
    EXPECT_EQ(headerOf(view->outputPanel()), "50 words");
    EXPECT_TRUE(view->clearButton()->isEnabled());

    view->setRandomSource(LoremIpsum::systemRandom());
    // In word mode one press steps the count from 50 down to 40.
    view->minusButton()->click();
    EXPECT_EQ(view->countLabel()->text(), "40");
    EXPECT_EQ(headerOf(view->outputPanel()), "50 words");  // counts only change the next text
    view->generateButton()->click();
    EXPECT_EQ(headerOf(view->outputPanel()), "40 words");

    const QString words = view->output();
    view->modeButton(LoremIpsumView::Mode::paragraphs)->click();
    EXPECT_EQ(view->mode(), LoremIpsumView::Mode::paragraphs);
    EXPECT_EQ(view->countLabel()->text(), "10");
    EXPECT_EQ(view->output(), words);
    // The 40-word text is still shown, and the header now counts it as one paragraph.
    EXPECT_EQ(headerOf(view->outputPanel()), "1 paragraphs");
    // In paragraph mode one press steps the count from 10 to 11.
    view->plusButton()->click();
    view->generateButton()->click();
    EXPECT_EQ(headerOf(view->outputPanel()), "11 paragraphs");
    view->outputPanel()->copyButton()->click();
    EXPECT_EQ(clipboard.board.string(), view->output());

    view->modeButton(LoremIpsumView::Mode::words)->click();
    // Back in word mode, the count carries over as 11.
    EXPECT_EQ(view->countLabel()->text(), "11");

    view->clearButton()->click();
    EXPECT_EQ(view->output(), "");
    EXPECT_EQ(headerOf(view->outputPanel()), "Generated text");
    EXPECT_FALSE(view->clearButton()->isEnabled());

    // Showing the screen again generates again.
    view->hide();
    // Showing again generates with the current mode and count: 11 words.
    view->show();
    EXPECT_EQ(headerOf(view->outputPanel()), "11 words");
}

}  // namespace
