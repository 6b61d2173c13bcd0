/*
 * Tests how LineToolScreen schedules its work. A small text is worked out on the GUI thread as
 * each edit happens. Text at DeferredComputation::workerThreshold goes to a worker; meanwhile the
 * last result stays dimmed with Copy disabled, and only the newest edit's result is shown once it
 * returns through the event loop. A Clear during that wait keeps the empty result. A parameterised
 * suite then opens each line tool by its catalog name through textRoutes and checks its
 * placeholder, headers, paste, copy and Clear.
 */
#include "toolkit/LineToolScreen.h"

#include "support/ScreenTesting.h"
#include "tools/text/screens/TextRoutes.h"
#include "support/TestSupport.h"
#include "tools/text/screens/SortLinesView.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QThread>

#include <atomic>

namespace {

// A screen whose result is the length of the text, noting where each computation ran.
class ProbeScreen : public LineToolScreen {
public:
    // Computing once here shows the empty text's result, "0", which stays on the output until a
    // newer result replaces it.
    ProbeScreen() : LineToolScreen(toolContext(QStringLiteral("Probe")), QStringLiteral("Type")) { recompute(); }

    // Atomic because the job may bump these on a worker thread while the test reads them on the
    // GUI thread.
    std::atomic<int> offThread{0};
    std::atomic<int> onThread{0};

protected:
    Job job() const override
    {
        // job() is const but the closure must bump the counters, so it captures a non-const
        // pointer to this screen.
        auto* self = const_cast<ProbeScreen*>(this);
        return [self](const QString& text) {
            (QThread::currentThread() == qApp->thread() ? self->onThread : self->offThread)++;
            // The output is the text's length, so "abc" shows "3"; the header never changes.
            return Result{QString::number(text.size()), QStringLiteral("header")};
        };
    }
};

TEST(LineToolScreen, SmallTextIsWorkedOutOncePerEditRightAway)
{
    ProbeScreen screen;
    QSignalSpy shown(&screen, &LineToolScreen::resultShown);
    QTest::keyClicks(screen.inputPanel()->editor(), "abc");
    // Three key clicks are three edits, and each one is shown synchronously.
    EXPECT_EQ(shown.size(), 3);
    EXPECT_EQ(screen.outputPanel()->output(), "3");
    EXPECT_EQ(screen.offThread, 0);
    EXPECT_FALSE(screen.isBusy());
}

TEST(LineToolScreen, LargeTextGoesToAWorkerAndTheNewestEditWins)
{
    ProbeScreen screen;
    QSignalSpy shown(&screen, &LineToolScreen::resultShown);
    // A text exactly at the threshold already counts as large: none of the three edits below is
    // shown before the event loop runs.
    const QString large(DeferredComputation::workerThreshold, u'x');
    screen.setText(large);
    screen.setText(large + u'y');
    screen.setText(large + QStringLiteral("yz"));
    EXPECT_EQ(shown.size(), 0);  // results come back through the event loop
    EXPECT_EQ(screen.outputPanel()->output(), "0");
    // Meanwhile the old result is held: dimmed, and "Copy All" cannot hand it out.
    EXPECT_FALSE(screen.outputPanel()->isEnabled());
    EXPECT_FALSE(screen.outputPanel()->copyButton()->isEnabled());
    // Waits until no computation is pending and at least one result has been shown.
    ASSERT_TRUE(testing_support::waitUntil([&] { return !screen.isBusy() && shown.size() > 0; }));
    // Extra event rounds let any stale result that is still queued arrive, so the single showing
    // counted below means the stale results were dropped, not just delayed.
    testing_support::drainEvents(20);
    // The newest text was the large one plus "yz", so its length is the threshold plus 2.
    EXPECT_EQ(screen.outputPanel()->output(), QString::number(large.size() + 2));
    EXPECT_TRUE(screen.outputPanel()->copyButton()->isEnabled());
    EXPECT_EQ(shown.size(), 1);  // the older texts' results never show
    EXPECT_GE(screen.offThread, 1);
}

TEST(LineToolScreen, ClearingDuringAWorkerKeepsTheEmptyResult)
{
    auto view = showScreen<SortLinesView>();
    QString lines;
    for (int i = 0; lines.size() < DeferredComputation::workerThreshold; ++i)
        lines += QStringLiteral("line %1\n").arg(i);
    view->setText(lines);
    ASSERT_TRUE(view->isBusy());
    view->clearButton()->click();
    // Clear shows the empty result at once, without waiting for the worker.
    EXPECT_EQ(view->outputPanel()->output(), "");
    ASSERT_TRUE(testing_support::waitUntil([&] { return !view->isBusy(); }));
    testing_support::drainEvents(20);
    // The worker's result for the cleared text never replaces the empty output.
    EXPECT_EQ(view->outputPanel()->output(), "");
    EXPECT_EQ(headerOf(view->outputPanel()), "Sorted output");

    // And a large text's result does arrive when nothing newer came.
    view->setText(lines);
    ASSERT_TRUE(testing_support::waitUntil([&] { return !view->outputPanel()->output().isEmpty(); }));
    EXPECT_TRUE(view->outputPanel()->output().startsWith("\nline 0\nline 1\nline 10\n"));
}

}  // namespace

#include "toolkit/ToolHeader.h"
#include "tools/text/screens/CommaColumnView.h"
#include "tools/text/screens/LineNumbersView.h"
#include "tools/text/screens/RemoveDuplicateLinesView.h"
#include "tools/text/screens/TrimWhitespaceView.h"
#include "toolkit/TextView.h"

#include <QLabel>

namespace {

// Every screen of this kind, used the way a user would: it opens with the caret in the editor, turns a
// paste into its result, copies it, and "Clear" empties it and puts the caret back.
struct ScreenCase {
    // Suffix of the instantiated test's name.
    const char* label;
    std::function<std::unique_ptr<LineToolScreen>(const QString& name)> open;
    // Both the catalog name used to open the screen and the header title the test expects.
    QString title;
    QString placeholder;
    // Output header before any input and again after Clear.
    QString emptyHeader;
    QString input;
    QString output;
    QString header;
};

// Opens the screen the way the browser does: by the tool's catalog name, through the area's routes.
template <typename View>
std::function<std::unique_ptr<LineToolScreen>(const QString&)> opener()
{
    // Builds the screen from the route whose name matches; the result stays null when no route
    // matches or the route builds some other type, and the test's ASSERT_NE then reports it.
    return [](const QString& name) {
        std::unique_ptr<LineToolScreen> screen;
        for (const ToolRoute& route : textRoutes()) {
            if (route.name == name)
                screen.reset(dynamic_cast<View*>(route.make(toolContext(name))));
        }
        if (screen)
            present(*screen);
        return screen;
    };
}

class LineToolScreens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(LineToolScreens, PasteCopyAndClear)
{
    const ScreenCase& c = GetParam();
    MemoryClipboard clipboard;
    const std::unique_ptr<LineToolScreen> screen = c.open(c.title);
    ASSERT_NE(screen, nullptr);
    TextView* editor = screen->inputPanel()->editor();
    EXPECT_EQ(screen->header()->titleLabel()->text(), c.title);
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(editor->placeholderText(), c.placeholder);
    EXPECT_EQ(headerOf(screen->outputPanel()), c.emptyHeader);
    EXPECT_EQ(screen->outputPanel()->output(), "");
    EXPECT_FALSE(screen->clearButton()->isEnabled());
    EXPECT_EQ(screen->clearButton()->accessibleName(), "Clear");

    paste(screen->inputPanel(), c.input);
    EXPECT_EQ(screen->outputPanel()->output(), c.output);
    EXPECT_EQ(headerOf(screen->outputPanel()), c.header);
    EXPECT_TRUE(screen->clearButton()->isEnabled());
    screen->outputPanel()->copyButton()->click();
    EXPECT_EQ(clipboard.board.string(), c.output);

    // Taking focus away first lets the later focus check show that Clear itself put the caret
    // back.
    editor->clearFocus();
    screen->clearButton()->click();
    EXPECT_EQ(editor->text(), "");
    EXPECT_EQ(screen->outputPanel()->output(), "");
    EXPECT_EQ(headerOf(screen->outputPanel()), c.emptyHeader);
    EXPECT_FALSE(screen->clearButton()->isEnabled());
    EXPECT_TRUE(editor->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LineToolScreens,
    ::testing::Values(
        ScreenCase{"RemoveDuplicates", opener<RemoveDuplicateLinesView>(), "Remove Duplicates",
                   "Paste text with duplicate lines…", "No duplicates found", "b\na\nb\na\nc", "b\na\nc",
                   "2 duplicates removed"},
        ScreenCase{"LineNumbers", opener<LineNumbersView>(), "Line Numbers", "Paste text to number…",
                   "Numbered output", "a\n", "1  a\n2  ", "2 lines"},
        ScreenCase{"SortLines", opener<SortLinesView>(), "Sort Lines", "Paste lines to sort…", "Sorted output",
                   "pear\nApple\nbanana\n", "\nApple\nbanana\npear", "4 lines"},
        ScreenCase{"TrimWhitespace", opener<TrimWhitespaceView>(), "Trim Whitespace", "Paste text to trim…",
                   "Trimmed output", "  a\n\n b \n", "a\nb", QString::fromUtf8("2 trimmed \xc2\xb7 2 blank removed")},
        ScreenCase{"CommaColumn", opener<CommaColumnView>(), QString::fromUtf8("Comma \xe2\x86\x94 Column"),
                   "Paste comma-separated values…", QString::fromUtf8("CSV \xe2\x86\x92 Column"), "a, \"b, c\", d",
                   "a\nb, c\nd", "3 items"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
