#include "support/ScreenTesting.h"
#include "toolkit/InlineCopyButton.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/TextOutputPanel.h"
#include "toolkit/TextView.h"
#include "toolkit/ToolHeader.h"
#include "tools/data/screens/CSSToolsView.h"
#include "tools/data/screens/JSMinifierView.h"
#include "tools/data/screens/SQLFormatterView.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QLabel>

namespace {

QStringList labelTexts(const QWidget* within)
{
    QStringList texts;
    for (const QLabel* label : within->findChildren<QLabel*>())
        if (label->isVisibleTo(within->window()))
            texts.append(label->text());
    return texts;
}

bool inHeader(const ToolScreen& screen, const QWidget* widget) { return screen.header()->isAncestorOf(widget); }

// The editor's bar: the widget holding "Clear" when it is not in the header.
const QWidget* barOf(const QWidget* clear) { return clear->parentWidget(); }

TEST(CodeScreens, JSMinifierHasAnInputBarWithClearAndAQuietOutputPane)
{
    MemoryClipboard clipboard;
    auto view = showScreen<JSMinifierView>(QStringLiteral("JS Minifier"));
    // The header holds no Clear: it sits in the editor's own bar, and only while there is text.
    EXPECT_FALSE(inHeader(*view, view->clearButton()));
    EXPECT_FALSE(view->clearButton()->isVisible());
    EXPECT_TRUE(labelTexts(barOf(view->clearButton())).contains("JAVASCRIPT INPUT"));
    // Nothing to show yet: the hint, centred in the pane, and no copy button at all.
    TextOutputPanel* output = view->outputPanel();
    const TextView* editor = view->inputPanel()->editor();
    const int editorTop = editor->mapTo(view.get(), QPoint()).y();
    EXPECT_TRUE(output->emptyLabel()->isVisible());
    EXPECT_EQ(output->emptyLabel()->text(), "Paste JavaScript on the left to minify");
    EXPECT_EQ(output->emptyLabel()->alignment(), Qt::AlignCenter);
    EXPECT_FALSE(output->copyButton()->isVisible());
    EXPECT_FALSE(output->iconCopyButton()->isVisible());

    type(view->inputPanel()->editor(), "var a = 1; // one");
    testing_support::drainEvents();
    EXPECT_TRUE(view->clearButton()->isVisible());
    // The editor moves down only by the statistics row that comes with the text: "Clear" and the copy
    // icon appearing in their bars move nothing.
    EXPECT_EQ(editor->mapTo(view.get(), QPoint()).y(), editorTop + view->statisticsRow()->height());
    EXPECT_FALSE(output->emptyLabel()->isVisible());
    EXPECT_TRUE(output->outputView()->isVisible());
    // The small copy icon, never "Copy All".
    EXPECT_FALSE(output->copyButton()->isVisible());
    ASSERT_TRUE(output->iconCopyButton()->isVisible());
    output->iconCopyButton()->click();
    EXPECT_EQ(clipboard.board.string(), "var a=1;");
    EXPECT_TRUE(QFontInfo(output->outputView()->font()).fixedPitch());
    // The code and its minified form start level, each 10 points inside its pane.
    const auto textStart = [&](const TextView* text, const QWidget* pane) {
        return text->mapTo(pane, QPoint(text->documentMargin(), text->documentMargin()));
    };
    EXPECT_EQ(textStart(editor, view->inputPanel()), QPoint(10, 10));
    EXPECT_EQ(textStart(output->outputView(), output->outputView()), QPoint(10, 10));
    EXPECT_EQ(editor->mapTo(view.get(), QPoint()).y(), output->outputView()->mapTo(view.get(), QPoint()).y());

    view->clearButton()->click();
    EXPECT_FALSE(view->clearButton()->isVisible());
    EXPECT_TRUE(output->emptyLabel()->isVisible());
}

TEST(CodeScreens, CSSToolsHasAnInputBarWithClearAndThePickerInTheHeader)
{
    auto view = showScreen<CSSToolsView>(QStringLiteral("CSS Tools"));
    EXPECT_FALSE(inHeader(*view, view->clearButton()));
    EXPECT_TRUE(inHeader(*view, view->modePicker()));
    EXPECT_TRUE(labelTexts(barOf(view->clearButton())).contains("Input"));
    // Always there, inactive while there is nothing to clear.
    EXPECT_TRUE(view->clearButton()->isVisible());
    EXPECT_FALSE(view->clearButton()->isEnabled());
    EXPECT_EQ(view->inputPanel()->editor()->placeholderText(), "Paste CSS here…");
    EXPECT_TRUE(view->outputPanel()->copyButton()->isVisible());  // the shared panel's "Copy All"
    type(view->inputPanel()->editor(), "a{}");
    EXPECT_TRUE(view->clearButton()->isEnabled());
}

TEST(CodeScreens, SQLFormatterKeepsClearInTheHeader)
{
    auto view = showScreen<SQLFormatterView>(QStringLiteral("SQL Formatter"));
    EXPECT_TRUE(inHeader(*view, view->clearButton()));
    EXPECT_EQ(QFontInfo(view->clearButton()->font()).pixelSize(), 12);
    EXPECT_EQ(view->inputPanel()->editor()->placeholderText(), "Paste SQL here…");
    EXPECT_TRUE(view->outputPanel()->copyButton()->isVisible());
}

}  // namespace
