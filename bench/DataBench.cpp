// The structured-data engines on large generated files, next to the command-line tools people use
// for the same job: `jq .` and `python3 -m json.tool` (pretty JSON), python3-yaml's C loader with
// `json.dumps` and `yq` (YAML → JSON), and `mlr --icsv --ojson cat` (CSV → JSON). Both sides run as
// processes under /usr/bin/time on the same file, so time and peak memory are measured alike: this
// program runs the engine itself when started with FARROWBY_DATA_TOOL set (see RunToolAndExit).

#include "BenchRandom.h"
#include "tools/data/engine/CSVJSON.h"
#include "tools/data/engine/JSONDiff.h"
#include "tools/data/engine/JSONFormatter.h"
#include "tools/data/engine/YAMLJSON.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>

namespace {

constexpr qsizetype megabyte = 1024 * 1024;

QString tempPath(const char* name) { return QDir::temp().filePath(QString::fromLatin1(name)); }

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

const char* const cities[] = {"Berlin", "Lisboa", "São Paulo", "Zürich", "Kraków", "東京", "New York, NY", "Reykjavík"};
const char* const words[] = {"alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta", "iota", "kappa"};

// One user record as JSON, keys deliberately out of order; `variant` changes one value in a
// hundred records so two documents differ in about 1 % of their values.
QByteArray jsonRecord(XorShift& next, std::uint64_t id, bool variant)
{
    QByteArray r;
    r += "{\"name\":\"user-" + QByteArray::number(id) + "\",\"id\":" + QByteArray::number(id);
    r += ",\"score\":" + QByteArray::number(double(next() % 100000) / 100.0, 'g', 10);
    r += ",\"active\":" + QByteArray(next() % 2 ? "true" : "false");
    r += ",\"tags\":[";
    const int tags = int(next() % 4);
    for (int t = 0; t < tags; ++t)
        r += (t ? ",\"" : "\"") + QByteArray(words[next() % 10]) + "\"";
    r += "],\"address\":{\"zip\":\"" + QByteArray::number(10000 + next() % 89999) + "\",\"city\":\"" + cities[next() % 8];
    r += "\",\"geo\":{\"lng\":" + QByteArray::number(double(next() % 36000) / 100.0 - 180, 'g', 8);
    r += ",\"lat\":" + QByteArray::number(double(next() % 18000) / 100.0 - 90, 'g', 8) + "}}";
    r += ",\"note\":null,\"bio\":\"Likes \\\"" + QByteArray(words[next() % 10]) + "\\\" and ✓ things\\nsince " +
         QByteArray::number(1990 + next() % 30) + "\"";
    r += ",\"email\":\"u" + QByteArray::number(id) + "@example.com\"}";
    if (variant && next() % 100 == 0)
        r.replace("\"note\":null", "\"note\":\"changed\"");
    return r;
}

// A JSON array of records, about `size` bytes.
QByteArray jsonArray(qsizetype size, std::uint64_t seed)
{
    XorShift next(seed);
    QByteArray out = "[";
    for (std::uint64_t id = 0; out.size() < size; ++id) {
        if (id)
            out += ",\n";
        out += jsonRecord(next, id, false);
    }
    return out + "]";
}

// An object of records keyed by user, about `size` bytes; `variant` changes about 1 % of values.
QByteArray jsonObject(qsizetype size, bool variant)
{
    XorShift next(0xC0FFEE);
    XorShift changes(0xBADC0DE);
    QByteArray out = "{";
    for (std::uint64_t id = 0; out.size() < size; ++id) {
        if (id)
            out += ",\n";
        QByteArray record = jsonRecord(next, id, false);
        if (variant && changes() % 12 == 0)  // a record holds about 12 values
            record.replace("\"active\":true", "\"active\":false");
        out += "\"user-" + QByteArray::number(id) + "\":" + record;
    }
    return out + "}";
}

QByteArray yamlDocument(qsizetype size)
{
    XorShift next(0x5EED);
    QByteArray out;
    for (std::uint64_t id = 0; out.size() < size; ++id) {
        out += "- id: " + QByteArray::number(id) + "\n  name: user-" + QByteArray::number(id);
        out += "\n  active: " + QByteArray(next() % 2 ? "true" : "false");
        out += "\n  score: " + QByteArray::number(double(next() % 100000) / 100.0 + 0.5, 'f', 2);
        out += "\n  tags:";
        const int tags = 1 + int(next() % 3);
        for (int t = 0; t < tags; ++t)
            out += "\n    - " + QByteArray(words[next() % 10]);
        out += "\n  address:\n    city: \"" + QByteArray(cities[next() % 8]) + "\"\n    zip: \"" +
               QByteArray::number(10000 + next() % 89999) + "\"\n    geo:\n      lat: " +
               QByteArray::number(double(next() % 18000) / 100.0 - 89.5, 'f', 2) +
               "\n      lng: " + QByteArray::number(double(next() % 36000) / 100.0 - 179.5, 'f', 2);
        out += "\n  note: null\n  bio: \"Likes: " + QByteArray(words[next() % 10]) + " # and more\"\n";
    }
    return out;
}

QByteArray csvDocument(qsizetype size)
{
    XorShift next(0xC5F);
    QByteArray out = "id,name,email,active,score,city,note\n";
    for (std::uint64_t id = 0; out.size() < size; ++id) {
        out += QByteArray::number(id) + ",user-" + QByteArray::number(id) + ",u" + QByteArray::number(id) +
               "@example.com," + (next() % 2 ? "true" : "false") + "," +
               QByteArray::number(double(next() % 100000) / 100.0 + 0.5, 'f', 2) + ",\"" + cities[next() % 8] + "\",";
        if (next() % 5 == 0)
            out += "\"said \"\"" + QByteArray(words[next() % 10]) + "\"\", then left\"";
        out += "\n";
    }
    return out;
}

// The generated files, written once per run.
const QString& fileFor(const char* name)
{
    static std::map<std::string, QString> files;
    auto it = files.find(name);
    if (it != files.end())
        return it->second;
    const QString path = tempPath((std::string("farrowby-data-") + name).c_str());
    const std::string which = name;
    if (which == "50mb.json")
        writeFile(path, jsonArray(50 * megabyte, 0xA11CE));
    else if (which == "10mb-a.json")
        writeFile(path, jsonObject(10 * megabyte, false));
    else if (which == "10mb-b.json")
        writeFile(path, jsonObject(10 * megabyte, true));
    else if (which == "10mb.yaml")
        writeFile(path, yamlDocument(10 * megabyte));
    else if (which == "50mb.csv")
        writeFile(path, csvDocument(50 * megabyte));
    return files.emplace(name, path).first->second;
}

// Run as a process of its own: one conversion of a file, the output to standard output. This is
// what the program does with a large paste, minus drawing it.
struct RunToolAndExit {
    RunToolAndExit()
    {
        const char* tool = std::getenv("FARROWBY_DATA_TOOL");
        const char* file = std::getenv("FARROWBY_DATA_FILE");
        if (!tool || !file)
            return;
        // The file mapped rather than copied, as a tool reading a file would.
        QFile source(QString::fromLocal8Bit(file));
        if (!source.open(QIODevice::ReadOnly))
            std::_Exit(3);
        const uchar* mapped = source.size() > 0 ? source.map(0, source.size()) : nullptr;
        const QByteArray input = mapped ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), source.size()) : QByteArray();
        const std::string which = tool;
        int status = 0;
        const auto toStdout = [](QByteArrayView piece) { std::fwrite(piece.data(), 1, std::size_t(piece.size()), stdout); };
        if (which == "pretty") {
            status = JSONFormatter::formatUtf8(input, true, true, toStdout).complete ? 0 : 1;
        } else if (which == "yaml2json") {
            const YAMLJSON::Utf8Output result = YAMLJSON::yamlToJSONUtf8(QString::fromUtf8(input));
            status = result.error.isEmpty() ? 0 : 1;
            toStdout(result.bytes);
        } else if (which == "csv2json") {
            status = CSVJSON::csvToJSONUtf8(QString::fromUtf8(input), true, toStdout).error.isEmpty() ? 0 : 1;
        } else if (which == "diff") {
            // Both documents read, compared and laid out as rows, the summary written.
            const QByteArray other = readFile(QString::fromLocal8Bit(std::getenv("FARROWBY_DATA_FILE_B")));
            const JSONDiff::Parsed a = JSONDiff::parse(QString::fromUtf8(input));
            const JSONDiff::Parsed b = JSONDiff::parse(QString::fromUtf8(other));
            const JSONDiff::Comparison comparison = JSONDiff::compare(a, b);
            const std::size_t rows = JSONDiff::rows(comparison.diff.diffs, false).size();
            toStdout((comparison.summary + QStringLiteral(", %1 rows").arg(rows)).toUtf8());
        } else {
            status = 2;
        }
        std::fputc('\n', stdout);
        std::fflush(stdout);
        std::_Exit(status);
    }
} runToolAndExit;

struct Measured {
    double seconds = 0;
    double peakMegabytes = 0;
    bool ok = false;
};

// Runs a shell command under /usr/bin/time, its output thrown away.
Measured measure(const std::string& command)
{
    const std::string report = tempPath("farrowby-data-time.txt").toStdString();
    const std::string line = "/usr/bin/time -f '%e %M' -o '" + report + "' " + command + " > /dev/null";
    Measured m;
    m.ok = std::system(line.c_str()) == 0;
    if (FILE* f = std::fopen(report.c_str(), "r")) {
        double kilobytes = 0;
        if (std::fscanf(f, "%lf %lf", &m.seconds, &kilobytes) == 2)
            m.peakMegabytes = kilobytes / 1024;
        std::fclose(f);
    }
    return m;
}

std::string self() { return "/proc/" + std::to_string(getpid()) + "/exe"; }

// Each iteration runs both sides once; the manual time is ours, the counters hold both and the ratio.
void compareWithTool(benchmark::State& state, const char* tool, const char* file, const std::string& theirs)
{
    const std::string path = fileFor(file).toStdString();
    const std::string ours = "env FARROWBY_DATA_TOOL=" + std::string(tool) + " FARROWBY_DATA_FILE='" + path + "' " + self();
    const std::string theirCommand = theirs + " '" + path + "'";
    Measured mine;
    Measured other;
    for (auto _ : state) {
        mine = measure(ours);
        other = measure(theirCommand);
        if (!mine.ok || !other.ok) {
            state.SkipWithError("a command failed");
            return;
        }
        state.SetIterationTime(mine.seconds);
    }
    state.counters["ours_s"] = mine.seconds;
    state.counters["theirs_s"] = other.seconds;
    state.counters["time_ratio"] = mine.seconds > 0 ? other.seconds / mine.seconds : 0;
    state.counters["ours_MB"] = mine.peakMegabytes;
    state.counters["theirs_MB"] = other.peakMegabytes;
    state.SetBytesProcessed(std::int64_t(state.iterations()) * QFile(fileFor(file)).size());
}

void BM_PrettyJson50MBNextToJq(benchmark::State& state) { compareWithTool(state, "pretty", "50mb.json", "jq ."); }
BENCHMARK(BM_PrettyJson50MBNextToJq)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_PrettyJson50MBNextToPythonJsonTool(benchmark::State& state)
{
    compareWithTool(state, "pretty", "50mb.json", "/usr/bin/python3 -m json.tool --sort-keys --no-ensure-ascii");
}
BENCHMARK(BM_PrettyJson50MBNextToPythonJsonTool)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_YamlToJson10MBNextToYq(benchmark::State& state) { compareWithTool(state, "yaml2json", "10mb.yaml", "yq -S ."); }
BENCHMARK(BM_YamlToJson10MBNextToYq)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_YamlToJson10MBNextToPyYaml(benchmark::State& state)
{
    compareWithTool(state, "yaml2json", "10mb.yaml",
                    "/usr/bin/python3 -c 'import sys, json, yaml; "
                    "sys.stdout.write(json.dumps(yaml.load(open(sys.argv[1]), Loader=yaml.CSafeLoader), "
                    "indent=2, sort_keys=True, ensure_ascii=False))'");
}
BENCHMARK(BM_YamlToJson10MBNextToPyYaml)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_CsvToJson50MBNextToMiller(benchmark::State& state)
{
    compareWithTool(state, "csv2json", "50mb.csv", "mlr --icsv --ojson cat");
}
BENCHMARK(BM_CsvToJson50MBNextToMiller)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The engines alone, in this process.
void BM_FormatPretty50MB(benchmark::State& state)
{
    const QByteArray input = readFile(fileFor("50mb.json"));
    for (auto _ : state)
        benchmark::DoNotOptimize(JSONFormatter::formatUtf8(input, true, true));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * input.size());
}
BENCHMARK(BM_FormatPretty50MB)->Unit(benchmark::kMillisecond);

// What the JSON Diff does after an edit of two 10 MB documents that differ in about 1 % of their
// values: read both, compare, lay out the rows.
void BM_JsonDiff10MB(benchmark::State& state)
{
    const QString a = QString::fromUtf8(readFile(fileFor("10mb-a.json")));
    const QString b = QString::fromUtf8(readFile(fileFor("10mb-b.json")));
    JSONDiff::Comparison comparison;
    for (auto _ : state) {
        const JSONDiff::Parsed pa = JSONDiff::parse(a);
        const JSONDiff::Parsed pb = JSONDiff::parse(b);
        comparison = JSONDiff::compare(pa, pb);
        benchmark::DoNotOptimize(JSONDiff::rows(comparison.diff.diffs, false));
    }
    state.counters["changed"] = double(comparison.counts.changed);
    state.counters["unchanged"] = double(comparison.unchangedCount);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * (a.size() + b.size()));
}
BENCHMARK(BM_JsonDiff10MB)->Unit(benchmark::kMillisecond);

}  // namespace
