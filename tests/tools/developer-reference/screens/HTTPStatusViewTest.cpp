#include "tools/developer-reference/screens/HTTPStatusView.h"

#include "ReferenceScreenTesting.h"
#include "toolkit/SymbolButton.h"
#include "toolkit/ToneLabel.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

using HTTPStatusViewTest = ReferenceScreenTest;

QList<int> codes(const HTTPStatusView& view)
{
    QList<int> shown;
    for (HTTPStatusRow* row : view.rows())
        shown.append(row->code());
    return shown;
}

TEST_F(HTTPStatusViewTest, TypingFiltersAndTheClearButtonRestoresEveryRow)
{
    auto view = open<HTTPStatusView>(u"HTTP Status Codes"_qs);
    EXPECT_EQ(view->rows().size(), 62);
    EXPECT_EQ(view->groupHeaders(), (QStringList{u"1xx Informational: 4 codes"_qs, u"2xx Success: 10 codes"_qs,
                                                 u"3xx Redirection: 8 codes"_qs, u"4xx Client Errors: 29 codes"_qs,
                                                 u"5xx Server Errors: 11 codes"_qs}));
    EXPECT_FALSE(view->clearSearchButton()->isVisible());
    EXPECT_EQ(view->row(404)->accessibleName(), u"404 Not Found"_qs);
    EXPECT_EQ(view->row(404)->accessibleDescription(), u"The server cannot find the requested resource."_qs);

    type(view->searchField(), u"TEAPOT"_qs);
    EXPECT_EQ(codes(*view), QList<int>{418});
    EXPECT_EQ(view->groupHeaders(), QStringList{u"4xx Client Errors: 1 codes"_qs});

    replaceText(view->searchField(), u"xyz"_qs);
    EXPECT_TRUE(view->showsNoResults());
    EXPECT_EQ(view->noResultsLabel()->text(), u"No results for \"xyz\""_qs);
    click(view->clearSearchButton());
    EXPECT_TRUE(view->searchField()->text().isEmpty());
    EXPECT_FALSE(view->showsNoResults());
    EXPECT_EQ(view->rows().size(), 62);
}

TEST_F(HTTPStatusViewTest, ClickingARowCopiesItsCodeAndEachCopySchedulesItsOwnReset)
{
    auto view = open<HTTPStatusView>(u"HTTP Status Codes"_qs);
    click(view->row(404));
    EXPECT_EQ(pasteboard.string(), u"404"_qs);
    EXPECT_TRUE(view->row(404)->showsCopied());
    EXPECT_FALSE(view->row(403)->showsCopied());

    // A second copy 1 s later is cleared early by the first copy's reset.
    testing_support::drainEvents(1000);
    view->row(200)->setFocus();
    QTest::keyClick(view->row(200), Qt::Key_Space);
    EXPECT_EQ(pasteboard.string(), u"200"_qs);
    EXPECT_TRUE(view->row(200)->showsCopied());
    EXPECT_FALSE(view->row(404)->showsCopied());
    EXPECT_TRUE(testing_support::waitUntil([&] { return !view->copiedCode(); }));
    EXPECT_FALSE(view->row(200)->showsCopied());
}

TEST_F(HTTPStatusViewTest, RowsAddedAfterTheFirstPaintKeepTheCatalogueOrderOnScreen)
{
    // Only a screenful is built before the screen is first painted; the rest must land after it, in order.
    auto view = open<HTTPStatusView>(u"HTTP Status Codes"_qs);
    QList<int> expected;
    for (const StatusGroup& group : statusGroups(QString()))
        for (const HTTPStatus& status : group.statuses)
            expected.append(status.id);
    ASSERT_EQ(codes(*view), expected);
    const QList<HTTPStatusRow*> rows = view->rows();
    for (qsizetype i = 1; i < rows.size(); ++i)
        EXPECT_LT(rows[i - 1]->y(), rows[i]->y()) << rows[i]->code();
}

TEST_F(HTTPStatusViewTest, ThePinnedHeaderNamesTheSectionAtTheTop)
{
    // Opened as the browser opens it: drawn into a picture for the slide before anything else runs.
    HTTPStatusView view(toolContext(u"HTTP Status Codes"_qs, [] {}, &services));
    view.resize(700, 500);
    view.show();
    view.grab();
    // The rows after the first screenful arrive in steps; while the list stays at its top, no step may
    // pin a header (one just added is not placed yet and sits at the top).
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 300) {
        QCoreApplication::processEvents();
        ASSERT_EQ(view.pinnedHeader(), nullptr) << view.pinnedHeader()->accessibleName().toStdString();
    }
    // However slow the steps were, the whole list is there and laid out before scrolling to its end.
    ASSERT_EQ(view.rows().size(), 62);
    ASSERT_TRUE(testing_support::waitUntil([&] { return view.rows().last()->isVisible() && view.rows().last()->y() > 0; }));
    QTest::qWait(20);
    QScrollBar* bar = view.listScroll()->verticalScrollBar();
    bar->setValue(bar->maximum());
    ASSERT_NE(view.pinnedHeader(), nullptr);
    EXPECT_TRUE(view.pinnedHeader()->accessibleName().startsWith(u"5xx"_qs)) << view.pinnedHeader()->accessibleName().toStdString();
    bar->setValue(0);
    EXPECT_EQ(view.pinnedHeader(), nullptr);
}

TEST_F(HTTPStatusViewTest, ASearchBeforeTheFirstPaintShowsOnlyItsRows)
{
    HTTPStatusView view(toolContext(u"HTTP Status Codes"_qs, [] {}, &services));
    view.searchField()->setText(u"teapot"_qs);
    present(view);
    EXPECT_EQ(codes(view), QList<int>{418});
    view.searchField()->clear();
    EXPECT_EQ(view.rows().size(), 62);
}

}  // namespace
