// The preview screens of the markup tools: the Markdown Preview parsing and laying out a 1 MB document
// at a fixed width, next to `cmark` (Debian's package) turning the same file into HTML; and the HTML
// Preview's first open, web module load included, until its first document has finished loading.
// Both need a GUI application; the HTML Preview's needs to be the first one made in the process, so
// run it on its own (--benchmark_filter=HtmlPreview).

#include "BenchWords.h"
#include "catalog/Tool.h"
#include "tools/ToolRouter.h"
#include "tools/data/screens/DataPreviewWebBackend.h"
#include "tools/data/screens/HTMLPreviewView.h"
#include "tools/data/screens/MarkdownBlockList.h"
#include "tools/data/screens/WebPreview.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <unistd.h>

namespace {

constexpr qsizetype kMegabyte = 1024 * 1024;

// Whether this benchmark made the application (with the attribute the web engine needs).
bool madeApplicationHere = false;

QApplication* guiApplication()
{
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return app;
    if (QCoreApplication::instance())
        return nullptr;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The web engine's sandbox does not run for root (as on CI); the program itself never does this.
    if (geteuid() == 0)
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    madeApplicationHere = true;
    return new QApplication(argc, argv);
}

// Every block kind, with emphasis, strong, strikethrough, code spans and links in the text; lines
// stay apart (blank lines between paragraphs), so both readers see the same blocks.
QString markdownDocument()
{
    XorShift next(0x853C49E6748FEA9Bull);
    QString text;
    while (text.size() < kMegabyte) {
        switch (next() % 10) {
        case 0: text += "# " + words(next, 3) + "\n\n"; break;
        case 1: text += "## " + words(next, 4) + " *" + words(next, 1) + "*\n\n"; break;
        case 2:
            text += words(next, 8) + " **" + words(next, 2) + "** and _" + words(next, 1) + "_ with `code()` and [a link](https://example.com/" +
                    words(next, 1) + ") ~~old~~ " + words(next, 12) + ".\n\n";
            break;
        case 3: text += "- " + words(next, 5) + " *em*\n- " + words(next, 4) + "\n\n"; break;
        case 4: text += "1. " + words(next, 5) + "\n2. " + words(next, 3) + "\n\n"; break;
        case 5: text += "- [x] " + words(next, 3) + "\n- [ ] " + words(next, 3) + "\n\n"; break;
        case 6: text += "> " + words(next, 9) + " **quoted**\n\n"; break;
        case 7: text += "```js\nconst x = 1;\nreturn *x*;\n```\n\n"; break;
        case 8: text += "| a | b | c |\n|---|:-:|--:|\n| " + words(next, 1) + " | 2 | 3 |\n| x | `y` | z |\n\n"; break;
        default: text += "---\n\n";
        }
    }
    return text;
}

// The 1 MB document parsed and formatted into a preview 760 points wide, then `show` run on it, per
// iteration.
template <typename Show>
void previewMarkdown(benchmark::State& state, Show show)
{
    if (!guiApplication()) {
        state.SkipWithError("needs a GUI application");
        return;
    }
    const QString text = markdownDocument();
    MarkdownBlockList list;
    list.resize(760 + 2 * MarkdownBlockList::padding, 600);
    for (auto _ : state) {
        list.setDocument(MarkdownBlockList::prepare(text));
        show(list);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * text.toUtf8().size());
}

// Every block laid out: the work of showing the whole document.
void BM_MarkdownPreviewParseAndLayOut1MB(benchmark::State& state)
{
    previewMarkdown(state, [](MarkdownBlockList& list) {
        benchmark::DoNotOptimize(list.blockRect(qsizetype(list.items().size()) - 1));
    });
}
BENCHMARK(BM_MarkdownPreviewParseAndLayOut1MB)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the screen does for an edit: parse and format everything, lay out and paint what is in view.
void BM_MarkdownPreviewParseAndFirstPaint1MB(benchmark::State& state)
{
    previewMarkdown(state, [](MarkdownBlockList& list) { benchmark::DoNotOptimize(list.viewport()->grab()); });
}
BENCHMARK(BM_MarkdownPreviewParseAndFirstPaint1MB)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same file through cmark into HTML, process start and file reading included.
void BM_Cmark1MB(benchmark::State& state)
{
    const QString cmark = QStandardPaths::findExecutable(QStringLiteral("cmark"));
    if (cmark.isEmpty()) {
        state.SkipWithError("cmark not found (scripts/bootstrap installs it)");
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input.md"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(markdownDocument().toUtf8()) < 0) {
        state.SkipWithError("cannot write the input");
        return;
    }
    file.close();
    for (auto _ : state) {
        QProcess process;
        process.start(cmark, {path});
        process.waitForFinished(-1);
        const QByteArray output = process.readAllStandardOutput();
        if (process.exitCode() != 0 || output.isEmpty()) {
            state.SkipWithError("cmark failed");
            return;
        }
        benchmark::DoNotOptimize(output);
    }
}
BENCHMARK(BM_Cmark1MB)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening HTML Preview for the first time in the process: the web module loads, the screen is built
// and shown, and the sample document finishes loading. Once per process by nature.
void BM_HtmlPreviewFirstOpen(benchmark::State& state)
{
    QApplication* app = guiApplication();
    if (!app || !madeApplicationHere) {
        state.SkipWithError("run on its own: --benchmark_filter=HtmlPreview");
        return;
    }
    const std::optional<Tool> tool = Tool::named(QStringLiteral("HTML Preview"));
    if (!tool) {
        state.SkipWithError("no HTML Preview in the catalog");
        return;
    }
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<QWidget> screen(ToolRouter::toolView(*tool, [] {}));
        screen->resize(780, 520);
        screen->show();
        auto* view = qobject_cast<HTMLPreviewView*>(screen.get());
        DataPreviewWebBackend* backend = view ? view->preview()->backend() : nullptr;
        if (!backend) {
            state.SkipWithError("the web preview module is not available");
            return;
        }
        while (backend->finishedLoads() < 1 && timer.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (backend->finishedLoads() < 1) {
            state.SkipWithError("the first document did not finish loading within a minute");
            return;
        }
    }
}
BENCHMARK(BM_HtmlPreviewFirstOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
