// The encoder tools' heavy paths: each digest over a 256 MB file next to `openssl dgst` on the same
// file, CRC-32 throughput, and the run search of a cron schedule that never runs within the year.

#include "BenchRandom.h"
#include "common/Crc32.h"
#include "tools/developer-encoders/engine/CronExpression.h"
#include "tools/developer-encoders/engine/CronSchedule.h"
#include "tools/developer-encoders/engine/Digests.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr qint64 fileBytes = 256ll * 1024 * 1024;

const std::vector<std::uint8_t>& randomBytes()
{
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::uint8_t> out(static_cast<std::size_t>(fileBytes));
        XorShift next(0x2545F4914F6CDD1Dull);
        for (std::size_t i = 0; i < out.size(); i += 8) {
            const std::uint64_t v = next();
            std::memcpy(out.data() + i, &v, 8);
        }
        return out;
    }();
    return bytes;
}

// The 256 MB of pseudo-random bytes as a file, written once per run.
const QString& sampleFile()
{
    static const QString path = [] {
        const QString file = QDir::temp().filePath(QStringLiteral("farrowby-digest-bench-256mb.bin"));
        QFile out(file);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(reinterpret_cast<const char*>(randomBytes().data()), fileBytes);
        return file;
    }();
    return path;
}

const DigestAlgorithm algorithms[] = {DigestAlgorithm::md5, DigestAlgorithm::sha1, DigestAlgorithm::sha256,
                                      DigestAlgorithm::sha512};
const char* const names[] = {"md5", "sha1", "sha256", "sha512"};

// Reads the file in pieces and digests it, as the tool would stream a large input.
void BM_DigestFile(benchmark::State& state)
{
    const QString& path = sampleFile();
    const DigestAlgorithm algorithm = algorithms[state.range(0)];
    state.SetLabel(names[state.range(0)]);
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot read the sample file");
            return;
        }
        Digester digester(algorithm);
        qint64 got = 0;
        while ((got = file.read(buffer.data(), qint64(buffer.size()))) > 0)
            digester.update(QByteArrayView(buffer.data(), got));
        benchmark::DoNotOptimize(digester.finish());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * fileBytes);
}
BENCHMARK(BM_DigestFile)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpensslDgstOnSameFile(benchmark::State& state)
{
    const QString& path = sampleFile();
    state.SetLabel(names[state.range(0)]);
    const std::string command =
        std::string("openssl dgst -") + names[state.range(0)] + " '" + path.toStdString() + "' > /dev/null";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("openssl dgst failed");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * fileBytes);
}
BENCHMARK(BM_OpensslDgstOnSameFile)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Crc32(benchmark::State& state)
{
    const std::vector<std::uint8_t>& bytes = randomBytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(bytes));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * fileBytes);
}
BENCHMARK(BM_Crc32)->Unit(benchmark::kMillisecond);

// The five checksums of a 16 MB text, as the Hash Generator computes them on each edit.
void BM_HashTexts(benchmark::State& state)
{
    QString text;
    XorShift next(99);
    const char16_t pieces[] = u"abcdefghijklmnop é€\n";
    for (int i = 0; i < 8 * 1024 * 1024; ++i)
        text.append(QChar(pieces[next() % (sizeof pieces / sizeof *pieces - 1)]));
    for (auto _ : state)
        benchmark::DoNotOptimize(hashTexts(text));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * text.toUtf8().size());
}
BENCHMARK(BM_HashTexts)->Unit(benchmark::kMillisecond);

// The next five runs of a schedule. 30 February never comes, so that search walks the whole year
// ahead; weekday mornings are found within days.
void BM_CronNextFiveRuns(benchmark::State& state)
{
    static const char16_t* const expressions[] = {u"0 0 30 2 *", u"0 9 * * 1-5"};
    const QStringList fields = cron::fields(expressions[state.range(0)]);
    state.SetLabel(fields.join(u' ').toStdString());
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1767225600, Qt::UTC);
    for (auto _ : state)
        benchmark::DoNotOptimize(cron::nextRuns(fields, 5, now, "Europe/Berlin"));
}
BENCHMARK(BM_CronNextFiveRuns)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

}  // namespace
