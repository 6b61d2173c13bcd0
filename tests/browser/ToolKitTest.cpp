/*
 * Tests the shared toolkit widgets and the tool router. Copy buttons are checked against the
 * system clipboard, including when the Copied feedback ends. The text input panel is checked for
 * one signal per real edit and for returning text exactly as entered. The output panel must hold
 * large results without copying them and index their lines in the background. The router must
 * cover every catalogue name with a usable screen and give any other name the placeholder. Header
 * buttons must take the palette current when they are built.
 */
#include "BrowserFixture.h"

#include "toolkit/CopyFeedback.h"
#include "toolkit/InlineCopyButton.h"
#include "toolkit/PlaceholderToolView.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/TextOutputPanel.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/ToolHeader.h"
#include "tools/ToolRouter.h"
#include "theme/Style.h"
#include "support/TestSupport.h"
#include "toolkit/TextView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <optional>

TEST(CopyConvention, OutputPanelCopiesOnePlainTextItemAndResets)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The clipboard starts with HTML and an image format, so the copy below can be seen to replace
    // every format rather than add text beside them.
    auto* old = new QMimeData;
    old->setHtml("<b>old</b>");
    old->setData("image/png", "not really");
    clipboard->setMimeData(old);

    TextOutputPanel panel("Result");
    EXPECT_FALSE(panel.copyButton()->isEnabled());
    EXPECT_EQ(panel.outputView()->placeholderText(), "Output will appear here…");
    // With no output the button is disabled, and clicking it must leave the old HTML in place.
    panel.copyButton()->click();  // nothing to copy
    EXPECT_EQ(clipboard->mimeData()->hasHtml(), true);

    panel.setOutput("hello wörld");
    ASSERT_TRUE(panel.copyButton()->isEnabled());
    EXPECT_EQ(panel.copyButton()->toolTip(), "Copy to clipboard");
    // A real copy leaves one plain-text item: neither the HTML nor the image data survive.
    panel.copyButton()->click();
    EXPECT_EQ(clipboard->text(), "hello wörld");
    EXPECT_FALSE(clipboard->mimeData()->hasHtml());
    EXPECT_FALSE(clipboard->mimeData()->hasFormat("image/png"));
    EXPECT_EQ(panel.copyButton()->text(), "Copied");
    EXPECT_TRUE(panel.copied());

    // A second copy within the 1.5 s does not extend the feedback: it is over once the first copy's reset
    // has come (a timer of its length started between the copies fires after that reset, before the other).
    std::optional<bool> copiedAfterFirstReset;
    // copied() is read inside the timer callback, at the moment just after the first reset, not
    // after the wait returns.
    testing_support::AfterTimer afterFirstReset(CopyFeedback::resetMs, [&] { copiedAfterFirstReset = panel.copied(); });
    panel.copyButton()->click();
    EXPECT_TRUE(afterFirstReset.waitFired());
    // An empty optional would mean the callback never ran; false means the feedback had already
    // ended.
    EXPECT_EQ(copiedAfterFirstReset, false);
    // Once the feedback ends, the button text returns to its resting label.
    EXPECT_EQ(panel.copyButton()->text(), "Copy All");
}

TEST(CopyConvention, InlineButtonCopiesItsValue)
{
    // Without a value the button starts disabled; the label given here forms its accessible name,
    // as checked below.
    InlineCopyButton button(QStringLiteral("answer"), nullptr);
    EXPECT_FALSE(button.isEnabled());
    button.setValue("42");
    button.click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "42");
    EXPECT_TRUE(button.copied());
    EXPECT_EQ(button.accessibleName(), "Copy answer");
    EXPECT_EQ(button.toolTip(), "Copy to clipboard");
}

TEST(TextInputPanel, PlaceholderAndOneSignalPerEdit)
{
    TextInputPanel panel("Type here");
    int edits = 0;
    QString last;
    // Counts the signals and keeps the last text received, converted from the TextBuffer.
    QObject::connect(&panel, &TextInputPanel::textChanged, [&](const TextBuffer& text) {
        ++edits;
        last = text.toString();
    });
    EXPECT_EQ(panel.editor()->placeholderText(), "Type here");
    // Two keystrokes must give exactly two signals, one per edit.
    QTest::keyClicks(panel.editor(), "ab");
    EXPECT_EQ(edits, 2);
    EXPECT_EQ(last, "ab");
    panel.setText("ab");  // same text: no edit
    EXPECT_EQ(edits, 2);
}

TEST(TextInputPanel, EveryKindOfEditLeavesTheTextExactlyAsEntered)
{
    TextInputPanel panel("Type here");
    TextView* editor = panel.editor();
    QTest::keyClicks(editor, "one");
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, "tw");
    // Text inserted directly rather than typed must join the typed text the same way.
    editor->insertText("ö");
    EXPECT_EQ(panel.text(), "one\ntwö");
    editor->setCaretPosition(0);
    // Delete at position zero removes the first character, turning "one" into "ne".
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(panel.text(), "ne\ntwö");
    editor->selectAll();
    editor->insertText("a\nb\n\nc");  // a paste over a selection
    EXPECT_EQ(panel.text(), "a\nb\n\nc");
    // A single undo reverts the whole paste over the selection, back to the text before it.
    editor->undo();
    EXPECT_EQ(panel.text(), "ne\ntwö");
    // Mixed separators (U+2028, CRLF and a lone CR) must come back unchanged, not normalised to
    // newlines.
    panel.setText("x\u2028y\r\nz\rw");
    EXPECT_EQ(panel.text(), "x\u2028y\r\nz\rw");
    panel.setText(QString());
    EXPECT_EQ(panel.text(), QString());
}

TEST(TextOutputPanel, LargeResultsShowAtOnceUncopiedAndTheNewestWins)
{
    TextOutputPanel panel("Result");
    QString big;
    // 40000 lines of about 26 characters each give roughly a million characters.
    for (int i = 0; i < 40000; ++i)
        big += QStringLiteral("line %1 of the result\r\n").arg(i);
    panel.setOutput(big);
    EXPECT_EQ(panel.outputView()->text().constData(), big.constData());  // held once, not copied
    // Its lines are found on a worker while the window goes on answering.
    EXPECT_TRUE(panel.outputView()->isIndexing());
    // waitUntil reports whether the condition came true, so indexing that never ends fails here.
    EXPECT_TRUE(testing_support::waitUntil([&] { return !panel.outputView()->isIndexing(); }));

    // Two outputs are set back to back; whatever work the large one started, the view must end
    // showing and copying only the last.
    panel.setOutput(big + "more");
    panel.setOutput("small");
    testing_support::drainEvents(50);
    EXPECT_EQ(panel.outputView()->text(), "small");
    panel.copyButton()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "small");
}

TEST(Router, AreasRouteEachCatalogNameAtMostOnce)
{
    QSet<QString> seen;
    // Each area route must name a catalogue tool, appear once and come with a factory.
    for (const ToolRoute& route : ToolRouter::areaRoutes()) {
        EXPECT_FALSE(seen.contains(route.name)) << "routed twice: " << route.name.toStdString();
        seen.insert(route.name);
        EXPECT_TRUE(Tool::named(route.name).has_value()) << "not in the catalog: " << route.name.toStdString();
        ASSERT_NE(route.make, nullptr);
    }
}

TEST(Router, EveryCatalogNameGetsAScreenAndOthersThePlaceholder)
{
    BrowserFixture f;
    QSet<QString> routed;
    for (const ToolRoute& route : ToolRouter::table())
        routed.insert(route.name);
    // Names are collected in a set, so a name routed twice does not raise this count of 78.
    EXPECT_EQ(routed.size(), 78);
    for (const Tool& tool : Tool::allTools()) {
        EXPECT_TRUE(routed.contains(tool.name)) << tool.name.toStdString();
        int backs = 0;
        // The back callback counts its calls, so clicking the header's back button can be checked
        // to call it exactly once.
        std::unique_ptr<QWidget> screen(ToolRouter::toolView(tool, [&backs] { ++backs; }));
        ASSERT_NE(screen, nullptr);
        // Every screen's minimum must be at least 560 × 440, so it is never laid out smaller than
        // that.
        EXPECT_GE(screen->minimumWidth(), 560) << tool.name.toStdString();
        EXPECT_GE(screen->minimumHeight(), 440) << tool.name.toStdString();
        EXPECT_FALSE(screen->findChildren<QWidget*>().isEmpty()) << tool.name.toStdString();
        auto* header = screen->findChild<ToolHeader*>();
        ASSERT_NE(header, nullptr) << tool.name.toStdString();
        header->backButton()->click();
        EXPECT_EQ(backs, 1) << tool.name.toStdString();
    }
    // A change of case, a trailing space or an unknown name must fall back to the placeholder,
    // which shows the name, a heading and a sentence built from the name.
    for (const char* name : {"Word counter", "Word Counter ", "Comma <-> Column"}) {
        Tool stranger{QUuid::createUuid(), QString::fromUtf8(name), "star", ToolCategory::text, false};
        std::unique_ptr<QWidget> screen(ToolRouter::toolView(stranger, [] {}));
        auto* placeholder = qobject_cast<PlaceholderToolView*>(screen.get());
        ASSERT_NE(placeholder, nullptr) << name;
        QStringList texts;
        for (QLabel* label : placeholder->findChildren<QLabel*>())
            texts.append(label->text());
        EXPECT_TRUE(texts.contains("Coming Soon"));
        EXPECT_TRUE(texts.contains(QString::fromUtf8(name) + " hasn't been built yet."));
        EXPECT_TRUE(texts.contains(QString::fromUtf8(name)));
    }
}

TEST(ToolHeader, ButtonsTakeTheThemeTheyAreBornIn)
{
    // The application palette is saved and restored so the theme switch does not carry over into
    // later tests.
    const QPalette saved = QApplication::palette();
    for (const Palette* theme : {&Palette::light(), &Palette::dark()}) {
        QApplication::setPalette(theme->toQPalette());
        ToolHeader header("Title", {});
        // A style sheet makes the button's own background transparent; the colour must still be the theme's.
        EXPECT_TRUE(header.backButton()->styleSheet().contains(theme->secondary.name(QColor::HexArgb)))
            << header.backButton()->styleSheet().toStdString();
        // Palette::of must resolve to the same Palette object the application palette came from,
        // compared by address.
        EXPECT_EQ(&Palette::of(header.backButton()), theme);
    }
    QApplication::setPalette(saved);
}
