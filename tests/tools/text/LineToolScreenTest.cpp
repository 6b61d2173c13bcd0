/*
 * Tests how LineToolScreen schedules the computation it runs for each text, using a probe subclass
 * and the sort screen. Text shorter than workerThreshold is computed on the GUI thread as soon as
 * it is edited. Larger text goes to a worker, and its result comes back through the event loop.
 * The tests check that only the newest edit's result is shown, that clearing during a worker keeps
 * the empty output, and that a large text's result still arrives when nothing newer replaces it.
 */
#include "tools/text/LineToolScreen.h"

#include "TextToolTesting.h"
#include "support/TestSupport.h"
#include "tools/text/SortLinesView.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QThread>

#include <atomic>

namespace {

// A screen whose result is the length of the text, noting where each computation ran.
class ProbeScreen : public LineToolScreen {
public:
    // The recompute in the constructor computes the empty text's result, which is the "0" the
    // large-text test still sees while its workers run.
    ProbeScreen() : LineToolScreen(QStringLiteral("Probe"), {}, QStringLiteral("Type")) { recompute(); }

    // These are atomic because a job may increment them on a worker thread while the test thread
    // reads them.
    std::atomic<int> offThread{0};
    std::atomic<int> onThread{0};

protected:
    Job job(const QString& text) const override
    {
        // job is const, but the returned closure must increment the counters, so it holds a
        // non-const pointer and relies on the screen still existing when the job runs.
        auto* self = const_cast<ProbeScreen*>(this);
        // The text is captured by value, so the job works on the text as it was when the job was
        // made, even if the editor changes later.
        return [text, self] {
            (QThread::currentThread() == qApp->thread() ? self->onThread : self->offThread)++;
            return Result{QString::number(text.size()), QStringLiteral("header")};
        };
    }
};

// Three key clicks make three edits below the threshold, and each is computed at once, so
// resultShown has already fired three times when keyClicks returns.
TEST(LineToolScreen, SmallTextIsWorkedOutOncePerEditRightAway)
{
    ProbeScreen screen;
    QSignalSpy shown(&screen, &LineToolScreen::resultShown);
    QTest::keyClicks(screen.inputPanel()->editor(), "abc");
    EXPECT_EQ(shown.size(), 3);
    EXPECT_EQ(screen.outputPanel()->output(), "3");
    EXPECT_EQ(screen.offThread, 0);
    EXPECT_FALSE(screen.isBusy());
}

TEST(LineToolScreen, LargeTextGoesToAWorkerAndTheNewestEditWins)
{
    ProbeScreen screen;
    QSignalSpy shown(&screen, &LineToolScreen::resultShown);
    // A text of exactly workerThreshold characters already takes the worker path, since not even
    // the first setText shows a result synchronously.
    const QString large(LineToolScreen::workerThreshold, u'x');
    screen.setText(large);
    screen.setText(large + u'y');
    screen.setText(large + QStringLiteral("yz"));
    EXPECT_EQ(shown.size(), 0);  // results come back through the event loop
    EXPECT_EQ(screen.outputPanel()->output(), "0");
    ASSERT_TRUE(testing_support::waitUntil([&] { return !screen.isBusy() && shown.size() > 0; }));
    // The extra draining gives an older text's late result time to arrive, so the count of one
    // below shows that result was dropped rather than still pending.
    testing_support::drainEvents(20);
    EXPECT_EQ(screen.outputPanel()->output(), QString::number(large.size() + 2));
    EXPECT_EQ(shown.size(), 1);  // the older texts' results never show
    // At least one job ran off the GUI thread; whether the older texts' jobs ran is not fixed, so
    // the count is not exact.
    EXPECT_GE(screen.offThread, 1);
}

TEST(LineToolScreen, ClearingDuringAWorkerKeepsTheEmptyResult)
{
    auto view = showScreen<SortLinesView>();
    QString lines;
    // Appends "line N\n" until the text reaches the threshold, so the sort runs on a worker.
    for (int i = 0; lines.size() < LineToolScreen::workerThreshold; ++i)
        lines += QStringLiteral("line %1\n").arg(i);
    view->setText(lines);
    ASSERT_TRUE(view->isBusy());
    // Clearing must show the empty result at once, and the sort still running must not overwrite
    // it when it finishes.
    view->clearButton()->click();
    EXPECT_EQ(view->outputPanel()->output(), "");
    ASSERT_TRUE(testing_support::waitUntil([&] { return !view->isBusy(); }, 10000));
    testing_support::drainEvents(20);
    EXPECT_EQ(view->outputPanel()->output(), "");
    EXPECT_EQ(headerOf(view->outputPanel()), "Sorted output");

    // And a large text's result does arrive when nothing newer came.
    view->setText(lines);
    ASSERT_TRUE(testing_support::waitUntil([&] { return !view->outputPanel()->output().isEmpty(); }, 10000));
    EXPECT_TRUE(view->outputPanel()->output().startsWith("\nline 0\nline 1\nline 10\n"));
}

}  // namespace
