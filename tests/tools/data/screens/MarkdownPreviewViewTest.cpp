#include "support/ScreenTesting.h"
#include "toolkit/PlainTextButton.h"
#include "tools/data/screens/MarkdownBlockList.h"
#include "tools/data/screens/MarkdownPreviewView.h"

#include <gtest/gtest.h>

#include <QScrollBar>

namespace {

TEST(MarkdownPreviewView, PreviewFollowsEveryEditAndClearEmptiesIt)
{
    auto view = showScreen<MarkdownPreviewView>(QStringLiteral("Markdown Preview"));
    EXPECT_TRUE(view->preview()->items().empty());
    EXPECT_FALSE(view->clearButton()->isEnabled());

    type(view->inputPanel()->editor(), "a");
    ASSERT_EQ(view->preview()->items().size(), 1u);
    EXPECT_EQ(view->preview()->items()[0].block.kind, MarkdownBlock::Kind::paragraph);
    EXPECT_EQ(view->preview()->accessibleDescription(), "a");
    EXPECT_TRUE(view->clearButton()->isEnabled());

    view->clearButton()->click();
    EXPECT_EQ(view->inputPanel()->text(), "");
    EXPECT_TRUE(view->preview()->items().empty());
    EXPECT_EQ(view->preview()->accessibleDescription(), "");
    EXPECT_FALSE(view->clearButton()->isEnabled());
}

TEST(MarkdownPreviewView, ReadsBlocksInOrderWithTheirRoles)
{
    auto view = showScreen<MarkdownPreviewView>(QStringLiteral("Markdown Preview"));
    paste(view->inputPanel(),
          "# Title **bold**\n- [x] done\n- [ ] open\n007. seven\n> quoted\n"
          "| a | b |\n|---|---|\n| 1 | 2 | 3 |\n| x |\n```\n# not a heading\n```");
    EXPECT_EQ(view->preview()->accessibleDescription(),
              "Heading level 1: Title bold\nTask, checked: done\nTask, not checked: open\n7. seven\n"
              "Quote: quoted\nTable header: a, b\nRow 1: 1, 2\nRow 2: x, \nCode block: # not a heading");
    // Painting every kind of block at once must not trip over any of them.
    EXPECT_FALSE(view->preview()->viewport()->grab().isNull());
}

TEST(MarkdownPreviewView, NestedItemsShiftBySixteenPointsPerLevel)
{
    auto view = showScreen<MarkdownPreviewView>(QStringLiteral("Markdown Preview"));
    paste(view->inputPanel(), "- a\n    - b\n- [ ] c\n    - [ ] d");
    MarkdownBlockList* list = view->preview();
    EXPECT_EQ(list->textLeft(1) - list->textLeft(0), 32);
    EXPECT_EQ(list->textLeft(3) - list->textLeft(2), 32);
}

TEST(MarkdownPreviewView, LinksOpenOnClickOnlyForWebAndMailAddresses)
{
    auto view = showScreen<MarkdownPreviewView>(QStringLiteral("Markdown Preview"));
    QList<QUrl> opened;
    view->preview()->setLinkOpener([&](const QUrl& url) { opened.append(url); });
    const QPoint onFirstWord(MarkdownBlockList::padding + 3, MarkdownBlockList::padding + 6);

    paste(view->inputPanel(), "[go](https://example.org/a) after");
    view->preview()->viewport()->grab();
    QTest::mouseClick(view->preview()->viewport(), Qt::LeftButton, {}, onFirstWord);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/a"))});

    view->inputPanel()->setText(QStringLiteral("[go](file:///etc/passwd) after"));
    view->preview()->viewport()->grab();
    QTest::mouseClick(view->preview()->viewport(), Qt::LeftButton, {}, onFirstWord);
    EXPECT_EQ(opened.size(), 1);
}

TEST(MarkdownPreviewView, LongTextScrollsInThePreview)
{
    auto view = showScreen<MarkdownPreviewView>(QStringLiteral("Markdown Preview"));
    QString text;
    for (int i = 0; i < 400; ++i)
        text += QStringLiteral("line %1\n").arg(i);
    paste(view->inputPanel(), text);
    view->preview()->viewport()->grab();
    EXPECT_GT(view->preview()->verticalScrollBar()->maximum(), 0);
    view->preview()->verticalScrollBar()->setValue(view->preview()->verticalScrollBar()->maximum());
    EXPECT_FALSE(view->preview()->viewport()->grab().isNull());
}

}  // namespace
