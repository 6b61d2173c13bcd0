/*
 * Tests the JSON diff screen and its row list through their getters. They cover which message the
 * results area shows for each pair of inputs, nested and hidden unchanged rows, copying and Clear,
 * the positional fallback for large arrays, theme colours and the three-line cut of long values.
 * Rows are checked mostly by their accessible names.
 */
#include "support/ScreenTesting.h"
#include "theme/Style.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/TextView.h"
#include "tools/data/screens/JSONDiffListView.h"
#include "toolkit/ElidedLabel.h"
#include "tools/data/screens/JSONDiffView.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>

namespace {

using Panel = JSONDiffView::Panel;

// Reads each row's accessible name in list order, so that whole lists can be compared as spoken.
QStringList spokenRows(const JSONDiffView& view)
{
    QStringList names;
    for (int i = 0; i < int(view.list()->rows().size()); ++i)
        names << view.list()->rowAccessibleName(i);
    return names;
}

TEST(JSONDiffView, ResultsAreaMessagesInTheirOrder)
{
    struct Case {
        QString a;
        QString b;
        QString message;
        QString summary;
        bool errorA;
        bool errorB;
    };
    const QString paste = "Paste JSON into both panels above to compare";
    // An empty message stands for any text that starts with A's parse error. Whitespace counts as
    // empty, so a B of "   " still asks for both panels.
    const Case cases[] = {
        {"", "", paste, "Diff Results", false, false},
        {R"({"a":1})", "", paste, "Diff Results", false, false},
        {R"({"a":1})", "   ", paste, "Diff Results", false, false},
        {"{", "[", "", "Diff Results", true, true},  // A's message wins; both headers show
        {"42", R"({"a":1})", "JSON A root must be an object { } or array [ ]", "Diff Results", false, false},
        {"{}", "{}", "✓ No differences - the two JSON documents are identical", "No differences", false, false},
        {"{}", "[]", "Cannot compare an object with an array", "Diff Results", false, false},
    };
    auto view = showScreen<JSONDiffView>("JSON Diff");
    EXPECT_FALSE(view->clearButton()->isEnabled());
    EXPECT_FALSE(view->showUnchangedBox()->isVisible());
    for (const Case& c : cases) {
        view->editor(Panel::a)->setText(c.a);
        view->editor(Panel::b)->setText(c.b);
        const std::string label = (c.a + " | " + c.b).toStdString();
        if (c.message.isEmpty())
            EXPECT_TRUE(view->resultsMessage().startsWith("JSON A: ")) << label;
        else
            EXPECT_EQ(view->resultsMessage(), c.message) << label;
        EXPECT_EQ(view->summary()->text(), c.summary) << label;
        EXPECT_EQ(!view->errorText(Panel::a).isEmpty(), c.errorA) << label;
        EXPECT_EQ(!view->errorText(Panel::b).isEmpty(), c.errorB) << label;
    }
    // Clear is checked after the loop, because the loop's last case left text in both editors.
    EXPECT_TRUE(view->clearButton()->isEnabled());
}

TEST(JSONDiffView, NestedChangesHiddenUnchangedAndClear)
{
    MemoryClipboard clipboard;
    auto view = showScreen<JSONDiffView>("JSON Diff");
    paste(view->editor(Panel::a), R"({"a": {"b": 1, "x": "same"}, "c": true})");
    paste(view->editor(Panel::b), R"({"c": true, "d": null, "a": {"b": 2, "x": "same"}})");
    EXPECT_EQ(view->resultsMessage(), "");
    // Only b's change and d's addition are counted; the nested object a gets a row but is not
    // counted as a change.
    EXPECT_EQ(view->summary()->text(), "1 added, 1 changed");
    // b's change takes two rows, the old value and then the new one, and the hidden unchanged key
    // c is summed up on a last row.
    EXPECT_EQ(spokenRows(*view), QStringList({"a, nested changes", "b changed from 1 to 2", "b changed from 1 to 2",
                                              "d added: null", "1 unchanged key hidden"}));
    const auto& rows = view->list()->rows();
    EXPECT_EQ(rows[1].prefix, QString(QChar(0x2212)));  // the red row first, with a real minus sign
    EXPECT_EQ(rows[1].text, "1");
    EXPECT_EQ(rows[1].depth, 1);
    EXPECT_EQ(rows[2].prefix, "+");

    // The unchanged count reaches inside nested comparisons; the count line does not.
    ASSERT_TRUE(view->showUnchangedBox()->isVisible());
    EXPECT_EQ(view->showUnchangedBox()->text(), "Show 2 unchanged");
    view->showUnchangedBox()->click();
    // Rows follow A's key order, a and then c, with B's new key d after them; x now shows inside
    // a.
    EXPECT_EQ(spokenRows(*view), QStringList({"a, nested changes", "b changed from 1 to 2", "b changed from 1 to 2",
                                              "x unchanged: \"same\"", "c unchanged: true", "d added: null"}));

    // Ctrl+C copies the current row's value text.
    view->list()->setFocus();
    // Row 2 is the new side of b's change, so its value text is "2".
    view->list()->setCurrentIndex(view->list()->model()->index(2, 0));
    QTest::keyClick(view->list(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard.board.string(), "2");
    // Return opens the value in a read-only field, where any part of it can be selected.
    QTest::keyClick(view->list(), Qt::Key_Return);
    auto* field = view->list()->viewport()->findChild<TextView*>();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_EQ(field->text(), "2");
    EXPECT_EQ(field->selectedText(), "2");
    QTest::keyClick(field, Qt::Key_Escape);

    view->clearButton()->click();
    EXPECT_EQ(view->editor(Panel::a)->text(), "");
    EXPECT_EQ(view->editor(Panel::b)->text(), "");
    EXPECT_EQ(view->resultsMessage(), "Paste JSON into both panels above to compare");
    EXPECT_FALSE(view->showUnchangedBox()->isVisible());
    EXPECT_FALSE(view->clearButton()->isEnabled());
    paste(view->editor(Panel::a), "[1]");
    paste(view->editor(Panel::b), "[1, 2]");
    EXPECT_TRUE(view->showUnchangedBox()->isChecked());  // kept through Clear
    // With unchanged rows still shown, index 0 is listed as unchanged and index 1 as added.
    EXPECT_EQ(spokenRows(*view), QStringList({"[0] unchanged: 1", "[1] added: 2"}));
}

TEST(JSONDiffView, LargeArraysAreComparedByPositionWithANote)
{
    // Arrays with nothing in common, so that no shared start or end shrinks the table.
    const auto array = [](int n, int offset) {
        QStringList items;
        // A holds 2i and B holds 2i+1, so no element of A equals any element of B.
        for (int i = 0; i < n; ++i)
            items << QString::number(2 * i + offset);
        return "[" + items.join(",") + "]";
    };
    auto view = showScreen<JSONDiffView>("JSON Diff");
    view->editor(Panel::a)->setText(array(3000, 0));
    view->editor(Panel::b)->setText(array(3000, 1));
    EXPECT_EQ(view->listNote(), "");  // 3000 × 3000 cells are within the budget
    EXPECT_EQ(view->summary()->text(), "3000 added, 3000 removed");

    view->editor(Panel::a)->setText(array(5000, 0));
    view->editor(Panel::b)->setText(array(5000, 1));
    // At 5000 × 5000, 25 million cells go past the budget that 9 million stayed within, so
    // elements are paired by index and each pair counts as one change.
    EXPECT_EQ(view->listNote(), "Large arrays were compared by position.");
    EXPECT_EQ(view->summary()->text(), "5000 changed");
    EXPECT_EQ(spokenRows(*view).first(), "[0] changed from 0 to 1");
}

}  // namespace

namespace {

TEST(JSONDiffView, ResultsFollowATheme)
{
    const QPalette original = QApplication::palette();
    auto view = showScreen<JSONDiffView>("JSON Diff");
    paste(view->editor(Panel::a), R"({"a": 1})");
    paste(view->editor(Panel::b), R"({"a": 2})");
    for (bool dark : {true, false}) {
        // As the program switches: the application palette, then the window back to it.
        QApplication::setPalette(Palette::forTheme(dark).toQPalette());
        view->setPalette(QPalette());
        testing_support::drainEvents(20);
        EXPECT_EQ(view->list()->palette().color(QPalette::Base), Palette::forTheme(dark).control) << dark;
    }
    // Restores the palette so that later tests in the same process start from the original one.
    QApplication::setPalette(original);
}

}  // namespace

namespace {

TEST(DiffListView, ALongValueShowsItsFirstThreeLinesTheLastEndingInAnEllipsis)
{
    // 400 four-digit numbers with their commas, 2003 characters in all, so that the value cannot
    // fit in three lines.
    QString value = "[";
    for (int i = 0; i < 400; ++i)
        value += QString::number(1000 + i) + ",";
    value += "0]";
    DiffListView list;
    list.resize(420, 200);
    list.setRows(nullptr, {{JSONDiff::DiffRow::Style::added, "+", "k", value, 0, nullptr}});
    present(list);
    const QRect row = list.visualRect(list.model()->index(0, 0));
    const int lineSpacing = QFontMetrics(Style::monospaceFont(11)).lineSpacing();
    // The row must leave room for three lines at the line spacing of Style::monospaceFont(11).
    ASSERT_GE(row.height(), 3 * lineSpacing);

    // Each of the three lines has ink in the value's column, the first two too.
    const QImage image = list.viewport()->grab().toImage();
    const QColor background = image.pixelColor(row.center().x(), row.top() + 1);
    for (int line = 0; line < 3; ++line) {
        int ink = 0;
        // Each line's band starts 3 pixels below the row's top. A pixel counts as ink when its red
        // and green differ from the background by more than 60 together. The band is scanned from
        // 120 pixels past the row's left edge to 20 pixels before its right edge, which is the
        // value's column.
        const int top = row.top() + 3 + line * lineSpacing;
        for (int y = top; y < top + lineSpacing; ++y)
            for (int x = row.left() + 120; x < row.right() - 20; ++x) {
                const QColor c = image.pixelColor(x, y);
                ink += std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) > 60;
            }
        EXPECT_GT(ink, 20) << "line " << line;
    }

    // At 300 pixels and at most three lines, the first two lines are plain slices from the value's
    // start and the third ends in the ellipsis; a value that fits stays as one unchanged line.
    const QStringList lines = elidedLines(value, Style::monospaceFont(11), 300, 3);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(value.startsWith(lines[0] + lines[1]));
    EXPECT_TRUE(lines[2].endsWith(u'…'));
    EXPECT_EQ(elidedLines("[1,2]", Style::monospaceFont(11), 300, 3), QStringList{"[1,2]"});
}

}  // namespace
