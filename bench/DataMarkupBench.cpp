// The markup and code tools' engines on 1 MB inputs: the Markdown parser (blocks and inline), the SQL
// formatter, the CSS minifier and prettifier, and the JS minifier next to `esbuild --minify-whitespace`
// (scripts/bench installs a pinned esbuild under third_party/) on the same file.

#include "BenchWords.h"
#include "tools/data/engine/CssTools.h"
#include "tools/data/engine/JsMinifier.h"
#include "tools/data/engine/MarkdownBlocks.h"
#include "tools/data/engine/MarkdownInline.h"
#include "tools/data/engine/SqlFormatter.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace {

// Each sample loop stops at the first append that reaches this size, so every text ends up a
// little over 1 MB. The size is counted in UTF-16 units from QString::size, not in bytes.
constexpr qsizetype kMegabyte = 1024 * 1024;

// Every block kind, with emphasis, strong, strikethrough, code spans and links inside the text.
QString markdownSample()
{
    // The fixed seed makes the same document on every run, so timings from different runs compare
    // like for like. Each sample function has its own seed.
    XorShift next(0x2545F4914F6CDD1Dull);
    QString text;
    while (text.size() < kMegabyte) {
        // Cases 0 to 10 each add one kind of block, and the default (11) adds a bare newline. So
        // about one piece in twelve ends the paragraph or list before it.
        switch (next() % 12) {
        case 0: text += "# " + words(next, 3) + '\n'; break;
        case 1: text += "## " + words(next, 4) + " *" + words(next, 1) + "*\n"; break;
        case 2: text += "### " + words(next, 2) + '\n'; break;
        case 3:
            text += words(next, 6) + " **" + words(next, 2) + "** and _" + words(next, 1) + "_ with `code()` and [a link](https://example.com/" +
                    pick(next, kWords) + ") ~~old~~ " + words(next, 5) + ".\n";
            break;
        // The indent is 0, 2 or 4 spaces, so list items nest at up to three depths.
        case 4: text += QString(int(next() % 3) * 2, u' ') + "- " + words(next, 4) + " *em*\n"; break;
        case 5: text += QString::number(next() % 100) + ". " + words(next, 5) + '\n'; break;
        case 6: text += "- [" + QString(next() % 2 ? "x" : " ") + "] " + words(next, 3) + '\n'; break;
        case 7: text += "> " + words(next, 7) + " **quoted**\n"; break;
        // The `*x*` sits inside a fenced block, so it tests that emphasis is not looked for inside
        // code.
        case 8: text += "```js\nconst " + pick(next, kWords) + " = 1;\n  return *x*;\n```\n"; break;
        // The second row sets left, centre and right alignment for the three columns. The trailing
        // blank line closes the table.
        case 9: text += "| a | b | c |\n|---|:-:|--:|\n| " + words(next, 1) + " | 2 | 3 |\n| x | `y` | z |\n\n"; break;
        case 10: text += "---\n"; break;
        default: text += '\n';
        }
    }
    return text;
}

QString sqlSample()
{
    XorShift next(0x9E3779B97F4A7C15ull);
    QString text;
    while (text.size() < kMegabyte) {
        const QString table = pick(next, kWords);
        switch (next() % 4) {
        case 0:
            // The doubled quote in `'it''s` is an escaped quote inside a string literal. The
            // formatter has to keep it within one token.
            text += "select a.id, b." + table + ", count(*) as c from " + table + " a left join orders b on a.id=b.uid where a.x>=" +
                    QString::number(next() % 1000) + " and b.y<>'it''s " + words(next, 2) + "' or c like '%x%' group by a.id order by c desc limit 10;\n";
            break;
        case 1:
            text += "-- refresh " + words(next, 3) + "\nupdate " + table + " set total=total+1, name='" + words(next, 2) +
                    "' where id in (select id from t where x between 1 and 5);\n";
            break;
        case 2:
            text += "insert into " + table + " (a, b) values (1, \"two\") /* " + words(next, 4) + " */;\n";
            break;
        default:
            // This uppercase statement is fixed, so a quarter of the pieces mix the keyword case
            // of the lowercase ones.
            text += "SELECT DISTINCT x FROM t1 INNER JOIN t2 ON t1.k = t2.k WHERE t1.v != 3 UNION ALL SELECT y FROM t3 HAVING sum(z)>10 OFFSET 5;\n";
        }
    }
    return text;
}

QString jsSample()
{
    XorShift next(0xD1B54A32D192ED03ull);
    QString text;
    int n = 0;
    while (text.size() < kMegabyte) {
        // The counter makes each identifier unique: `v0`, `v1` and so on.
        const QString id = QStringLiteral("v%1").arg(n++);
        switch (next() % 6) {
        case 0:
            text += "// " + words(next, 4) + "\nfunction " + id + "(a, b) {\n  const s = 'a  b ' + a;\n  if (a > b) {\n    return s.replace(/ +/g, '-')\n  }\n  return a / b / 2;\n}\n";
            break;
        case 1:
            text += "const " + id + " = {\n  name: \"" + words(next, 2) + "\",\n  total: 3 * 4,\n  items: [1, 2, 3].map((x) => x * 2),\n};\n";
            break;
        case 2:
            text += "/* " + words(next, 6) + "\n   more words */\nlet " + id + " = `row ${" + QString::number(next() % 50) + "}:  ${'a'}\n  end`\n";
            break;
        case 3:
            text += "const " + id + " = (x) => {\n  let i = 0\n  i++\n  return x ? { ok: true } : null\n}\n";
            break;
        case 4:
            // The literal starts after `=`, so the tokenizer has to read it as a regular
            // expression and not as a division. It holds an escaped slash.
            text += "var " + id + " = /[a-z]+\\/(\\d+)/i.test('abc/12') && typeof window !== 'undefined';\n";
            break;
        default:
            text += "class C" + id + " {\n  constructor() { this.x = 1 }\n  get y() { return this.x + 1 }\n}\n";
        }
    }
    return text;
}

QString cssSample()
{
    XorShift next(0xBF58476D1CE4E5B9ull);
    QString text;
    while (text.size() < kMegabyte) {
        const QString name = pick(next, kWords);
        switch (next() % 3) {
        case 0:
            text += "/* " + words(next, 3) + " */\n." + name + " > a:hover , ." + name + "-b {\n  color : #fff ;\n  margin : 0 auto ;\n  content : \"" +
                    words(next, 2) + " ; {x}\" ;\n}\n\n";
            break;
        case 1:
            text += "@media screen and (max-width: 600px) {\n  #" + name + " { background : url( data:image/png;base64,iVBORw0KGgo= ) no-repeat ; }\n}\n";
            break;
        default: text += "h1,h2 , h3{ font-family : 'Helvetica Neue' , sans-serif ; line-height:1.4 }\n";
        }
    }
    return text;
}

void reportBytes(benchmark::State& state, const QString& text)
{
    // The byte count comes from the input text, not the output, so every benchmark here reports
    // throughput over what it was given.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * JsMinifier::byteCount(text));
}

void BM_MarkdownParse(benchmark::State& state)
{
    // The sample is built before the timed loop, so only parsing is measured.
    const QString text = markdownSample();
    for (auto _ : state) {
        const std::vector<MarkdownBlock> blocks = Markdown::parseBlocks(text);
        qsizetype runs = 0;
        for (const MarkdownBlock& block : blocks) {
            // Code blocks are skipped because their text is shown as written. Empty block texts
            // are skipped as well.
            if (!block.text.isEmpty() && block.kind != MarkdownBlock::Kind::codeBlock)
                runs += qsizetype(Markdown::inlineText(block.text).runs.size());
        }
        // Summing the inline run counts and passing the sum here keeps the inline parses from
        // being optimised away.
        benchmark::DoNotOptimize(runs);
    }
    reportBytes(state, text);
}
BENCHMARK(BM_MarkdownParse)->Unit(benchmark::kMillisecond);

// Inline text made only of openers and half-closed markers, the shape that drives a naive matcher to
// the square of its length. The fitted complexity should read O(N).
void BM_MarkdownInlineContrived(benchmark::State& state)
{
    const int count = int(state.range(0));
    // A count of 25000 gives 4×25000 + 3×25000 + 25000 = 200000 characters, so the length grows
    // linearly with the range argument.
    const QString text = QStringLiteral("[a](").repeated(count) + QStringLiteral("*a_").repeated(count) + QString(count, u'[');
    for (auto _ : state)
        benchmark::DoNotOptimize(Markdown::inlineText(text).runs.size());
    // N is the text length rather than the count, so the fitted curve is against input size.
    state.SetComplexityN(text.size());
}
// Google Benchmark runs the lower bound, the powers of two in between and the upper bound: 25000,
// 32768, 65536, 131072 and 200000.
BENCHMARK(BM_MarkdownInlineContrived)->RangeMultiplier(2)->Range(25000, 200000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void BM_SqlFormat(benchmark::State& state)
{
    const QString text = sqlSample();
    for (auto _ : state)
        benchmark::DoNotOptimize(SqlFormatter::formatSQL(text, true));
    reportBytes(state, text);
}
BENCHMARK(BM_SqlFormat)->Unit(benchmark::kMillisecond);

void BM_CssMinify(benchmark::State& state)
{
    const QString text = cssSample();
    for (auto _ : state)
        benchmark::DoNotOptimize(CssTools::minify(text));
    reportBytes(state, text);
}
BENCHMARK(BM_CssMinify)->Unit(benchmark::kMillisecond);

void BM_CssPrettify(benchmark::State& state)
{
    const QString text = cssSample();
    for (auto _ : state)
        benchmark::DoNotOptimize(CssTools::prettify(text));
    reportBytes(state, text);
}
BENCHMARK(BM_CssPrettify)->Unit(benchmark::kMillisecond);

void BM_JsMinify(benchmark::State& state)
{
    const QString text = jsSample();
    for (auto _ : state)
        benchmark::DoNotOptimize(JsMinifier::minify(text));
    reportBytes(state, text);
}
// Wall-clock time puts this figure on the same clock as the esbuild benchmark. That benchmark's
// work runs in a child process, which the CPU timer of this process does not count.
BENCHMARK(BM_JsMinify)->Unit(benchmark::kMillisecond)->UseRealTime();

// FARROWBY_ESBUILD, esbuild on the PATH, or the copy scripts/bench installs beside the build tree.
QString esbuildPath()
{
    // The environment variable wins over PATH, and PATH wins over the copy installed beside the
    // build tree.
    const QString fromEnvironment = qEnvironmentVariable("FARROWBY_ESBUILD");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("esbuild"));
    if (!onPath.isEmpty())
        return onPath;
    std::error_code error;
    // /proc/self/exe exists only where procfs is mounted. Without it the function returns an empty
    // path, and the caller skips the benchmark.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    // The root is three directories above the one holding the binary. For a binary in
    // /src/build/release/bench, that root is /src.
    const QString root = QFileInfo(QString::fromStdString(self.string())).absoluteDir().filePath("../../..");
    const QString installed = QDir(root).filePath("third_party/esbuild/node_modules/.bin/esbuild");
    // cleanPath drops the `..` parts from the returned path. A missing or non-executable file
    // gives an empty string.
    return QFileInfo(installed).isExecutable() ? QDir::cleanPath(installed) : QString();
}

// The same file through esbuild, process start and file reading included, as a user would run it.
void BM_EsbuildMinifyWhitespace(benchmark::State& state)
{
    const QString esbuild = esbuildPath();
    if (esbuild.isEmpty()) {
        state.SkipWithError("esbuild not found (scripts/bench installs it)");
        return;
    }
    // The temporary directory, and the input file in it, are removed when this function returns.
    QTemporaryDir dir;
    const QString path = dir.filePath("input.js");
    const QString text = jsSample();
    QFile file(path);
    // The file is written as UTF-8, which esbuild reads. QFile::write returns -1 on failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0) {
        state.SkipWithError("cannot write the input");
        return;
    }
    file.close();
    // Every iteration starts a new process, so the timing includes process start-up, as the
    // comment on the function says.
    for (auto _ : state) {
        QProcess process;
        process.start(esbuild, {QStringLiteral("--minify-whitespace"), QStringLiteral("--log-level=error"), path});
        // A timeout of -1 waits without limit, so an esbuild that never exits stalls the
        // benchmark.
        process.waitForFinished(-1);
        const QByteArray output = process.readAllStandardOutput();
        // The input is never empty, so empty output is also counted as a failure.
        if (process.exitCode() != 0 || output.isEmpty()) {
            state.SkipWithError("esbuild failed");
            return;
        }
        benchmark::DoNotOptimize(output);
    }
    // The bytes are counted on the same text as BM_JsMinify, so the two throughput figures compare
    // directly.
    reportBytes(state, text);
}
BENCHMARK(BM_EsbuildMinifyWhitespace)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
