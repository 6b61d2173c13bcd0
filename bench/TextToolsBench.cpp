// Throughput of the text tools' engines on large mixed-script input, and the statistics next to
// `wc -l -w -m` on the same file.

#include "BenchRandom.h"
#include "WholeProcess.h"
#include "tools/text/engine/CaseConversion.h"
#include "tools/text/engine/FindReplace.h"
#include "tools/text/engine/Slugify.h"
#include "tools/text/engine/TextStatistics.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <map>

namespace {

// Words of many scripts, precomposed and decomposed accents, emoji sequences and flags, joined by
// spaces, punctuation, line breaks and paragraph breaks, drawn from a fixed pseudo-random sequence.
QString mixedText(qsizetype utf8Bytes)
{
    // The words mix Latin, Greek, Cyrillic, CJK, Hangul, Devanagari, Arabic and Hebrew with
    // decomposed accents, emoji outside the BMP, ligatures and digraphs. This gives case mapping,
    // word splitting and slugging their hard cases. ΣΟΦΙΑ is also the search term of the
    // find-and-replace benchmark.
    static const char16_t* const words[] = {
        u"hello", u"world", u"the", u"quick", u"brown", u"fox", u"jumps", u"over", u"lazy", u"dog", u"Version",
        u"1.2", u"2024", u"Straße", u"Crème", u"brûlée", u"naïve", u"cafe\u0301", u"résumé", u"Ελληνικά", u"λέξη",
        u"ΣΟΦΙΑ", u"привет", u"мир", u"Москва", u"日本語", u"中文", u"テキスト", u"ひらがな", u"한국어", u"नमस्ते",
        u"مرحبا", u"שלום", u"\U0001F600", u"\U0001F44D\U0001F3FD", u"\U0001F1E9\U0001F1EA", u"don't-stop",
        u"snake_case", u"kebab-case", u"camelCase", u"İstanbul", u"ﬁnance", u"Ǆemal", u"½", u"Ⅻ",
    };
    // Five of the fourteen entries are a single space, so plain spaces make up most of the
    // separators. The rest add punctuation, line and paragraph breaks, a tab and a no-break space.
    static const char16_t* const separators[] = {u" ", u" ", u" ", u" ", u" ", u", ", u". ", u"! ", u"? ", u"\n",
                                                 u"\n\n", u"\t", u" - ", u"\u00A0"};
    // Both counts come from the array sizes, so entries can be added to either list without any
    // other change.
    constexpr std::size_t wordCount = sizeof words / sizeof *words;
    constexpr std::size_t separatorCount = sizeof separators / sizeof *separators;
    // The seed is fixed and the generator starts over on each call, so a smaller sample is a
    // prefix of a larger one. The 1 MB text is therefore the start of the 10 MB text.
    XorShift nextRandom(0x9E3779B97F4A7C15ull);
    QString text;
    qsizetype bytes = 0;
    // The target counts UTF-8 bytes, not QChars. For example, "日本語" adds 3 QChars but 9 bytes. The
    // loop stops once the target is reached, so it overshoots by at most one word and its
    // separator.
    while (bytes < utf8Bytes) {
        const QString word = QString::fromUtf16(words[nextRandom() % wordCount]);
        const QString separator = QString::fromUtf16(separators[nextRandom() % separatorCount]);
        text += word;
        text += separator;
        bytes += word.toUtf8().size() + separator.toUtf8().size();
    }
    return text;
}

const QString& sample(int megabytes)
{
    // Each size is generated once per process and kept for the rest of the run. References to it
    // stay valid because std::map never moves existing nodes when new ones are inserted.
    static std::map<int, QString> cache;
    auto it = cache.find(megabytes);
    if (it == cache.end())
        it = cache.emplace(megabytes, mixedText(qsizetype(megabytes) * 1024 * 1024)).first;
    return it->second;
}

// Throughput is reported in UTF-8 bytes, which matches the file that wc reads. The text is encoded
// after the timed loop, so this does not affect the timing.
void reportBytes(benchmark::State& state, const QString& text)
{
    state.SetBytesProcessed(std::int64_t(state.iterations()) * text.toUtf8().size());
}

void BM_TextStatistics(benchmark::State& state)
{
    const QString& text = sample(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(textStatistics(text));
    reportBytes(state, text);
}
BENCHMARK(BM_TextStatistics)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_CaseVariant(benchmark::State& state)
{
    const QString& text = sample(int(state.range(0)));
    // The second argument picks a row of caseVariantTable. ArgsProduct registers rows 0 to 5, so
    // the table must have at least six rows.
    const CaseVariant& variant = caseVariantTable()[std::size_t(state.range(1))];
    state.SetLabel(variant.label.toStdString());
    for (auto _ : state)
        benchmark::DoNotOptimize(variant.transform(text));
    reportBytes(state, text);
}
// The product gives 2 × 6 = 12 runs: every case variant on both the 1 MB and the 10 MB sample.
BENCHMARK(BM_CaseVariant)
    ->ArgsProduct({{1, 10}, {0, 1, 2, 3, 4, 5}})
    ->Unit(benchmark::kMillisecond);

void BM_AllCaseVariants(benchmark::State& state)
{
    const QString& text = sample(int(state.range(0)));
    for (auto _ : state) {
        for (const CaseVariant& variant : caseVariantTable())
            benchmark::DoNotOptimize(variant.transform(text));
    }
    reportBytes(state, text);
}
BENCHMARK(BM_AllCaseVariants)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_FindReplaceIgnoringCase(benchmark::State& state)
{
    const QString& text = sample(int(state.range(0)));
    std::int64_t count = 0;
    for (auto _ : state) {
        const ReplaceResult result = replaceAll(text, u"ΣΟΦΙΑ", u"wisdom", false);
        // Every iteration works on the same text, so the count kept from the last iteration is the
        // count for all of them.
        count = result.count;
        benchmark::DoNotOptimize(result);
    }
    state.counters["replacements"] = double(count);
    reportBytes(state, text);
}
BENCHMARK(BM_FindReplaceIgnoringCase)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_Slugify(benchmark::State& state)
{
    const QString& text = sample(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(slugify(text));
    reportBytes(state, text);
}
BENCHMARK(BM_Slugify)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The 10 MB sample as a UTF-8 file, written once.
const QString& sampleFile()
{
    // The file is written once per process and truncates any earlier file of that name, so it
    // always holds this run's 10 MB sample.
    static const QString path = [] {
        const QString file = QDir::temp().filePath(QStringLiteral("farrowby-text-bench-10mb.txt"));
        QFile out(file);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(sample(10).toUtf8());
        return file;
    }();
    return path;
}

// What `wc` does: read the file, decode UTF-8, count.
void BM_TextStatisticsFromFile(benchmark::State& state)
{
    const QString& path = sampleFile();
    for (auto _ : state) {
        // The file is opened, read and decoded inside the loop, so the figure includes the same
        // reading and decoding work wc must do.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot read the sample file");
            return;
        }
        benchmark::DoNotOptimize(textStatistics(QString::fromUtf8(file.readAll())));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * QFile(path).size());
}
BENCHMARK(BM_TextStatisticsFromFile)->Unit(benchmark::kMillisecond);

// In a UTF-8 locale `wc -m` decodes characters; in the C locale it counts bytes, its fastest case.
void BM_WcOnSameFile(benchmark::State& state)
{
    const QString& path = sampleFile();
    // An argument of 1 selects the C.UTF-8 locale and 0 selects C, and both are shown in the
    // label.
    const std::string locale = state.range(0) ? "C.UTF-8" : "C";
    state.SetLabel("LC_ALL=" + locale);
    // The path is wrapped in single quotes because timeWholeProcess hands the whole command to the
    // shell.
    timeWholeProcess(state, "LC_ALL=" + locale + " wc -l -w -m '" + path.toStdString() + "'");
    state.SetBytesProcessed(std::int64_t(state.iterations()) * QFile(path).size());
}
// With UseManualTime, each iteration's time is the steady-clock span that timeWholeProcess
// measures around the shell call.
BENCHMARK(BM_WcOnSameFile)->Arg(1)->Arg(0)->ArgName("utf8")->UseManualTime()->Unit(benchmark::kMillisecond);

// The statistics as a one-shot process on the same file: the cold figure to hold against `wc`.
void BM_TextStatisticsWholeProcess(benchmark::State& state)
{
    const QString& path = sampleFile();
    // The stats command of the one-shot program runs as its own process on the same file, so its
    // figure includes start-up and a first, cold call.
    timeWholeProcess(state, std::string(FARROWBY_ONESHOT) + " stats '" + path.toStdString() + "'");
    state.SetBytesProcessed(std::int64_t(state.iterations()) * QFile(path).size());
}
BENCHMARK(BM_TextStatisticsWholeProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
