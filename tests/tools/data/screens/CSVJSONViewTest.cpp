/*
 * Drives the CSV ↔ JSON screen. It covers CSV to JSON with and without the first-row-header
 * checkbox, JSON to CSV, messages in the error panel, the clear prompt on a mode switch, and
 * background conversion of large input. A MemoryClipboard receives what the copy button copies, so
 * the copied text can be compared with the output.
 */
#include "DataScreenTesting.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/SegmentedPicker.h"
#include "tools/data/screens/CSVJSONView.h"
#include "tools/data/screens/DataScreenParts.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

namespace {

TEST(CSVJSONView, ConvertsCsvWithAndWithoutAHeaderRow)
{
    MemoryClipboard clipboard;
    auto view = showScreen<CSVJSONView>("CSV ↔ JSON");
    EXPECT_EQ(view->inputTitle()->text(), "INPUT - CSV");
    EXPECT_EQ(view->input()->editor()->placeholderText(), "Paste CSV data here…");
    EXPECT_EQ(headerOf(view->output()), "JSON output");
    EXPECT_TRUE(view->firstRowHeaderBox()->isVisible());
    EXPECT_TRUE(view->firstRowHeaderBox()->isChecked());

    // Ann's age 30 becomes a number, and Bo's empty age becomes null.
    paste(view->input(), "name,age\nAnn,30\nBo,");
    EXPECT_EQ(view->output()->output().toStdString(),
              "[\n  {\n    \"name\": \"Ann\",\n    \"age\": 30\n  },\n  {\n    \"name\": \"Bo\",\n    \"age\": null\n  }\n]");
    EXPECT_EQ(headerOf(view->output()), "2 rows converted");
    view->output()->copyButton()->click();
    EXPECT_EQ(clipboard.board.string(), view->output()->output());

    // Unchecking makes the first line a data row, so keys become col0 and onward and three rows
    // are counted. The second click checks the box again.
    view->firstRowHeaderBox()->click();
    EXPECT_EQ(headerOf(view->output()), "3 rows converted");
    EXPECT_TRUE(view->output()->output().contains("\"col0\": \"name\""));
    view->firstRowHeaderBox()->click();

    // Only blank lines is an error, but a header with no rows converts to zero rows.
    view->input()->setText("\n\n");
    EXPECT_TRUE(view->isShowingError());
    EXPECT_EQ(view->errorPanel()->message(), "No data found in CSV.");
    view->input()->setText("name");
    EXPECT_EQ(headerOf(view->output()), "0 rows converted");

    view->inputClearButton()->click();
    EXPECT_EQ(view->input()->text(), "");
    // The input's own clear button hides once the text is empty.
    EXPECT_FALSE(view->inputClearButton()->isVisible());
}

TEST(CSVJSONView, JsonToCsvKeepsTheCheckboxAndAsksBeforeClearing)
{
    auto view = showScreen<CSVJSONView>("CSV ↔ JSON");
    view->firstRowHeaderBox()->click();  // off, to see it kept
    paste(view->input(), "name,age");
    view->modePicker()->segment(1)->click();
    EXPECT_FALSE(view->firstRowHeaderBox()->isVisible());
    EXPECT_EQ(view->inputTitle()->text(), "INPUT - JSON");
    EXPECT_EQ(view->input()->editor()->placeholderText(), "Paste JSON array here…");
    // Switching modes with text present asks whether to clear. Keep leaves the CSV text, which
    // then fails as JSON.
    answerClearInput(*view, "Keep");
    EXPECT_TRUE(view->isShowingError());
    EXPECT_TRUE(view->errorPanel()->message().startsWith("Invalid JSON: "));

    view->input()->setText(R"({"a":1})");
    EXPECT_EQ(view->errorPanel()->message(), "JSON must be an array of objects (e.g. [{…}, {…}]).");
    // A line break inside a cell adds a line, and so a row, to the count.
    view->input()->setText(R"([{"a":"x\ny","b":1},{"a":"z"}])");
    EXPECT_FALSE(view->isShowingError());
    // The cell holding a line break is quoted, and the key missing from the second object gives an
    // empty cell.
    EXPECT_EQ(view->output()->output(), "a,b\n\"x\ny\",1\nz,");
    EXPECT_EQ(headerOf(view->output()), "3 rows converted");
    view->input()->setText("[]");
    // An empty array converts to nothing, so the header shows the plain title.
    EXPECT_EQ(headerOf(view->output()), "CSV output");

    view->modePicker()->segment(0)->click();
    // Clear empties the input on the way back, and the checkbox stays off as it was left.
    answerClearInput(*view, "Clear");
    EXPECT_EQ(view->input()->text(), "");
    EXPECT_TRUE(view->firstRowHeaderBox()->isVisible());
    EXPECT_FALSE(view->firstRowHeaderBox()->isChecked());
}

TEST(CSVJSONView, ALargeTextIsConvertedOffTheUiThreadWithoutAStaleError)
{
    auto view = showScreen<CSVJSONView>("CSV ↔ JSON");
    paste(view->input(), "\n\n");
    ASSERT_TRUE(view->isShowingError());
    // 120,000 lines move the work to the background. The earlier error disappears at once, and the
    // header reads "Working…" with an empty output.
    view->input()->setText("n\n" + QString("1\n").repeated(120'000));
    ASSERT_TRUE(view->isBusy());
    EXPECT_FALSE(view->isShowingError());
    EXPECT_EQ(headerOf(view->output()), "Working…");
    EXPECT_EQ(view->output()->output(), "");
    // waitUntil keeps the test waiting until the background work ends; the header then counts
    // every data row.
    ASSERT_TRUE(testing_support::waitUntil([&] { return !view->isBusy(); }));
    EXPECT_EQ(headerOf(view->output()), "120000 rows converted");
}

}  // namespace
