// The structured-data engines on large generated files, next to the command-line tools people use
// for the same job: `jq .` and `python3 -m json.tool` (pretty JSON), python3-yaml's C loader with
// `json.dumps` and `yq` (YAML → JSON), and `mlr --icsv --ojson cat` (CSV → JSON). Both sides run as
// processes under /usr/bin/time on the same file, so time and peak memory are measured alike: this
// program runs the engine itself when started with FARROWBY_DATA_TOOL set (see RunToolAndExit).
//
// The screens are measured the same way, as processes of their own: the real screen, offscreen,
// takes a paste of the generated file into its editor while a heartbeat timer on the UI thread
// notes the longest time between two of its ticks (how long the window could not answer), until
// the result is shown and nothing has stalled for a while. The JSON Formatter's figure is the time
// from the paste to the result on screen, next to `jq .` on the same file. `farrowby_bench --busy`
// measures it all again with every core kept busy (BenchMain.cpp).

#include "BenchRandom.h"
#include "ResidentMemory.h"
#include "tools/data/engine/CSVJSON.h"
#include "tools/data/engine/JSONDiff.h"
#include "tools/data/engine/JSONFormatter.h"
#include "tools/data/engine/YAMLJSON.h"

#include <benchmark/benchmark.h>

#include "toolkit/LineToolScreen.h"
#include "toolkit/SegmentedPicker.h"
#include "toolkit/TextInputPanel.h"
#include "toolkit/TextView.h"
#include "toolkit/ToolContext.h"
#include "tools/data/screens/DataRoutes.h"
#include "tools/data/screens/DataScreenConverter.h"
#include "tools/data/screens/JSONDiffView.h"
#include "tools/data/screens/JSONFormatterView.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>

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

// The array of records wrapped in an object, as an API answer often is: {"records": [...]}. Its
// one member holds everything, so nothing can be written before the end when keys are sorted.
QByteArray wrappedJson(qsizetype size)
{
    return "{\"records\":" + jsonArray(size, 0xFEED) + "}";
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

// CSV rows until the text is `size` bytes long or has `rows` rows, whichever comes first.
QByteArray csvDocument(qsizetype size, std::uint64_t rows = UINT64_MAX)
{
    XorShift next(0xC5F);
    QByteArray out = "id,name,email,active,score,city,note\n";
    for (std::uint64_t id = 0; out.size() < size && id < rows; ++id) {
        out += QByteArray::number(id) + ",user-" + QByteArray::number(id) + ",u" + QByteArray::number(id) +
               "@example.com," + (next() % 2 ? "true" : "false") + "," +
               QByteArray::number(double(next() % 100000) / 100.0 + 0.5, 'f', 2) + ",\"" + cities[next() % 8] + "\",";
        if (next() % 5 == 0)
            out += "\"said \"\"" + QByteArray(words[next() % 10]) + "\"\", then left\"";
        out += "\n";
    }
    return out;
}

const char* const tables[] = {"orders", "users", "line_items", "payments", "shipments"};

// SQL as an application log or a dump has it: one statement a line, keywords in any case.
QByteArray sqlDocument(qsizetype size)
{
    XorShift next(0x5A1);
    QByteArray out;
    for (std::uint64_t id = 0; out.size() < size; ++id) {
        const QByteArray table = tables[next() % 5];
        switch (next() % 3) {
        case 0:
            out += "select o.id, o.total, u.name from " + table + " o left join users u on u.id = o.user_id where o.id > " +
                   QByteArray::number(id) + " and u.city = '" + cities[next() % 8] + "' order by o.total desc limit 10;\n";
            break;
        case 1:
            out += "INSERT INTO " + table + " (id, name, score) VALUES (" + QByteArray::number(id) + ", 'user-" +
                   QByteArray::number(id) + "', " + QByteArray::number(double(next() % 10000) / 100.0) + ");\n";
            break;
        default:
            out += "update " + table + " set note = '" + words[next() % 10] + "' where id in (select id from " + table +
                   " where score < " + QByteArray::number(next() % 100) + ");\n";
            break;
        }
    }
    return out;
}

// A style sheet of many rules, laid out by hand.
QByteArray cssDocument(qsizetype size)
{
    XorShift next(0xC55);
    QByteArray out;
    for (std::uint64_t id = 0; out.size() < size; ++id) {
        out += ".card-" + QByteArray::number(id) + " > ." + words[next() % 10] + ":hover, #item-" + QByteArray::number(id) +
               " {\n  color: #" + QByteArray::number(next() % 0xFFFFFF, 16) + ";\n  margin: " +
               QByteArray::number(next() % 40) + "px 0 0 " + QByteArray::number(next() % 40) +
               "px;\n  /* " + words[next() % 10] + " */\n  background: url(\"img/" + words[next() % 10] +
               ".png\") no-repeat;\n}\n\n";
    }
    return out;
}

// JavaScript as written by hand: functions, comments, strings and regular expressions.
QByteArray jsDocument(qsizetype size)
{
    XorShift next(0x15);
    QByteArray out;
    for (std::uint64_t id = 0; out.size() < size; ++id) {
        out += "// " + QByteArray(words[next() % 10]) + " handler\nfunction handle" + QByteArray::number(id) +
               "(event, options) {\n    const name = \"" + cities[next() % 8] + "\";\n    if (/^[a-z]+$/i.test(event.key)) {\n"
               "        return options.values.map((v) => v * " + QByteArray::number(next() % 100) +
               ");\n    }\n    return name + ' ' + event.key;\n}\n\n";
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
    else if (which == "80mb-wrapped.json")
        writeFile(path, wrappedJson(80 * megabyte));
    else if (which == "25mb-a.json")
        writeFile(path, jsonObject(25 * megabyte, false));
    else if (which == "25mb-b.json")
        writeFile(path, jsonObject(25 * megabyte, true));
    else if (which == "50mb.yaml")
        writeFile(path, yamlDocument(50 * megabyte));
    else if (which == "1m-rows.csv")
        writeFile(path, csvDocument(1024 * megabyte, 1'000'000));
    else if (which == "50mb.sql")
        writeFile(path, sqlDocument(50 * megabyte));
    else if (which == "50mb.css")
        writeFile(path, cssDocument(50 * megabyte));
    else if (which == "50mb.js")
        writeFile(path, jsDocument(50 * megabyte));
    return files.emplace(name, path).first->second;
}

// Ticks every millisecond on the UI thread and keeps the longest time between two ticks.
class Heartbeat : public QObject {
public:
    Heartbeat()
    {
        m_clock.start();
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            if (now - m_last > stallNs)
                m_lastStall = now;
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
        m_timer.start(1);
        m_last = m_lastStall = m_clock.nsecsElapsed();
    }
    void reset() { m_longest = 0; }
    double longestMs() const { return double(m_longest) / 1e6; }
    double nowMs() const { return double(m_clock.nsecsElapsed()) / 1e6; }
    // Runs the event loop until `done` holds and nothing has stalled for `quietMs`.
    bool runUntil(const std::function<bool()>& done, int quietMs = 1000, qint64 timeoutMs = 600'000)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < timeoutMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
            const qint64 now = m_clock.nsecsElapsed();
            if (done() && now - m_lastStall > qint64(quietMs) * 1'000'000 && now - m_last < stallNs)
                return true;
        }
        return false;
    }

private:
    static constexpr qint64 stallNs = 50'000'000;
    QElapsedTimer m_clock;
    QTimer m_timer;
    qint64 m_last = 0;
    qint64 m_lastStall = 0;
    qint64 m_longest = 0;
};

// Run as a process of its own: a data screen, offscreen, takes the file (and the second one, for
// the JSON Diff's B) pasted into its editors one after the other. Prints the milliseconds from the
// last paste to its result on screen, the longest UI-thread gap from the first paste on, and the
// resident memory once the screen has settled for a second after the result: what the paste costs
// for as long as the screen stays open.
[[noreturn]] void runScreenAndExit(const QString& tool, int segment, const QString& file, const QString& secondFile)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "farrowby-data-screen";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QWidget* screen = nullptr;
    for (const ToolRoute& route : dataRoutes())
        if (route.name == tool)
            screen = route.make(toolContext(tool));
    if (!screen)
        std::_Exit(4);
    screen->resize(900, 700);
    screen->show();
    QCoreApplication::processEvents();
    if (segment >= 0)
        screen->findChild<SegmentedPicker*>()->segment(segment)->click();
    int shown = 0;
    double shownAt = 0;
    Heartbeat beat;
    const auto onShown = [&] {
        ++shown;
        shownAt = beat.nowMs();
    };
    if (auto* view = qobject_cast<JSONFormatterView*>(screen))
        QObject::connect(view, &JSONFormatterView::resultShown, onShown);
    else if (auto* view = qobject_cast<JSONDiffView*>(screen))
        QObject::connect(view, &JSONDiffView::resultShown, onShown);
    else if (auto* view = qobject_cast<DataScreenConverter*>(screen))
        QObject::connect(view, &DataScreenConverter::resultShown, onShown);
    else if (auto* view = qobject_cast<LineToolScreen*>(screen))
        QObject::connect(view, &LineToolScreen::resultShown, onShown);
    else
        std::_Exit(4);
    const QList<TextInputPanel*> editors = screen->findChildren<TextInputPanel*>();
    QStringList texts{QString::fromUtf8(readFile(file))};
    if (!secondFile.isEmpty())
        texts.append(QString::fromUtf8(readFile(secondFile)));
    beat.runUntil([] { return true; }, 300);
    beat.reset();
    double pastedAt = 0;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const int before = shown;
        // Pasted as the user pastes: the clipboard here is the program's own, read without a copy, so
        // what is measured is the editor and the screen, not the desktop's clipboard transfer.
        QGuiApplication::clipboard()->setText(std::exchange(texts[i], QString()));
        pastedAt = beat.nowMs();
        editors.at(i)->editor()->paste();
        beat.runUntil([&] { return shown > before; });
    }
    const double longestGap = beat.longestMs();
    QElapsedTimer settling;
    settling.start();
    while (settling.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    std::printf("%.1f %.1f %.1f\n", shownAt - pastedAt, longestGap, double(residentBytes()) / double(megabyte));
    std::fflush(stdout);
    std::_Exit(shown > 0 ? 0 : 5);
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
        if (const char* screen = std::getenv("FARROWBY_DATA_SCREEN")) {
            const char* second = std::getenv("FARROWBY_DATA_FILE_B");
            runScreenAndExit(QString::fromUtf8(screen), std::atoi(tool), QString::fromLocal8Bit(file),
                             second ? QString::fromLocal8Bit(second) : QString());
        }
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

// Runs a shell command under /usr/bin/time; its output is thrown away or kept in `output`.
Measured measure(const std::string& command, std::string* output = nullptr)
{
    const std::string report = tempPath("farrowby-data-time.txt").toStdString();
    const std::string kept = tempPath("farrowby-data-output.txt").toStdString();
    const std::string line =
        "/usr/bin/time -f '%e %M' -o '" + report + "' " + command + " > " + (output ? "'" + kept + "'" : "/dev/null");
    Measured m;
    m.ok = std::system(line.c_str()) == 0;
    if (FILE* f = std::fopen(report.c_str(), "r")) {
        double kilobytes = 0;
        if (std::fscanf(f, "%lf %lf", &m.seconds, &kilobytes) == 2)
            m.peakMegabytes = kilobytes / 1024;
        std::fclose(f);
    }
    if (output)
        *output = readFile(QString::fromStdString(kept)).toStdString();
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
    state.counters["ours_per_theirs"] = other.seconds > 0 ? mine.seconds / other.seconds : 0;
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

// The array wrapped in an object: with sorted keys nothing can be written before the end.
void BM_PrettyJson80MBWrappedNextToJq(benchmark::State& state)
{
    compareWithTool(state, "pretty", "80mb-wrapped.json", "jq .");
    state.counters["goal_ours_per_theirs"] = 0.25;
}
BENCHMARK(BM_PrettyJson80MBWrappedNextToJq)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

struct ScreenRun {
    Measured process;
    double resultMs = 0;        // from the last paste to the result on screen
    double longestGapMs = 0;    // the UI thread's longest busy stretch from the first paste on
    double afterMegabytes = 0;  // resident a second after the result
};

ScreenRun runScreen(const char* tool, int segment, const char* file, const char* secondFile)
{
    std::string command = "env FARROWBY_DATA_SCREEN='" + std::string(tool) + "' FARROWBY_DATA_TOOL=" +
                          std::to_string(segment) + " FARROWBY_DATA_FILE='" + fileFor(file).toStdString() + "'";
    if (secondFile)
        command += " FARROWBY_DATA_FILE_B='" + fileFor(secondFile).toStdString() + "'";
    ScreenRun run;
    std::string output;
    run.process = measure(command + " " + self(), &output);
    if (std::sscanf(output.c_str(), "%lf %lf %lf", &run.resultMs, &run.longestGapMs, &run.afterMegabytes) != 3)
        run.process.ok = false;
    return run;
}

// The JSON Formatter's own path with the 80 MB wrapped document pasted, next to `jq .` on the file:
// the time from the paste to the result on screen against jq's whole run, and the screen process's
// peak memory against the size of the file.
void BM_JsonFormatterScreen80MBNextToJq(benchmark::State& state)
{
    const std::string path = fileFor("80mb-wrapped.json").toStdString();
    ScreenRun screen;
    Measured jq;
    for (auto _ : state) {
        screen = runScreen("JSON Formatter", -1, "80mb-wrapped.json", nullptr);
        jq = measure("jq . '" + path + "'");
        if (!screen.process.ok || !jq.ok) {
            state.SkipWithError("a command failed");
            return;
        }
        state.SetIterationTime(screen.resultMs / 1000);
    }
    const double inputMegabytes = double(QFile(fileFor("80mb-wrapped.json")).size()) / megabyte;
    state.counters["screen_s"] = screen.resultMs / 1000;
    state.counters["jq_s"] = jq.seconds;
    state.counters["screen_per_jq"] = screen.resultMs / 1000 / jq.seconds;
    state.counters["goal_screen_per_jq"] = 0.25;
    state.counters["screen_peak_MB"] = screen.process.peakMegabytes;
    state.counters["jq_peak_MB"] = jq.peakMegabytes;
    state.counters["peak_per_input"] = screen.process.peakMegabytes / inputMegabytes;
    state.counters["longest_gap_ms"] = screen.longestGapMs;
}
BENCHMARK(BM_JsonFormatterScreen80MBNextToJq)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Each data screen with a large paste: the longest the UI thread was busy at a stretch (the goal is
// 50 ms), the time to the result, the process's peak memory and what it still holds after.
void screenGap(benchmark::State& state, const char* tool, int segment, const char* file, const char* secondFile = nullptr)
{
    ScreenRun run;
    for (auto _ : state) {
        run = runScreen(tool, segment, file, secondFile);
        if (!run.process.ok) {
            state.SkipWithError("the screen did not show a result");
            return;
        }
        state.SetIterationTime(run.resultMs / 1000);
    }
    state.counters["longest_gap_ms"] = run.longestGapMs;
    state.counters["goal_gap_ms"] = 50;
    state.counters["result_s"] = run.resultMs / 1000;
    state.counters["peak_MB"] = run.process.peakMegabytes;
    state.counters["after_MB"] = run.afterMegabytes;
}
void BM_GapJsonFormatter50MB(benchmark::State& state) { screenGap(state, "JSON Formatter", -1, "50mb.json"); }
void BM_GapJsonDiff2x25MB(benchmark::State& state) { screenGap(state, "JSON Diff", -1, "25mb-a.json", "25mb-b.json"); }
void BM_GapYamlToJson50MB(benchmark::State& state) { screenGap(state, "YAML ↔ JSON", 0, "50mb.yaml"); }
void BM_GapJsonToYaml50MB(benchmark::State& state) { screenGap(state, "YAML ↔ JSON", 1, "50mb.json"); }
void BM_GapCsvToJson1MRows(benchmark::State& state) { screenGap(state, "CSV ↔ JSON", 0, "1m-rows.csv"); }
void BM_GapJsonToCsv50MB(benchmark::State& state) { screenGap(state, "CSV ↔ JSON", 1, "50mb.json"); }
void BM_GapSqlFormatter50MB(benchmark::State& state) { screenGap(state, "SQL Formatter", -1, "50mb.sql"); }
void BM_GapCssTools50MB(benchmark::State& state) { screenGap(state, "CSS Tools", -1, "50mb.css"); }
void BM_GapJsMinifier50MB(benchmark::State& state) { screenGap(state, "JS Minifier", -1, "50mb.js"); }
BENCHMARK(BM_GapJsonFormatter50MB)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GapJsonDiff2x25MB)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GapYamlToJson50MB)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GapJsonToYaml50MB)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GapCsvToJson1MRows)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GapJsonToCsv50MB)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GapSqlFormatter50MB)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GapCssTools50MB)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GapJsMinifier50MB)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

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
