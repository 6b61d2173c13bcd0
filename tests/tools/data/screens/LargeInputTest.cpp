#include "support/ScreenTesting.h"
#include "toolkit/DeferredComputation.h"
#include "toolkit/LineToolScreen.h"
#include "toolkit/SegmentedPicker.h"
#include "tools/data/screens/CSSToolsView.h"
#include "tools/data/screens/CSVJSONView.h"
#include "tools/data/screens/JSMinifierView.h"
#include "tools/data/screens/JSONDiffListView.h"
#include "tools/data/screens/JSONDiffView.h"
#include "tools/data/screens/JSONFormatterView.h"
#include "tools/data/screens/SQLFormatterView.h"
#include "tools/data/screens/YAMLJSONView.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace {

// Pastes each text into its editor as the user would, one after the other, while the thread pool is
// held: the UI thread goes on with its events, past the pause before the work starts, and no result
// shows, for none is worked out on the UI thread. Then lets the pool go and waits until the screen has
// shown the result of the last. How long the UI thread is busy meanwhile is the benchmark's figure.
template <typename View>
void pasteOffTheUIThread(View& view, const std::vector<std::pair<TextInputPanel*, QString>>& pastes)
{
    for (const auto& [panel, text] : pastes) {
        bool shown = false;
        const QMetaObject::Connection connection = QObject::connect(&view, &View::resultShown, [&] { shown = true; });
        {
            testing_support::PoolHold hold;
            panel->editor()->insertText(text);
            EXPECT_TRUE(testing_support::queuedCallRuns());
            testing_support::drainEvents(2 * DeferredComputation::pauseMs);
            EXPECT_FALSE(shown) << "a result was worked out on the UI thread";
            EXPECT_TRUE(hold.release()) << "the UI thread waited for the pool";
        }
        EXPECT_TRUE(testing_support::waitUntil([&] { return shown && !view.isBusy(); }));
        QObject::disconnect(connection);
    }
}

QString records(int count)
{
    QString json = "[";
    for (int i = 0; i < count; ++i)
        json += QStringLiteral("%1{\"name\":\"user-%2\",\"city\":\"Zürich\",\"tags\":[\"a\",\"b\"],\"score\":%3.5}")
                    .arg(i ? "," : "")
                    .arg(i)
                    .arg(i % 97);
    return json + "]";
}

QString repeated(const QString& piece, qsizetype size)
{
    return piece.repeated(size / piece.size() + 1);
}

TEST(DataScreensWithLargeInput, JSONDiffShowsHundredsOfThousandsOfRowsWithoutHoldingTheUIThread)
{
    // Arrays this long are compared by position: every element differs, two rows each.
    QString a = "[";
    QString b = "[";
    for (int i = 0; i < 300'000; ++i) {
        a += QString::number(i) + ",";
        b += QString::number(i + 1) + ",";
    }
    a += "0]";
    b += "0]";
    auto view = showScreen<JSONDiffView>("JSON Diff");
    pasteOffTheUIThread(*view, {{view->editor(JSONDiffView::Panel::a), a}, {view->editor(JSONDiffView::Panel::b), b}});
    EXPECT_EQ(view->list()->rows().size(), 600'001u);  // and the line for the one unchanged element

    // Showing the unchanged entries too, and clearing, stay off the UI thread as well.
    {
        testing_support::PoolHold hold;
        view->showUnchangedBox()->setChecked(true);
        view->clearButton()->click();
        EXPECT_TRUE(testing_support::queuedCallRuns());
        EXPECT_TRUE(hold.release()) << "the UI thread waited for the pool";
    }
    EXPECT_TRUE(testing_support::waitUntil([&] { return !view->isBusy(); }));
    EXPECT_TRUE(view->list()->rows().empty());
}

TEST(DataScreensWithLargeInput, ConvertersAndCodeScreensShowLargeResultsWithoutHoldingTheUIThread)
{
    const QString json = records(60'000);  // about 5 MB
    {
        auto view = showScreen<JSONFormatterView>("JSON Formatter");
        pasteOffTheUIThread(*view, {{view->input(), json}});
        EXPECT_EQ(view->badgeText(), "Valid JSON");
    }
    {
        auto view = showScreen<YAMLJSONView>("YAML ↔ JSON");
        view->modePicker()->segment(1)->click();
        pasteOffTheUIThread(*view, {{view->input(), json}});
        EXPECT_FALSE(view->isShowingError());
    }
    {
        auto view = showScreen<CSVJSONView>("CSV ↔ JSON");
        pasteOffTheUIThread(*view, {{view->input(), "id,name,city\n" + repeated("7,Ann,\"Zürich, CH\"\n", 4'000'000)}});
        EXPECT_FALSE(view->isShowingError());
    }
    {
        auto view = showScreen<JSMinifierView>("JS Minifier");
        pasteOffTheUIThread(*view, {{view->inputPanel(), repeated("function f(a) {\n  // note\n  return a + 1;\n}\n", 2'000'000)}});
    }
    {
        auto view = showScreen<CSSToolsView>("CSS Tools");
        pasteOffTheUIThread(*view, {{view->inputPanel(), repeated(".a > b:hover {\n  color: #fff;\n}\n", 400'000)}});
    }
    {
        auto view = showScreen<SQLFormatterView>("SQL Formatter");
        pasteOffTheUIThread(*view, {{view->inputPanel(), repeated("select a, b from t where a > 1;\n", 300'000)}});
    }
}

}  // namespace
