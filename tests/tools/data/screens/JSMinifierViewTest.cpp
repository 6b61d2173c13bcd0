/*
 * Drives the JS minifier screen by typing, pasting, copying and Clear. It checks the statistics
 * row, the saving labels and the output pane's header against byte counts of the input and the
 * output.
 */
#include "support/ScreenTesting.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/InlineCopyButton.h"
#include "toolkit/TextOutputPanel.h"
#include "toolkit/ToneLabel.h"
#include "tools/data/screens/JSMinifierView.h"

#include <gtest/gtest.h>

#include <QPushButton>

namespace {

TEST(JSMinifierView, ShowsSizesAndSavingAsTheUserTypes)
{
    MemoryClipboard clipboard;
    auto view = showScreen<JSMinifierView>(QStringLiteral("JS Minifier"));
    EXPECT_FALSE(view->statisticsRow()->isVisible());
    EXPECT_EQ(headerOf(view->outputPanel()), "MINIFIED OUTPUT");

    // Already minimal: no saving, so only the original size shows.
    type(view->inputPanel()->editor(), "a=1");
    EXPECT_TRUE(view->statisticsRow()->isVisible());
    EXPECT_EQ(view->originalLabel()->accessibleName(), "3 bytes original");
    EXPECT_FALSE(view->savingItems()->isVisible());
    EXPECT_EQ(headerOf(view->outputPanel()), "0 BYTES SAVED");

    // Appended to "a=1", the input is 18 bytes; the 7-byte result saves 11, and 11/18 is 61.1%.
    type(view->inputPanel()->editor(), "; // note\nb = 2");
    EXPECT_EQ(view->outputPanel()->output(), "a=1;b=2");
    EXPECT_TRUE(view->savingItems()->isVisible());
    EXPECT_EQ(view->minifiedLabel()->accessibleName(), "7 bytes minified");
    EXPECT_EQ(view->smallerLabel()->accessibleName(), "61.1% smaller");
    EXPECT_EQ(headerOf(view->outputPanel()), "7 BYTES (61.1% SMALLER)");

    view->outputPanel()->iconCopyButton()->click();
    EXPECT_EQ(clipboard.board.string(), "a=1;b=2");

    view->clearButton()->click();
    // Clear hides the statistics row again, as it was before any input.
    EXPECT_FALSE(view->statisticsRow()->isVisible());
    EXPECT_EQ(view->outputPanel()->output(), "");
}

TEST(JSMinifierView, CommentOnlyInputSavesEverythingAndCountsUtf8Bytes)
{
    auto view = showScreen<JSMinifierView>(QStringLiteral("JS Minifier"));
    paste(view->inputPanel(), QString::fromUtf8("/* \xc3\xa9\xf0\x9f\x98\x80 */"));
    EXPECT_EQ(view->outputPanel()->output(), "");
    // An empty result keeps the plain header even though everything was saved.
    EXPECT_EQ(headerOf(view->outputPanel()), "MINIFIED OUTPUT");
    EXPECT_EQ(view->originalLabel()->accessibleName(), "12 bytes original");
    EXPECT_EQ(view->minifiedLabel()->accessibleName(), "0 bytes minified");
    EXPECT_EQ(view->smallerLabel()->accessibleName(), "100.0% smaller");
}

}  // namespace
