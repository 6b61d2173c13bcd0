// The PDF tools beside the command-line tools a user would otherwise run: the text of an 870-page
// document next to pdftotext on the same file, and merging ten documents into a written file next to
// `qpdf --empty --pages`. The documents are generated once into $TMPDIR/farrowby-bench/ and reused.
#include "../tests/tools/pdf/engine/PdfFixtures.h"
#include "tools/pdf/engine/PdfBackend.h"
#include "tools/pdf/engine/PdfFiles.h"
#include "tools/pdf/engine/PdfText.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>

namespace {

// Each call makes sure the folder exists before returning its path, so callers can write into it
// straight away.
QString benchFolder()
{
    const QString folder = QDir::temp().filePath(QStringLiteral("farrowby-bench"));
    QDir().mkpath(folder);
    return folder;
}

// Pages of forty lines of ordinary prose each.
QString makeDocument(const QString& name, int pages)
{
    const QString path = QDir(benchFolder()).filePath(name);
    // An existing file of this name is reused as it is, without checking its page count, so
    // changing `pages` for a name that was already generated has no effect until the old file is
    // deleted from the folder.
    if (QFileInfo::exists(path))
        return path;
    QStringList texts;
    for (int page = 1; page <= pages; ++page) {
        QStringList lines;
        for (int line = 1; line <= 40; ++line)
            lines.append(QStringLiteral("Page %1 line %2: the quick brown fox jumps over the lazy dog again and again.")
                             .arg(page)
                             .arg(line));
        texts.append(lines.join(QLatin1Char('\n')));
    }
    // The text PDF gets one entry of `texts` per page, so the document has `pages` pages of forty
    // lines each.
    pdf_fixtures::writeFile(QDir(benchFolder()), name, pdf_fixtures::textPdf(texts));
    return path;
}

const QString& longDocument()
{
    // The function-local static builds the document on the first call only. Both text benchmarks
    // call this before their timed loops, so generating the document is never counted in their
    // figures.
    static const QString path = makeDocument(QStringLiteral("text-870.pdf"), 870);
    return path;
}

const QStringList& tenDocuments()
{
    // Ten documents of forty pages each, 400 pages in all, named merge-1.pdf to merge-10.pdf and
    // built once for both merge benchmarks.
    static const QStringList paths = [] {
        QStringList list;
        for (int i = 1; i <= 10; ++i)
            list.append(makeDocument(QStringLiteral("merge-%1.pdf").arg(i), 40));
        return list;
    }();
    return paths;
}

void BM_PdfToText870Pages(benchmark::State& state)
{
    const QString path = longDocument();
    for (auto _ : state) {
        // Each iteration both reads the text and joins the pages into one string, so the figure
        // covers the whole text, as pdftotext gives it.
        const std::optional<pdf::PageTexts> texts = pdf::Backend::shared().readText(path);
        benchmark::DoNotOptimize(pdf::joinPageTexts(texts->pages));
    }
}
BENCHMARK(BM_PdfToText870Pages)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Pdftotext870Pages(benchmark::State& state)
{
    const QString path = longDocument();
    for (auto _ : state)
        pdf_fixtures::run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
}
// Real time is used because the work happens in a child process, which this process's CPU time
// would not include. The in-process benchmark above uses real time as well, so the two figures can
// be compared.
BENCHMARK(BM_Pdftotext870Pages)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MergeTenPdfs(benchmark::State& state)
{
    const QStringList paths = tenDocuments();
    const QString out = QDir(benchFolder()).filePath(QStringLiteral("merged-ours.pdf"));
    for (auto _ : state) {
        // Merging and writing both fall inside the loop, and each iteration overwrites
        // merged-ours.pdf, so the figure includes writing the file, as qpdf's does.
        pdf::MergeResult merged = pdf::mergeDocuments(pdf::Backend::shared(), paths);
        pdf::writeDocument(*merged.document, out);
    }
}
BENCHMARK(BM_MergeTenPdfs)->Unit(benchmark::kMillisecond);

void BM_QpdfMergeTenPdfs(benchmark::State& state)
{
    // The qpdf command starts from an empty document with --empty, lists the ten inputs after
    // --pages, ends the page list with --, and then names the output file.
    QStringList arguments{QStringLiteral("--empty"), QStringLiteral("--pages")};
    arguments += tenDocuments();
    arguments += {QStringLiteral("--"), QDir(benchFolder()).filePath(QStringLiteral("merged-qpdf.pdf"))};
    for (auto _ : state)
        pdf_fixtures::run(QStringLiteral("qpdf"), arguments);
}
BENCHMARK(BM_QpdfMergeTenPdfs)->Unit(benchmark::kMillisecond);

}  // namespace
