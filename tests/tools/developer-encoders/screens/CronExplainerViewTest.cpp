#include "tools/developer-encoders/screens/CronExplainerView.h"

#include "common/WorkPool.h"
#include "platform/core/Clock.h"
#include "support/ScreenTesting.h"
#include "tools/developer-encoders/engine/EncodersTestSupport.h"
#include "toolkit/InlineCopyButton.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ToolHeader.h"
#include "toolkit/ToolServices.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QThreadPool>

namespace {

QDateTime utc(const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toUTC(); }

class CronExplainerViewTest : public TextToolScreenTest {
protected:
    // Friday 23 October 2026, 12:17 in Berlin; clocks go back in the night to Sunday.
    FixedClock clock{utc("2026-10-23T10:17:59Z"), "Europe/Berlin"};
    ToolServices services{ToolServices::Parts{.clock = &clock}};
    bool wentBack = false;

    std::unique_ptr<CronExplainerView> open()
    {
        auto view = std::make_unique<CronExplainerView>(toolContext(QStringLiteral("Cron Explainer"), [this] { wentBack = true; }, &services));
        present(*view);
        return view;
    }

    static QStringList shownRuns(const CronExplainerView& view)
    {
        EXPECT_TRUE(testing_support::waitUntil([&] { return !view.isComputingRuns(); }));
        QStringList rows;
        if (!view.runList()->isVisible())
            return rows;
        for (int i = 0; i < CronExplainerView::runCount; ++i)
            if (view.runRow(i)->isVisible())
                rows << view.runRow(i)->dateLabel()->accessibleName();
        return rows;
    }
};

// Holds every thread of the global pool until released, so work started meanwhile waits its turn.
class BusyPool {
public:
    BusyPool()
    {
        QThreadPool* pool = &common::workPool();
        for (int i = 0; i < pool->maxThreadCount(); ++i)
            pool->start([this] {
                m_started.release();
                m_release.acquire();
            });
        m_started.acquire(pool->maxThreadCount());
    }
    ~BusyPool() { release(); }
    void release()
    {
        m_release.release(common::workPool().maxThreadCount() - m_released);
        m_released = common::workPool().maxThreadCount();
        common::workPool().waitForDone();
    }

private:
    QSemaphore m_started;
    QSemaphore m_release;
    int m_released = 0;
};

}  // namespace

TEST_F(CronExplainerViewTest, ExplainsThePresetsAndListsTheirNextRuns)
{
    auto view = open();
    EXPECT_EQ(view->expressionField()->text(), QStringLiteral("0 */6 * * *"));
    EXPECT_TRUE(view->presetChip(5)->isChecked());
    EXPECT_EQ(view->explanationLabel()->accessibleName(),
              QStringLiteral("Explanation: Runs at the start of the hour, every 6 hours, every day, every month, every day of the week."));
    EXPECT_EQ(shownRuns(*view), (QStringList{QStringLiteral("Run 1: Fri Oct 23, 2026 at 6:00 PM"),
                                             QStringLiteral("Run 2: Sat Oct 24, 2026 at 12:00 AM"),
                                             QStringLiteral("Run 3: Sat Oct 24, 2026 at 6:00 AM"),
                                             QStringLiteral("Run 4: Sat Oct 24, 2026 at 12:00 PM"),
                                             QStringLiteral("Run 5: Sat Oct 24, 2026 at 6:00 PM")}));
    EXPECT_TRUE(view->localTimeLabel()->isVisible());
    view->runRow(1)->copyButton()->click();
    EXPECT_EQ(pasteboard.string(), QStringLiteral("Sat Oct 24, 2026 at 12:00 AM"));

    view->presetChip(6)->click();
    EXPECT_EQ(view->expressionField()->text(), QStringLiteral("0 9 * * 1-5"));
    EXPECT_TRUE(view->presetChip(6)->isChecked());
    EXPECT_FALSE(view->presetChip(5)->isChecked());
    EXPECT_EQ(shownRuns(*view).first(), QStringLiteral("Run 1: Mon Oct 26, 2026 at 9:00 AM"));
    // Clicking the chosen preset again keeps it chosen.
    view->presetChip(6)->click();
    EXPECT_TRUE(view->presetChip(6)->isChecked());
    // The comparison is exact: a trailing space chooses no preset but runs the same.
    view->expressionField()->setText(QStringLiteral("0 9 * * 1-5 "));
    EXPECT_FALSE(view->presetChip(6)->isChecked());
    EXPECT_EQ(shownRuns(*view).first(), QStringLiteral("Run 1: Mon Oct 26, 2026 at 9:00 AM"));

    view->header()->backButton()->click();
    EXPECT_TRUE(wentBack);
}

TEST_F(CronExplainerViewTest, TypedExpressionsAndWhatTheirRunsShow)
{
    auto view = open();
    QLineEdit* field = view->expressionField();

    // Too few fields: the warning and both placeholders, and no zone note.
    field->clear();
    type(field, QStringLiteral("0 0"));
    EXPECT_TRUE(view->fieldWarning()->isVisible());
    EXPECT_EQ(view->explanationLabel()->text(), QStringLiteral("Enter a valid 5-field cron expression above."));
    EXPECT_EQ(view->runsMessage()->text(), QStringLiteral("Enter a valid cron expression to see upcoming run times."));
    EXPECT_FALSE(view->localTimeLabel()->isVisible());
    EXPECT_FALSE(view->runList()->isVisible());
    field->clear();
    EXPECT_FALSE(view->fieldWarning()->isVisible());
    EXPECT_TRUE(view->runsMessage()->isVisible());

    // Day of week 7 is Sunday in the list as in the sentence; 2:30 comes twice on the night the
    // clocks go back, and the next 25 October is more than a year away.
    struct Case {
        const char* expression;
        QStringList runs;
    } cases[] = {
        {"0 0 30 2 *", {}},
        {"30 2 25 10 *", {QStringLiteral("Run 1: Sun Oct 25, 2026 at 2:30 AM"), QStringLiteral("Run 2: Sun Oct 25, 2026 at 2:30 AM")}},
        {"0 12 * * 7",
         {QStringLiteral("Run 1: Sun Oct 25, 2026 at 12:00 PM"), QStringLiteral("Run 2: Sun Nov 1, 2026 at 12:00 PM"),
          QStringLiteral("Run 3: Sun Nov 8, 2026 at 12:00 PM"), QStringLiteral("Run 4: Sun Nov 15, 2026 at 12:00 PM"),
          QStringLiteral("Run 5: Sun Nov 22, 2026 at 12:00 PM")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        field->setText(QString::fromLatin1(c.expression));
        EXPECT_EQ(shownRuns(*view), c.runs);
        EXPECT_EQ(view->runsMessage()->isVisible(), c.runs.isEmpty());
        if (c.runs.isEmpty()) {
            EXPECT_EQ(view->runsMessage()->text(), QStringLiteral("No matching times found in the next year."));
        }
    }
    EXPECT_TRUE(view->explanationLabel()->text().endsWith(QStringLiteral("on Sunday.")));
}

TEST_F(CronExplainerViewTest, OnlyTheNewestSearchIsShown)
{
    auto view = open();
    EXPECT_EQ(shownRuns(*view).size(), 5);
    {
        // Both searches wait for a thread, so the older one would finish first if it ran at all.
        BusyPool busy;
        view->expressionField()->setText(QStringLiteral("0 0 30 2 *"));
        view->expressionField()->setText(QStringLiteral("15 10 * * *"));
        EXPECT_TRUE(view->isComputingRuns());
        EXPECT_TRUE(view->computingRow()->isVisible());
        EXPECT_FALSE(view->runList()->isVisible());
    }
    EXPECT_EQ(shownRuns(*view).first(), QStringLiteral("Run 1: Sat Oct 24, 2026 at 10:15 AM"));
}

TEST_F(CronExplainerViewTest, GoingBackDuringASearchLeavesNothingBehind)
{
    auto view = open();
    // Nothing may paint while the pool is held: Qt scales images on it too.
    BusyPool busy;
    view->expressionField()->setText(QStringLiteral("0 0 29 2 *"));
    EXPECT_TRUE(view->isComputingRuns());
    view->header()->backButton()->click();
    EXPECT_TRUE(wentBack);
    // The router drops the screen at once; the search it started runs only afterwards.
    view.reset();
    busy.release();
    testing_support::drainEvents(50);
}
