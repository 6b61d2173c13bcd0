/*
 * Tests the YAML ↔ JSON screen. Segment 0 of the mode picker converts YAML to JSON and segment 1
 * converts JSON to YAML, and the input title, placeholder and output header follow the mode.
 * Failures show in an error panel of their own rather than in the output. A switch with text in
 * the editor asks through an alert, which answerClearInput answers. The last test pastes megabytes
 * through the clipboard and waits for resultShown.
 */
#include "DataScreenTesting.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/SegmentedPicker.h"
#include "tools/data/engine/YAMLJSON.h"
#include "tools/data/screens/DataScreenParts.h"
#include "tools/data/screens/YAMLJSONView.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

TEST(YAMLJSONView, ConvertsYamlLiveAndShowsErrorsInTheirOwnPanel)
{
    // The copy button writes to clipboard.board, where the test reads it back.
    MemoryClipboard clipboard;
    auto view = showScreen<YAMLJSONView>("YAML ↔ JSON");
    EXPECT_FALSE(view->input()->isFocused());
    EXPECT_EQ(view->inputTitle()->text(), "INPUT - YAML");
    EXPECT_EQ(view->input()->editor()->placeholderText(), "Paste YAML here…");
    EXPECT_EQ(headerOf(view->output()), "JSON output");
    EXPECT_FALSE(view->inputClearButton()->isVisible());

    // White space counts as input for the Clear button, but the output header keeps its empty
    // title.
    paste(view->input(), " \t");
    EXPECT_TRUE(view->inputClearButton()->isVisible());  // white space is input too
    EXPECT_EQ(headerOf(view->output()), "JSON output");
    view->input()->setText(QString());

    // An indented paste converts whole, CRLF line ends too.
    paste(view->input(), "  b: 1\r\n  a:\r\n    - x/y");
    EXPECT_FALSE(view->isShowingError());
    EXPECT_EQ(view->output()->output(), "{\n  \"a\": [\n    \"x/y\"\n  ],\n  \"b\": 1\n}");
    EXPECT_EQ(headerOf(view->output()), "JSON - 6 lines");
    view->output()->copyButton()->click();
    EXPECT_EQ(clipboard.board.string(), view->output()->output());

    // A document of only a comment is a parse error. The panel's accessible name puts "Parse
    // error: " before the message.
    view->input()->setText("# only a comment");
    EXPECT_TRUE(view->isShowingError());
    EXPECT_EQ(view->errorPanel()->message(), "Could not parse YAML. Only basic YAML is supported.");
    EXPECT_EQ(view->errorPanel()->accessibleName(),
              "Parse error: Could not parse YAML. Only basic YAML is supported.");

    // "inf" is read as an infinite number, which the JSON writer refuses, so the error comes from
    // serializing rather than parsing.
    view->input()->setText("a: inf");
    EXPECT_EQ(view->errorPanel()->message(), "Could not serialize to JSON: Invalid number value (infinite) in JSON write");

    view->inputClearButton()->click();
    EXPECT_EQ(view->input()->text(), "");
    EXPECT_FALSE(view->isShowingError());
    EXPECT_FALSE(view->inputClearButton()->isVisible());
}

TEST(YAMLJSONView, SwitchingDirectionAsksBeforeClearing)
{
    auto view = showScreen<YAMLJSONView>("YAML ↔ JSON");
    // With the editor empty, the mode changes at once and no alert is made.
    view->modePicker()->segment(1)->click();  // an empty editor: no question
    EXPECT_EQ(view->modeSwitchAlert(), nullptr);
    EXPECT_EQ(view->inputTitle()->text(), "INPUT - JSON");
    EXPECT_EQ(headerOf(view->output()), "YAML output");
    view->modePicker()->segment(0)->click();

    paste(view->input(), "name: Ann");
    // The new mode is already in force while the alert waits for an answer.
    view->modePicker()->segment(1)->click();
    EXPECT_EQ(view->mode(), 1);  // in force while the alert shows
    // Keep leaves the YAML text in JSON mode, so it fails as JSON at its first character.
    answerClearInput(*view, "Keep");
    EXPECT_EQ(view->input()->text(), "name: Ann");
    EXPECT_TRUE(view->isShowingError());
    EXPECT_EQ(view->errorPanel()->message(), "Invalid JSON: Invalid literal at line 1, column 1");

    view->modePicker()->segment(0)->click();
    answerClearInput(*view, "Clear");
    EXPECT_EQ(view->mode(), 0);
    EXPECT_EQ(view->input()->text(), "");
    EXPECT_EQ(headerOf(view->output()), "JSON output");

    view->modePicker()->segment(1)->click();
    // The YAML keys are sorted, and the value holding ": " is quoted.
    paste(view->input(), R"({"b":"a: b","a":42})");
    EXPECT_EQ(view->output()->output(), "a: 42\nb: \"a: b\"");
    EXPECT_EQ(headerOf(view->output()), "YAML - 2 lines");
}

// A paste of megabytes reaches the conversion without holding the UI thread: Ctrl+V returns before the
// editor or the screen has changed, and the converted text arrives exactly as the engine writes it.
TEST(YAMLJSONView, APasteOfMegabytesIsConvertedWithoutHoldingTheUIThread)
{
    MemoryClipboard clipboard;
    auto view = showScreen<YAMLJSONView>("YAML ↔ JSON");
    // Switches to JSON to YAML.
    view->modePicker()->segment(1)->click();
    QString json = "[";
    // Records are added until the text is at least twice pastedOffThreadFrom. They are separated
    // by CRLF and carry a negative zero.
    for (int i = 0; json.size() < 2 * TextView::pastedOffThreadFrom; ++i)
        json += QStringLiteral("%1{\"name\": \"user-%2\", \"city\": \"Zürich\", \"n\": -0.0}").arg(i ? ",\r\n" : "").arg(i);
    json += "]";
    clipboard.board.setString(json);
    bool shown = false;
    QObject::connect(view.get(), &YAMLJSONView::resultShown, [&] { shown = true; });
    // Right after Ctrl+V the editor is still empty, the screen is not busy and no result has
    // shown: the paste has not landed yet.
    QTest::keyClick(view->input()->editor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(view->input()->isEmpty());
    EXPECT_FALSE(view->isBusy());
    EXPECT_FALSE(shown);
    // Waits up to 120000 ms for the result to show and the screen to go idle.
    ASSERT_TRUE(testing_support::waitUntil([&] { return shown && !view->isBusy(); }, 120000));
    EXPECT_EQ(view->input()->text(), json);
    EXPECT_FALSE(view->isShowingError());
    // The expected text comes from the engine's own conversion of the same input, so the screen
    // must show exactly what the engine writes.
    EXPECT_EQ(view->output()->output(), YAMLJSON::convert(json, YAMLJSON::Mode::jsonToYAML).text);
    EXPECT_EQ(view->output()->outputView()->text(), view->output()->output());
}

}  // namespace
