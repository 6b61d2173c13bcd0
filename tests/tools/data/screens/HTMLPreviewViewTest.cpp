#include "support/ScreenTesting.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/TextView.h"
#include "toolkit/ToneLabel.h"
#include "tools/data/screens/DataPreviewWebBackend.h"
#include "tools/data/screens/DataPreviewWebLoader.h"
#include "tools/data/screens/HTMLPreviewView.h"
#include "tools/data/screens/WebPreview.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QProcess>

#include <unistd.h>

namespace {

bool mapsWebEngine()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngine");
}

bool inWebEngineChild() { return qEnvironmentVariableIsSet("FARROWBY_WEBENGINE_CHECKS"); }

bool rootWithTheSandboxOn() { return !inWebEngineChild() && geteuid() == 0 && !DataPreviewWebLoader::sandboxCanStart(); }

const QString rootMessage = QStringLiteral("The HTML preview is not available while Farrowby runs as root: the web "
                                           "engine's sandbox cannot start as root.");

// The engine's sandbox refuses to run as root, which is how the tests run in CI; the program itself
// never turns it off, and as root says the preview is unavailable instead.
TEST(HTMLPreviewView, ForRootWithTheSandboxOnThePreviewSaysItIsUnavailableInsteadOfEndingTheProgram)
{
    if (!rootWithTheSandboxOn())
        GTEST_SKIP() << "needs root with the engine's sandbox left on";
    HTMLPreviewView view(toolContext(QStringLiteral("HTML Preview"), [] {}));
    present(view);
    QStringList texts;
    for (QLabel* label : view.findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(rootMessage)) << texts.join(u'|').toStdString();
    EXPECT_FALSE(mapsWebEngine());
}

// At the window's usual size the message wraps inside the pane's side margins (those of the pane's
// title), so no line touches the pane's edges or runs under the window's frame.
TEST(HTMLPreviewView, TheRootMessageWrapsInsideThePanesMargins)
{
    if (!rootWithTheSandboxOn())
        GTEST_SKIP() << "needs root with the engine's sandbox left on";
    HTMLPreviewView view(toolContext(QStringLiteral("HTML Preview"), [] {}));
    present(view);
    ASSERT_EQ(view.size(), QSize(780, 520));
    QLabel* message = nullptr;
    for (QLabel* label : view.preview()->findChildren<QLabel*>())
        if (label->text() == rootMessage)
            message = label;
    ASSERT_NE(message, nullptr);
    // Where the lines are drawn, in the pane's coordinates.
    const QRect drawn = QFontMetrics(message->font())
                            .boundingRect(message->contentsRect(), int(message->alignment()) | Qt::TextWordWrap,
                                          message->text())
                            .translated(message->mapTo(view.preview(), QPoint(0, 0)));
    const int margin = 12;
    EXPECT_GE(drawn.left(), margin) << drawn.left();
    EXPECT_LE(drawn.left() + drawn.width(), view.preview()->width() - margin) << drawn.left() + drawn.width();
    EXPECT_GE(drawn.top(), 0);
    EXPECT_LE(drawn.top() + drawn.height(), view.preview()->height());
}

// Checks with the web engine. Each runs in a child process of this program: the engine's own code
// (Chromium, built without the sanitizers) trips AddressSanitizer's sized-delete check and keeps
// allocations for the life of the process, so the child runs with those two reports off; everything of
// ours stays checked there too. As root the child turns the engine's sandbox off for itself (the
// engine refuses to start its sandbox for root), so the checks run as CI runs them; the page's
// confinement they check is the preview's own (no script, no request, no navigation), not the sandbox's.
class HTMLPreviewViewTest : public ::testing::Test {
protected:
    // In the test process: runs the current test in a child and judges it by the child's result, and
    // the caller returns at once. In the child: false, and the caller goes on with the checks.
    static bool checkedInChildProcess()
    {
        if (inWebEngineChild())
            return false;
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        const QString name = QString::fromUtf8(info->test_suite_name()) + u'.' + QString::fromUtf8(info->name());
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("FARROWBY_WEBENGINE_CHECKS"), QStringLiteral("1"));
        // The child runs this one test whichever shard of the program the parent is.
        environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        if (geteuid() == 0)
            environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           QStringLiteral("new_delete_type_mismatch=0:detect_leaks=0:halt_on_error=1"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + name});
        EXPECT_TRUE(child.waitForFinished(240000));
        const QString output = QString::fromUtf8(child.readAll());
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        // Ran and passed, not skipped.
        EXPECT_TRUE(output.contains(QStringLiteral("[       OK ] ") + name)) << output.toStdString();
        EXPECT_FALSE(output.contains(QStringLiteral("[  SKIPPED ]"))) << output.toStdString();
        return true;
    }

    static DataPreviewWebBackend* backendOf(HTMLPreviewView& view)
    {
        DataPreviewWebBackend* backend = view.preview()->backend();
        EXPECT_NE(backend, nullptr) << "the web preview module did not load";
        return backend;
    }
    static bool waitForLoads(DataPreviewWebBackend* backend, int loads)
    {
        return testing_support::waitUntil([&] { return backend->finishedLoads() >= loads; });
    }
    static QString textOf(HTMLPreviewView& view)
    {
        QString text;
        bool done = false;
        backendOf(view)->readText(&view, [&](const QString& read) {
            text = read;
            done = true;
        });
        testing_support::waitUntil([&] { return done; });
        return text;
    }
};

TEST_F(HTMLPreviewViewTest, SampleRendersAtOnceAndTypingReloadsOnceAfterThePause)
{
    if (checkedInChildProcess())
        return;
    // The web engine is mapped only once the tool opens.
    if (!DataPreviewWebLoader::isLoaded())
        EXPECT_FALSE(mapsWebEngine());
    auto view = showScreen<HTMLPreviewView>(QStringLiteral("HTML Preview"));
    EXPECT_TRUE(mapsWebEngine());
    EXPECT_EQ(view->lineCounter()->accessibleName(), "Lines: 13");
    EXPECT_EQ(view->preview()->loadCount(), 1);  // no wait for the first document
    DataPreviewWebBackend* backend = backendOf(*view);
    ASSERT_NE(backend, nullptr);
    ASSERT_TRUE(waitForLoads(backend, 1));
    EXPECT_TRUE(textOf(*view).contains("Hello, Farrowby!"));

    view->inputPanel()->setText(QString());
    type(view->inputPanel()->editor(), "<p>burst</p>\n");
    EXPECT_EQ(view->lineCounter()->accessibleName(), "Lines: 2");
    EXPECT_EQ(view->preview()->loadCount(), 1);
    // After the pause, one reload for the whole burst.
    EXPECT_TRUE(testing_support::waitUntil([&] { return view->preview()->loadCount() > 1; }));
    testing_support::drainEvents(HTMLPreviewView::debounceMs);
    EXPECT_EQ(view->preview()->loadCount(), 2);
    ASSERT_TRUE(waitForLoads(backend, 2));
    EXPECT_EQ(textOf(*view).trimmed(), "burst");
}

TEST_F(HTMLPreviewViewTest, UntrustedPageReachesNothingAndGoesNowhere)
{
    if (checkedInChildProcess())
        return;
    auto view = showScreen<HTMLPreviewView>(QStringLiteral("HTML Preview"));
    DataPreviewWebBackend* backend = backendOf(*view);
    ASSERT_NE(backend, nullptr);
    ASSERT_TRUE(waitForLoads(backend, 1));

    view->inputPanel()->setText(QStringLiteral(
        "<html><head><title>still</title>"
        "<link rel=stylesheet href=\"https://example.org/a.css\">"
        "<meta http-equiv=refresh content=\"0; url=https://example.org/away\"></head>"
        "<body><img src=\"https://example.org/a.png\"><img src=\"file:///etc/hostname\"><img src=\"b.png\">"
        "<script>document.title = 'script ran';</script><a href=\"https://example.org/\">link</a></body></html>"));
    ASSERT_TRUE(waitForLoads(backend, 2));
    EXPECT_TRUE(testing_support::waitUntil([&] { return backend->blockedRequests() >= 3; }))
        << backend->blockedRequests();
    EXPECT_TRUE(testing_support::waitUntil([&] { return backend->refusedNavigations() >= 1; }));
    QTest::qWait(200);
    EXPECT_EQ(backend->title(), "still");
    EXPECT_EQ(backend->currentUrl().scheme(), "farrowby-preview");

    // A link that fills the page, clicked, leaves the preview where it is.
    view->inputPanel()->setText(QStringLiteral(
        "<style>a{position:fixed;inset:0;display:block}</style><a href=\"https://example.org/\">everywhere</a>"));
    ASSERT_TRUE(waitForLoads(backend, 3));
    const int refused = backend->refusedNavigations();
    // The engine may swap the widget it draws into at any time, so each event goes to the current one.
    auto surface = [&] {
        QWidget* view = backend->view();
        return view->focusProxy() ? view->focusProxy() : view;
    };
    // The click only lands on the link once the page has drawn its first frame, which takes a while on a
    // busy machine and says so nowhere; clicking again until one is refused keeps the check independent of
    // that timing. Only a hang runs out of attempts.
    bool clickRefused = false;
    QElapsedTimer attempts;
    attempts.start();
    while (!clickRefused && !attempts.hasExpired(testing_support::hangMs)) {
        QTest::qWait(500);
        const QPoint middle = surface()->rect().center();
        QTest::mouseMove(surface(), middle);
        QTest::qWait(100);
        QTest::mousePress(surface(), Qt::LeftButton, {}, middle);
        QTest::qWait(100);
        QTest::mouseRelease(surface(), Qt::LeftButton, {}, middle);
        // A refusal that takes longer than this still counts at the next attempt.
        clickRefused = testing_support::waitUntil([&] { return backend->refusedNavigations() > refused; }, 3000);
    }
    EXPECT_TRUE(clickRefused);
    QTest::qWait(200);
    EXPECT_EQ(backend->currentUrl().scheme(), "farrowby-preview");
}

TEST_F(HTMLPreviewViewTest, OpenInBrowserWritesIntoAPrivateFolderAndCopyAndClearFollowTheCode)
{
    if (checkedInChildProcess())
        return;
    MemoryClipboard clipboard;
    auto view = showScreen<HTMLPreviewView>(QStringLiteral("HTML Preview"));
    QString opened;
    view->setBrowserOpener([&](const QString& path) { opened = path; });

    // Code reads in columns.
    const QFontInfo editorFont(view->inputPanel()->editor()->font());
    EXPECT_TRUE(editorFont.fixedPitch()) << editorFont.family().toStdString();
    EXPECT_EQ(editorFont.pixelSize(), 13);

    view->inputPanel()->setText(QStringLiteral("<p>caf\u00E9 \U0001F600</p>"));
    view->openButton()->click();
    ASSERT_FALSE(opened.isEmpty());
    QFile file(opened);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), QStringLiteral("<p>caf\u00E9 \U0001F600</p>"));
    const QFileInfo folder(QFileInfo(opened).absolutePath());
    EXPECT_EQ(folder.permissions() & 0x7777, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                                                 QFile::WriteUser | QFile::ExeUser);

    view->copyButton()->click();
    EXPECT_EQ(clipboard.board.string(), QStringLiteral("<p>caf\u00E9 \U0001F600</p>"));
    EXPECT_EQ(view->copyButton()->accessibleName(), "Copied");

    view->clearButton()->click();
    EXPECT_EQ(view->inputPanel()->text(), "");
    EXPECT_EQ(view->lineCounter()->accessibleName(), "Lines: 1");
    for (PlainTextButton* button : {view->openButton(), view->copyButton(), view->clearButton()})
        EXPECT_FALSE(button->isEnabled());
}

}  // namespace
