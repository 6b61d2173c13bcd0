/*
 * Drives the Markdown Preview screen through its input panel by typing, pasting or setting text,
 * then checks what the preview's block list builds from it: its items, an accessible description
 * that reads each block with its role, one accessible node per block with a table's cells beneath
 * it, the indent of nested list items, which clicked links reach the opener, and scrolling of long
 * text. Each test shows a fresh screen with showScreen. Where a test clicks or reads the scroll
 * bar, it grabs the viewport first, which paints the list.
 */
#include "support/ScreenTesting.h"
#include "toolkit/PlainTextButton.h"
#include "tools/data/screens/MarkdownBlockList.h"
#include "tools/data/screens/MarkdownPreviewView.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QScrollBar>

namespace {

TEST(MarkdownPreviewView, PreviewFollowsEveryEditAndClearEmptiesIt)
{
    auto view = showScreen<MarkdownPreviewView>(QStringLiteral("Markdown Preview"));
    // A new screen starts with no blocks and with Clear disabled.
    EXPECT_TRUE(view->preview()->items().empty());
    EXPECT_FALSE(view->clearButton()->isEnabled());

    // A single typed letter becomes one paragraph block, and the description of a paragraph is its
    // text alone, with no role in front.
    type(view->inputPanel()->editor(), "a");
    ASSERT_EQ(view->preview()->items().size(), 1u);
    EXPECT_EQ(view->preview()->items()[0].block.kind, MarkdownBlock::Kind::paragraph);
    EXPECT_EQ(view->preview()->accessibleDescription(), "a");
    EXPECT_TRUE(view->clearButton()->isEnabled());

    // Clear empties the editor, and the preview, its description and the Clear button follow it.
    view->clearButton()->click();
    EXPECT_EQ(view->inputPanel()->text(), "");
    EXPECT_TRUE(view->preview()->items().empty());
    EXPECT_EQ(view->preview()->accessibleDescription(), "");
    EXPECT_FALSE(view->clearButton()->isEnabled());
}

TEST(MarkdownPreviewView, ReadsBlocksInOrderWithTheirRoles)
{
    auto view = showScreen<MarkdownPreviewView>(QStringLiteral("Markdown Preview"));
    // The input probes edge cases. The emphasis markers are dropped from the heading. "007." reads
    // as "7.". The table's second row has one cell more than the header and loses it, giving "1,
    // 2". The third row has one cell fewer and gets an empty one, giving "x, ". The heading line
    // inside the fence stays code.
    paste(view->inputPanel(),
          "# Title **bold**\n- [x] done\n- [ ] open\n007. seven\n> quoted\n"
          "| a | b |\n|---|---|\n| 1 | 2 | 3 |\n| x |\n```\n# not a heading\n```");
    EXPECT_EQ(view->preview()->accessibleDescription(),
              "Heading level 1: Title bold\nTask, checked: done\nTask, not checked: open\n7. seven\n"
              "Quote: quoted\nTable header: a, b\nRow 1: 1, 2\nRow 2: x, \nCode block: # not a heading");
    // Painting every kind of block at once must not trip over any of them.
    EXPECT_FALSE(view->preview()->viewport()->grab().isNull());
}

// Each block a reader meets is a node of its own, with its role, text and what kind it is; a table's
// cells are nodes of the table, row by row.
TEST(MarkdownPreviewView, EveryBlockIsItsOwnAccessibleNode)
{
    auto view = showScreen<MarkdownPreviewView>(QStringLiteral("Markdown Preview"));
    paste(view->inputPanel(), "## Plan *now*\n\nSome text\n- [x] done\n3. third\n> wise\n```\nx < 1\n```\n"
                              "| a | b |\n|---|---|\n| 1 |");
    QAccessibleInterface* preview = QAccessible::queryAccessibleInterface(view->preview());
    ASSERT_NE(preview, nullptr);
    struct Node {
        QAccessible::Role role;
        QString name;
        QString description;
    };
    auto nodeOf = [](QAccessibleInterface* node) {
        return Node{node->role(), node->text(QAccessible::Name), node->text(QAccessible::Description)};
    };
    // The header row counts among the table's rows, so one header and one body row give "2 rows".
    // Quotes and code blocks take the paragraph role and name their kind in the description. An
    // ordered item is described as "List item 3." after its number.
    const std::vector<Node> expected{
        {QAccessible::Heading, "Plan now", "Heading level 2"},
        {QAccessible::Paragraph, "Some text", ""},
        {QAccessible::ListItem, "done", "Task, checked"},
        {QAccessible::ListItem, "third", "List item 3."},
        {QAccessible::Paragraph, "wise", "Quote"},
        {QAccessible::Paragraph, "x < 1", "Code block"},
        {QAccessible::Table, "Table", "Table, 2 columns, 2 rows"},
    };
    ASSERT_EQ(preview->childCount(), int(expected.size()));
    for (int i = 0; i < preview->childCount(); ++i) {
        QAccessibleInterface* child = preview->child(i);
        ASSERT_NE(child, nullptr);
        const Node node = nodeOf(child);
        EXPECT_EQ(node.role, expected[std::size_t(i)].role) << i;
        EXPECT_EQ(node.name, expected[std::size_t(i)].name) << i;
        EXPECT_EQ(node.description, expected[std::size_t(i)].description) << i;
        EXPECT_EQ(child->parent(), preview);
        EXPECT_EQ(preview->indexOfChild(child), i);
    }
    // The checked task also reports the checked state, not only the word in its description.
    EXPECT_TRUE(preview->child(2)->state().checked);

    QAccessibleInterface* table = preview->child(6);
    // The header cells come first, then the one body row. Its missing second cell is still a node,
    // empty, described as "Row 1, column 2", so rows and columns count from one.
    ASSERT_EQ(table->childCount(), 4);
    const QStringList cells{"a", "b", "1", ""};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(table->child(i)->role(), i < 2 ? QAccessible::ColumnHeader : QAccessible::Cell);
        EXPECT_EQ(table->child(i)->text(QAccessible::Name), cells[i]);
        EXPECT_EQ(table->child(i)->parent(), table);
    }
    EXPECT_EQ(table->child(3)->text(QAccessible::Description), "Row 1, column 2");

    // A new document retires the old nodes instead of letting them read other blocks.
    QAccessibleInterface* heading = preview->child(0);
    // The id is taken before the new text arrives. Afterwards, looking it up gives null, which
    // shows the old heading node is gone from the registry.
    const QAccessible::Id headingId = QAccessible::uniqueId(heading);
    view->inputPanel()->setText(QStringLiteral("just words"));
    ASSERT_EQ(preview->childCount(), 1);
    EXPECT_EQ(preview->child(0)->text(QAccessible::Name), "just words");
    EXPECT_EQ(QAccessible::accessibleInterface(headingId), nullptr);
}

TEST(MarkdownPreviewView, NestedItemsShiftBySixteenPointsPerLevel)
{
    auto view = showScreen<MarkdownPreviewView>(QStringLiteral("Markdown Preview"));
    // The second and fourth lines are nested under the first and third, once for plain items and
    // once for task items.
    paste(view->inputPanel(), "- a\n    - b\n- [ ] c\n    - [ ] d");
    MarkdownBlockList* list = view->preview();
    // textLeft takes an item's index in the preview. The nested text starts 32 points further
    // right than its parent's.
    EXPECT_EQ(list->textLeft(1) - list->textLeft(0), 32);
    EXPECT_EQ(list->textLeft(3) - list->textLeft(2), 32);
}

TEST(MarkdownPreviewView, LinksOpenOnClickOnlyForWebAndMailAddresses)
{
    auto view = showScreen<MarkdownPreviewView>(QStringLiteral("Markdown Preview"));
    QList<QUrl> opened;
    // The opener records each URL instead of opening it, so the test can count which clicks get
    // through.
    view->preview()->setLinkOpener([&](const QUrl& url) { opened.append(url); });
    // Just inside the padding, on the first word "go" of the first and only block.
    const QPoint onFirstWord(MarkdownBlockList::padding + 3, MarkdownBlockList::padding + 6);

    paste(view->inputPanel(), "[go](https://example.org/a) after");
    view->preview()->viewport()->grab();
    QTest::mouseClick(view->preview()->viewport(), Qt::LeftButton, {}, onFirstWord);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/a"))});

    // A file URL on the same word is not opened, so the list still holds only the first link.
    view->inputPanel()->setText(QStringLiteral("[go](file:///etc/passwd) after"));
    view->preview()->viewport()->grab();
    QTest::mouseClick(view->preview()->viewport(), Qt::LeftButton, {}, onFirstWord);
    EXPECT_EQ(opened.size(), 1);
}

TEST(MarkdownPreviewView, LongTextScrollsInThePreview)
{
    auto view = showScreen<MarkdownPreviewView>(QStringLiteral("Markdown Preview"));
    // Four hundred lines are more than the preview shows at once, so the scroll bar gets a
    // positive maximum.
    QString text;
    for (int i = 0; i < 400; ++i)
        text += QStringLiteral("line %1\n").arg(i);
    paste(view->inputPanel(), text);
    view->preview()->viewport()->grab();
    EXPECT_GT(view->preview()->verticalScrollBar()->maximum(), 0);
    // Painting again at the very bottom must still give an image.
    view->preview()->verticalScrollBar()->setValue(view->preview()->verticalScrollBar()->maximum());
    EXPECT_FALSE(view->preview()->viewport()->grab().isNull());
}

}  // namespace
