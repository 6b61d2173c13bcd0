// The line tools and the emoji search on large input. The generated lines are also written to
// $TMPDIR/farrowby-text-lines.txt so `sort` and `sort -u` can be timed on the very same text.
#include "BenchRandom.h"
#include "WholeProcess.h"
#include "tools/text/engine/CommaColumn.h"
#include "tools/text/engine/EmojiStore.h"
#include "tools/text/engine/LineNumbers.h"
#include "tools/text/engine/RemoveDuplicates.h"
#include "tools/text/engine/SortLines.h"
#include "tools/text/engine/TrimWhitespace.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QLocale>

#include <cstdint>

namespace {

constexpr qsizetype targetSize = 10 * 1024 * 1024;

// About 10 MB of lines of two to seven words from a small vocabulary, with mixed case, some
// indentation and trailing blanks, and about one line in five repeating an earlier one.
const QString& tenMegabytesOfLines()
{
    static const QString text = [] {
        XorShift next(0x9E3779B97F4A7C15ULL);
        QStringList vocabulary;
        for (int i = 0; i < 4000; ++i) {
            QString word;
            const int length = 2 + static_cast<int>(next() % 9);
            for (int j = 0; j < length; ++j)
                word.append(QChar(u'a' + static_cast<char16_t>(next() % 26)));
            if (next() % 8 == 0)
                word[0] = word[0].toUpper();
            vocabulary << word;
        }
        QStringList lines;
        qsizetype size = 0;
        while (size < targetSize) {
            QString line;
            if (!lines.isEmpty() && next() % 5 == 0) {
                line = lines[static_cast<qsizetype>(next() % static_cast<std::uint64_t>(lines.size()))];
            } else {
                if (next() % 6 == 0)
                    line.append(next() % 2 ? QStringLiteral("    ") : QStringLiteral("\t"));
                const int words = 2 + static_cast<int>(next() % 6);
                for (int w = 0; w < words; ++w) {
                    if (w > 0)
                        line.append(u' ');
                    line.append(vocabulary[static_cast<qsizetype>(next() % 4000)]);
                }
                if (next() % 7 == 0)
                    line.append(QStringLiteral("  "));
            }
            size += line.size() + 1;
            lines << line;
        }
        QString joined = lines.join(u'\n');
        QFile file(QDir::temp().filePath(QStringLiteral("farrowby-text-lines.txt")));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(joined.toUtf8() + '\n');
        return joined;
    }();
    return text;
}

// Runs `engine` over the generated lines once per iteration.
template <typename Engine>
void runOnLines(benchmark::State& state, const Engine& engine)
{
    const QString& text = tenMegabytesOfLines();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
    state.counters["lines"] = static_cast<double>(text.count(u'\n') + 1);
}

void BM_RemoveDuplicates(benchmark::State& state)
{
    runOnLines(state, [](const QString& text) { return RemoveDuplicates::removeDuplicates(text); });
}
BENCHMARK(BM_RemoveDuplicates)->Unit(benchmark::kMillisecond);

// Remove Duplicates as a one-shot process on the generated lines, beside `sort -u` on the same file:
// the cold figures.
void wholeProcessOnLines(benchmark::State& state, const std::string& command)
{
    const QString& text = tenMegabytesOfLines();  // writes the file
    const std::string path = QDir::temp().filePath(QStringLiteral("farrowby-text-lines.txt")).toStdString();
    timeWholeProcess(state, command + " '" + path + "'");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}
void BM_RemoveDuplicatesWholeProcess(benchmark::State& state)
{
    wholeProcessOnLines(state, std::string(FARROWBY_ONESHOT) + " dedupe");
}
BENCHMARK(BM_RemoveDuplicatesWholeProcess)->UseManualTime()->Unit(benchmark::kMillisecond);
// In a UTF-8 locale `sort` compares by collation; in the C locale by bytes, its fastest case.
void BM_SortUniqueOnSameFile(benchmark::State& state)
{
    const std::string locale = state.range(0) ? "C.UTF-8" : "C";
    state.SetLabel("LC_ALL=" + locale);
    wholeProcessOnLines(state, "LC_ALL=" + locale + " sort -u");
}
BENCHMARK(BM_SortUniqueOnSameFile)->Arg(1)->Arg(0)->ArgName("utf8")->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SortLines(benchmark::State& state)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const bool ascending = state.range(0) != 0;
    runOnLines(state, [&](const QString& text) { return SortLines::sortedOutput(text, ascending, english); });
}
BENCHMARK(BM_SortLines)->Arg(1)->Arg(0)->ArgName("ascending")->Unit(benchmark::kMillisecond);

void BM_TrimWhitespace(benchmark::State& state)
{
    runOnLines(state, [](const QString& text) { return TrimWhitespace::trimLines(text); });
}
BENCHMARK(BM_TrimWhitespace)->Unit(benchmark::kMillisecond);

void BM_LineNumbers(benchmark::State& state)
{
    runOnLines(state, [](const QString& text) { return LineNumbers::numberedText(text); });
}
BENCHMARK(BM_LineNumbers)->Unit(benchmark::kMillisecond);

// About 4 MB of lines in many scripts, with precomposed and decomposed accents and about one line in
// five repeating an earlier one, so the canonical-equivalence path of duplicate removal is exercised.
const QString& mixedScriptLines()
{
    static const QString text = [] {
        static const char16_t* const words[] = {
            u"hello", u"Straße", u"Crème", u"brûlée", u"cafe\u0301", u"cafe\u0301", u"résumé", u"re\u0301sume\u0301",
            u"Ελληνικά", u"λέξη", u"привет", u"мир", u"日本語", u"テキスト", u"한국어", u"नमस्ते", u"مرحبا",
            u"\U0001F600", u"\U0001F44D\U0001F3FD", u"naïve", u"nai\u0308ve", u"Ǆemal", u"ﬁnance", u"Å", u"A\u030A",
        };
        constexpr std::uint64_t wordCount = sizeof words / sizeof *words;
        XorShift next(0x2545F4914F6CDD1DULL);
        QStringList lines;
        qsizetype size = 0;
        while (size < targetSize / 5) {
            QString line;
            if (!lines.isEmpty() && next() % 5 == 0) {
                line = lines[static_cast<qsizetype>(next() % static_cast<std::uint64_t>(lines.size()))];
            } else {
                const int count = 1 + static_cast<int>(next() % 5);
                for (int w = 0; w < count; ++w) {
                    if (w > 0)
                        line.append(next() % 9 == 0 ? u'\u00A0' : u' ');
                    line.append(QString::fromUtf16(words[next() % wordCount]));
                }
            }
            size += line.size() + 1;
            lines << line;
        }
        return lines.join(u'\n');
    }();
    return text;
}

void BM_RemoveDuplicatesMixedScripts(benchmark::State& state)
{
    const QString& text = mixedScriptLines();
    for (auto _ : state)
        benchmark::DoNotOptimize(RemoveDuplicates::removeDuplicates(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}
BENCHMARK(BM_RemoveDuplicatesMixedScripts)->Unit(benchmark::kMillisecond);

// Column to comma trims every line; comma to column walks the text by user-perceived characters.
void BM_CommaColumn(benchmark::State& state)
{
    const bool toColumn = state.range(0) != 0;
    static const QString csv = QString(tenMegabytesOfLines()).replace(u' ', u',');
    const QString& text = toColumn ? csv : tenMegabytesOfLines();
    const auto direction = toColumn ? CommaColumn::Direction::commaToColumn : CommaColumn::Direction::columnToComma;
    for (auto _ : state)
        benchmark::DoNotOptimize(CommaColumn::convert(text, direction, true));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}
BENCHMARK(BM_CommaColumn)->Arg(1)->Arg(0)->ArgName("toColumn")->Unit(benchmark::kMillisecond);

// Reading the list folds every name once for the search.
void BM_EmojiStoreLoad(benchmark::State& state)
{
    for (auto _ : state) {
        EmojiStore store;
        store.load();
        if (!store.isLoaded()) {
            state.SkipWithError("the emoji list did not load");
            return;
        }
        benchmark::DoNotOptimize(store.items().size());
    }
}
BENCHMARK(BM_EmojiStoreLoad)->Unit(benchmark::kMillisecond);

// One search over the whole list per keystroke while "smiling face with" is typed; the time shown is
// per keystroke.
void BM_EmojiSearchPerKeystroke(benchmark::State& state)
{
    EmojiStore store;
    store.load();
    if (!store.isLoaded()) {
        state.SkipWithError("the emoji list did not load");
        return;
    }
    const QString typed = QStringLiteral("smiling face with");
    qsizetype keystroke = 0;
    for (auto _ : state) {
        keystroke = keystroke % typed.size() + 1;
        benchmark::DoNotOptimize(store.search(typed.first(keystroke), QStringLiteral("All")));
    }
    state.counters["items"] = static_cast<double>(store.items().size());
}
BENCHMARK(BM_EmojiSearchPerKeystroke)->Unit(benchmark::kMicrosecond);

}  // namespace
