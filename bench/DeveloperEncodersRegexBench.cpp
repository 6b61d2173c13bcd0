// The regex tester's search counting the matches of typical patterns over 10 MB of text, next to
// `grep -cE` and `grep -cP` on the same file; and the QR code generator's largest image.

#include "BenchRandom.h"
#include "tools/developer-encoders/engine/QrCode.h"
#include "tools/developer-encoders/engine/RegexMatching.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QString>

#include <unicode/regex.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>

#include <sys/wait.h>

namespace {

// Prose-like lines of English words with a few capitalised ones, numbers and e-mail addresses,
// drawn from a fixed pseudo-random sequence.
const QString& sampleText()
{
    // The static lambda builds the text once, on first use. It is shared by the regex benchmark
    // and by sampleFile.
    static const QString text = [] {
        static const char* const words[] = {
            "the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog", "Hello", "hello", "HELLO", "cat",
            "bird", "error", "warning", "info", "request", "response", "server", "client", "timeout", "value",
            "2024", "42", "3.14", "a", "an", "of", "to", "in", "and", "is", "was", "for", "with", "on",
        };
        static const char* const names[] = {"anna", "ben", "carla", "dev", "eve", "frank"};
        static const char* const domains[] = {"example.com", "test.org", "mail.net", "corp.io"};
        // The count is taken from the array, so words can be added without changing the index
        // arithmetic.
        constexpr std::size_t wordCount = sizeof words / sizeof *words;
        XorShift next(0xC0FFEE1234567ull);
        QByteArray bytes;
        // The extra 256 bytes leave room for the last token, which can pass the 10 MB mark.
        bytes.reserve(10 * 1024 * 1024 + 256);
        int column = 0;
        while (bytes.size() < 10 * 1024 * 1024) {
            const std::uint64_t draw = next();
            if (draw % 40 == 0) {
                bytes += names[(draw >> 8) % 6];
                bytes += QByteArray::number(int((draw >> 16) % 100));
                bytes += '@';
                bytes += domains[(draw >> 24) % 4];
            } else {
                bytes += words[(draw >> 8) % wordCount];
            }
            // Every token counts as 8 columns whatever its length. The column reaches 72 after
            // nine tokens, which is not yet over the limit, so the tenth token makes 80 and ends
            // the line. Each line therefore holds ten tokens.
            column += 8;
            if (column > 72) {
                bytes += '\n';
                column = 0;
            } else {
                bytes += ' ';
            }
        }
        // All the pieces are ASCII, so the UTF-16 text has as many characters as the file has
        // bytes.
        return QString::fromUtf8(bytes);
    }();
    return text;
}

const QString& sampleFile()
{
    // The file is written once per process into the temporary directory, and Truncate replaces any
    // copy left from an earlier run.
    static const QString path = [] {
        const QString file = QDir::temp().filePath(QStringLiteral("farrowby-regex-bench-10mb.txt"));
        QFile out(file);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(sampleText().toUtf8());
        return file;
    }();
    return path;
}

// Each entry is both the tester's pattern and the grep pattern, so the tester and grep search the
// same file for the same thing.
struct Pattern {
    const char* label;
    const char16_t* icu;
    const char* grep;  // the same pattern for grep -E and grep -P
    // This flag sets the first compile option and adds `-i` to the grep command.
    bool caseInsensitive;
};

// The benchmarks index this array with DenseRange(0, 3), so adding a pattern also means widening
// those ranges.
const Pattern patterns[] = {
    {"word", u"\\bfox\\b", "\\bfox\\b", false},
    {"email-groups", u"(\\w+)@(\\w+\\.\\w+)", "(\\w+)@(\\w+\\.\\w+)", false},
    {"alternation", u"cat|dog|bird", "cat|dog|bird", false},
    {"case-insensitive", u"hello", "hello", true},
};

void BM_RegexCountMatches(benchmark::State& state)
{
    const Pattern& p = patterns[state.range(0)];
    state.SetLabel(p.label);
    const QString& text = sampleText();
    // The pattern is compiled outside the timed loop, so only the search is measured.
    const Regex::Compiled compiled = Regex::compile(QStringView(p.icu), {p.caseInsensitive, false});
    if (!compiled.pattern) {
        state.SkipWithError("pattern did not compile");
        return;
    }
    // Nothing sets the stop flag here. It is passed because collectMatches takes one, and the
    // 60-second deadline is renewed on every iteration.
    std::atomic<bool> stop{false};
    qsizetype count = 0;
    for (auto _ : state) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        const Regex::SearchOutcome outcome = Regex::collectMatches(*compiled.pattern, text, deadline, stop);
        count = outcome.matches.size();
        benchmark::DoNotOptimize(count);
    }
    // The counter reports the match count from the last iteration.
    state.counters["matches"] = double(count);
    // Throughput is counted in the file's UTF-8 bytes, the same figure the grep benchmarks use.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * QFile(sampleFile()).size());
}
BENCHMARK(BM_RegexCountMatches)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void runGrep(benchmark::State& state, const char* flavour)
{
    const Pattern& p = patterns[state.range(0)];
    state.SetLabel(p.label);
    const std::string command = std::string("LC_ALL=C.UTF-8 grep -c") + (p.caseInsensitive ? "i" : "") + flavour + " '" +
                                p.grep + "' '" + sampleFile().toStdString() + "' > /dev/null";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // grep exits with 1 when no line matches, which is not a failure here.
        const int status = std::system(command.c_str());
        // -1 means the shell could not be started, and a status that did not exit normally means
        // grep was killed. Exit code 2 is grep's error code.
        if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) > 1) {
            state.SkipWithError("grep failed");
            return;
        }
        // The manual time covers starting the shell and grep, as well as the search itself.
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * QFile(sampleFile()).size());
}

void BM_GrepExtended(benchmark::State& state) { runGrep(state, "E"); }
BENCHMARK(BM_GrepExtended)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GrepPerl(benchmark::State& state) { runGrep(state, "P"); }
BENCHMARK(BM_GrepPerl)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The largest payload a level-M symbol holds in 8-bit mode (version 40), drawn at 1024 pixels.
void BM_QrCodeLargest(benchmark::State& state)
{
    XorShift next(0x5EED);
    QString text(QrCode::maximumBytes, Qt::Uninitialized);
    for (QChar& c : text)
        c = QChar(char16_t(0x21 + next() % 94));
    for (auto _ : state) {
        const QImage image = QrCode::renderQRCode(text, 1024);
        // A null image is taken to mean the payload produced no symbol, so the benchmark stops.
        if (image.isNull()) {
            state.SkipWithError("no symbol");
            return;
        }
        // Passing the pixel data keeps the rendering from being optimised away.
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_QrCodeLargest)->Unit(benchmark::kMillisecond);

}  // namespace
