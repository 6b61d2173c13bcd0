// The image tools on a 24-megapixel photo, beside the command-line tools a user would otherwise run on
// the same file: vipsthumbnail and ImageMagick's convert for the resize, exiftool for the strip, `vips
// copy` for the Format Converter (both as whole processes, time and peak memory side by side). The
// photo is generated once into $TMPDIR/farrowby-bench/ and reused, so a run under `time -v` with one
// benchmark selected measures that case's peak memory alone. The screens themselves open the photo on
// an offscreen display while a 5 ms timer on the UI thread measures the longest stretch it stood still.
#include "BenchRandom.h"
#include "UiHeartbeat.h"
#include "common/WorkPool.h"
#include "tools/images/engine/ImageCompressor.h"
#include "tools/images/engine/ImageDecoder.h"
#include "tools/images/engine/ImageEncoder.h"
#include "tools/images/engine/ImageResizer.h"
#include "tools/images/engine/MetadataList.h"
#include "tools/images/engine/MetadataStrip.h"
#include "tools/images/engine/MonoEffect.h"
#include "tools/images/engine/Watermark.h"
#include "platform/FilePanels.h"
#include "platform/Pasteboard.h"
#include "toolkit/ToolServices.h"
#include "toolkit/ToolContext.h"
#include "toolkit/ActionButton.h"
#include "toolkit/FileDropFrame.h"
#include "tools/images/screens/ColorToBlackWhiteView.h"
#include "tools/images/screens/CropImageView.h"
#include "tools/images/screens/FlipRotateView.h"
#include "tools/images/screens/FormatConverterView.h"
#include "tools/images/screens/ImageCompressorView.h"
#include "tools/images/screens/ImageResizerView.h"
#include "tools/images/screens/StripEXIFView.h"
#include "tools/images/screens/WatermarkView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSlider>
#include <QStandardPaths>
#include <QTimer>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int photoWidth = 6000;
constexpr int photoHeight = 4000;

QString benchFolder()
{
    const QString folder = QDir::temp().filePath(QStringLiteral("farrowby-bench"));
    QDir().mkpath(folder);
    return folder;
}

// Smooth light and shade with fine grain, so the JPEG weighs what a camera's does (about 8 MB).
QImage makePhoto()
{
    QImage photo(photoWidth, photoHeight, QImage::Format_RGB32);
    XorShift next(0x5DEECE66DULL);
    for (int y = 0; y < photoHeight; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photoWidth; ++x) {
            const double u = double(x) / photoWidth, v = double(y) / photoHeight;
            const int grain = int(next() % 24) - 12;
            const int r = int(128 + 90 * std::sin(6.0 * u + 2.0 * v)) + grain;
            const int g = int(120 + 80 * std::cos(4.0 * v - 3.0 * u)) + grain;
            const int b = int(110 + 70 * std::sin(9.0 * (u + v))) + grain;
            row[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
    return photo;
}

const QString& photoPath()
{
    static const QString path = [] {
        const QString file = QDir(benchFolder()).filePath(QStringLiteral("photo-6000x4000.jpg"));
        if (!QFile::exists(file)) {
            QFile out(file);
            out.open(QIODevice::WriteOnly);
            out.write(*images::encodeJpeg(makePhoto(), 90));
        }
        return file;
    }();
    return path;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

const QByteArray& photoBytes()
{
    static const QByteArray bytes = readAll(photoPath());
    return bytes;
}

const QImage& photoPicture()
{
    static const QImage picture = images::decodeBytes(photoBytes()).image;
    return picture;
}

// The photo with EXIF (camera, time, GPS), XMP and IPTC, written by exiftool once.
const QString& taggedPhotoPath()
{
    static const QString path = [] {
        const QString file = QDir(benchFolder()).filePath(QStringLiteral("photo-tagged.jpg"));
        if (!QFile::exists(file)) {
            QFile::copy(photoPath(), file);
            QProcess::execute(QStringLiteral("exiftool"),
                              {"-q", "-q", "-overwrite_original", "-Make=Bench", "-Model=Cam 1", "-Artist=Jane Doe",
                               "-DateTimeOriginal=2021:05:04 10:11:12", "-GPSLatitude=48.137", "-GPSLatitudeRef=N",
                               "-GPSLongitude=11.575", "-GPSLongitudeRef=E", "-XMP-dc:Creator=Jane Doe",
                               "-XMP-dc:Description=At home", "-IPTC:Keywords=private", "-IPTC:City=Munich",
                               "-Orientation#=1", file});
        }
        return file;
    }();
    return path;
}

// The wall time of one run of an outside program, set as the iteration's time.
void runTool(benchmark::State& state, const QString& program, const QStringList& arguments)
{
    if (QStandardPaths::findExecutable(program).isEmpty()) {
        state.SkipWithError("not installed");
        return;
    }
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const int code = QProcess::execute(program, arguments);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (code != 0) {
            state.SkipWithError("the tool failed");
            return;
        }
    }
}

QString outPath(const char* name) { return QDir(benchFolder()).filePath(QString::fromLatin1(name)); }

// Resize to 1500 × 1000 and encode as the Resizer saves it (JPEG, quality 90), from the file's bytes.
void BM_ImagesResize(benchmark::State& state)
{
    const QByteArray& bytes = photoBytes();
    for (auto _ : state) {
        const auto out = images::renderResized(bytes, u"photo.jpg", 1500, 1000);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_ImagesResize)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImagesResizeVipsthumbnail(benchmark::State& state)
{
    runTool(state, QStringLiteral("vipsthumbnail"),
            {photoPath(), "--size", "1500x1000!", "-o", outPath("vips-1500x1000.jpg") + "[Q=90]"});
}
BENCHMARK(BM_ImagesResizeVipsthumbnail)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_ImagesResizeConvert(benchmark::State& state)
{
    runTool(state, QStringLiteral("convert"),
            {photoPath(), "-resize", "1500x1000!", "-quality", "90", outPath("convert-1500x1000.jpg")});
}
BENCHMARK(BM_ImagesResizeConvert)->Unit(benchmark::kMillisecond)->UseManualTime();

// The compressor's whole search at the default quality (70 % of the file's size), from the upright picture.
void BM_ImagesCompressorBisection(benchmark::State& state)
{
    const images::CompressorSource source{photoBytes(), images::CompressorKind::jpeg, photoPicture()};
    int encodes = 0;
    for (auto _ : state) {
        const images::BisectionResult result = images::compressImage(source, images::defaultCompressorQuality);
        encodes = result.encodes;
        benchmark::DoNotOptimize(result);
    }
    state.counters["encodes"] = encodes;
}
BENCHMARK(BM_ImagesCompressorBisection)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImagesBlackAndWhite(benchmark::State& state)
{
    const QImage& picture = photoPicture();
    for (auto _ : state)
        benchmark::DoNotOptimize(images::monoPhoto(picture));
}
BENCHMARK(BM_ImagesBlackAndWhite)->Unit(benchmark::kMillisecond)->UseRealTime();

// The PNG writer every other tool saves with (Crop, Flip & Rotate, Black & White, Watermark), on the
// whole decoded photo; BM_ImagesConvertToPngBesideVips has `vips copy` to PNG to set it against.
void BM_ImagesEncodePng(benchmark::State& state)
{
    const QImage& picture = photoPicture();
    for (auto _ : state)
        benchmark::DoNotOptimize(images::encodePng(picture));
}
BENCHMARK(BM_ImagesEncodePng)->Unit(benchmark::kMillisecond)->UseRealTime();

// Decoding the photo, as every tool does on a load.
void BM_ImagesDecode(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(images::decodeBytes(photoBytes()));
}
BENCHMARK(BM_ImagesDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

// Strip EXIF, from reading the tagged file to the stripped bytes, beside `exiftool -all=` on a copy.
void BM_ImagesStrip(benchmark::State& state)
{
    const QString& path = taggedPhotoPath();
    for (auto _ : state) {
        const auto copy = images::strip::stripMetadata(readAll(path), u"photo-tagged.jpg");
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_ImagesStrip)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImagesStripExiftool(benchmark::State& state)
{
    const QString copy = outPath("exiftool-stripped.jpg");
    QFile::remove(copy);
    runTool(state, QStringLiteral("exiftool"), {"-q", "-q", "-all=", "-o", copy, taggedPhotoPath()});
    QFile::remove(copy);
}
// exiftool refuses to write over an existing output, so every iteration needs its own: one iteration.
BENCHMARK(BM_ImagesStripExiftool)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The application the screens and the watermark's text need, on the offscreen display; null when
// another kind of application already runs in this process.
QApplication* widgetApplication()
{
    if (QCoreApplication::instance())
        return qobject_cast<QApplication*>(QCoreApplication::instance());
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
}

// The watermark preview at full resolution.
void watermark(benchmark::State& state, images::watermark::WatermarkPosition position, int previewWidth = 0)
{
    if (!widgetApplication()) {
        state.SkipWithError("another kind of application is running");
        return;
    }
    const QImage& photo = photoPicture();
    // A preview for the screen can be drawn on the photo scaled to the screen; the layout is in points,
    // so it looks the same, and the save draws at full resolution.
    const QImage picture = previewWidth ? photo.scaledToWidth(previewWidth, Qt::SmoothTransformation) : photo;
    images::watermark::WatermarkSettings settings;
    settings.position = position;
    for (auto _ : state)
        benchmark::DoNotOptimize(images::watermark::renderWatermark(picture, QSizeF(photo.size()), settings));
}
void BM_ImagesWatermarkTiled(benchmark::State& state) { watermark(state, images::watermark::WatermarkPosition::tiled); }
BENCHMARK(BM_ImagesWatermarkTiled)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_ImagesWatermarkAnchor(benchmark::State& state)
{
    watermark(state, images::watermark::WatermarkPosition::bottomRight);
}
BENCHMARK(BM_ImagesWatermarkAnchor)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_ImagesWatermarkPreviewTiled(benchmark::State& state)
{
    watermark(state, images::watermark::WatermarkPosition::tiled, 1200);
}
BENCHMARK(BM_ImagesWatermarkPreviewTiled)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- Format Converter beside `vips copy`, both whole processes ----

struct ProcessFigures {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double peakMB = 0;
    bool ok = false;
};

// Runs the program to its end under GNU time, its output thrown away, and reads what the system counted
// for it. Through time, a small process, because a child's peak memory starts from the memory of the
// process that started it, which here holds the photo.
ProcessFigures runProcess(const std::vector<std::string>& command)
{
    ProcessFigures figures;
    const std::string report = outPath("time-report.txt").toStdString();
    std::vector<std::string> words = {"/usr/bin/time", "-f", "%U %S %M", "-o", report};
    words.insert(words.end(), command.begin(), command.end());
    // The converter's save waits for its file to reach the disk (as every save of the program does);
    // without this, that wait would take in whatever the previous run left unwritten as well.
    ::sync();
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return figures;
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return figures;
    figures.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double user = 0, system = 0, peakKB = 0;
    std::FILE* file = std::fopen(report.c_str(), "r");
    const bool read = file && std::fscanf(file, "%lf %lf %lf", &user, &system, &peakKB) == 3;
    if (file)
        std::fclose(file);
    figures.cpuSeconds = user + system;
    figures.peakMB = peakKB / 1024.0;
    figures.ok = read && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return figures;
}

// The Format Converter's path (the file opened as the screen opens it, converted, saved) as a one-shot
// process beside `vips copy` on the tagged photo, in turn; the counters give medians and their ratios.
void convertBesideVips(benchmark::State& state, const char* extension, const char* vipsOptions)
{
#ifndef FARROWBY_ONESHOT
    state.SkipWithError("built without the one-shot converter");
    return;
#else
    if (QStandardPaths::findExecutable(QStringLiteral("vips")).isEmpty() || !QFile::exists(QStringLiteral("/usr/bin/time"))) {
        state.SkipWithError("vips or GNU time is not installed");
        return;
    }
    const std::string source = taggedPhotoPath().toStdString();
    const std::string ours = outPath("converted.").toStdString() + extension;
    const std::string theirs = outPath("vips-converted.").toStdString() + extension;
    std::vector<ProcessFigures> ourRuns, vipsRuns;
    for (auto _ : state) {
        const ProcessFigures a = runProcess({FARROWBY_ONESHOT, "convert", source, ours});
        const ProcessFigures b = runProcess({"vips", "copy", source, theirs + vipsOptions});
        if (!a.ok || !b.ok) {
            state.SkipWithError(a.ok ? "vips failed" : "the converter failed");
            return;
        }
        state.SetIterationTime(a.wallSeconds);
        ourRuns.push_back(a);
        vipsRuns.push_back(b);
    }
    const auto median = [](std::vector<ProcessFigures> runs, double ProcessFigures::*field) {
        std::sort(runs.begin(), runs.end(), [field](const auto& x, const auto& y) { return x.*field < y.*field; });
        return runs[runs.size() / 2].*field;
    };
    const double cpu = median(ourRuns, &ProcessFigures::cpuSeconds), vipsCpu = median(vipsRuns, &ProcessFigures::cpuSeconds);
    const double wall = median(ourRuns, &ProcessFigures::wallSeconds), vipsWall = median(vipsRuns, &ProcessFigures::wallSeconds);
    const double peak = median(ourRuns, &ProcessFigures::peakMB), vipsPeak = median(vipsRuns, &ProcessFigures::peakMB);
    state.counters["cpu_s"] = cpu;
    state.counters["vips_cpu_s"] = vipsCpu;
    state.counters["cpu_ratio"] = cpu / vipsCpu;
    state.counters["wall_ratio"] = wall / vipsWall;
    state.counters["peak_MB"] = peak;
    state.counters["vips_peak_MB"] = vipsPeak;
    state.counters["peak_ratio"] = peak / vipsPeak;
    std::printf("Format Converter to %s: cpu %.2f s vs vips %.2f s (%.2fx), wall %.2f s vs %.2f s (%.2fx), "
                "peak %.0f MB vs %.0f MB (%.2fx); goal: each within 1.5x\n",
                extension, cpu, vipsCpu, cpu / vipsCpu, wall, vipsWall, wall / vipsWall, peak, vipsPeak, peak / vipsPeak);
#endif
}
void BM_ImagesConvertToPngBesideVips(benchmark::State& state) { convertBesideVips(state, "png", ""); }
BENCHMARK(BM_ImagesConvertToPngBesideVips)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
// At the converter's default quality, so both write the same quality.
void BM_ImagesConvertToJpegBesideVips(benchmark::State& state) { convertBesideVips(state, "jpg", "[Q=85]"); }
BENCHMARK(BM_ImagesConvertToJpegBesideVips)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

// ---- The screens opening the photo: how long the UI thread stands still ----

// Open dialogs that answer with the photo, save dialogs with a file in the bench folder.
class AnsweringPanels final : public FilePanels {
public:
    void chooseFilesToOpen(QWidget*, const OpenRequest&, std::function<void(const QStringList&)> done) override
    {
        done({openAnswer});
    }
    void chooseSaveFile(QWidget*, const SaveRequest&, std::function<void(const QString&)> done) override
    {
        done(saveAnswer);
    }
    QString openAnswer;
    QString saveAnswer;
};

// Runs the event loop until the screen has nothing left running (a minute at most) and a little
// longer, for the paints that follow.
bool settle(const ImageToolScreen& screen)
{
    QElapsedTimer timer;
    timer.start();
    while (screen.isBusy() && timer.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const bool idle = !screen.isBusy();
    QElapsedTimer after;
    after.start();
    while (after.elapsed() < 30)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return idle;
}

struct ScreenCase {
    const char* name;
    std::function<ImageToolScreen*(const ToolContext&)> make;
};

template <typename View>
ScreenCase screenCase(const char* name)
{
    return {name, [](const ToolContext& context) -> ImageToolScreen* { return new View(context); }};
}

// Every image tool opens the photo (after a small picture, as a user changing pictures does); the
// Format Converter then converts it to PNG and saves it. The longest gap is set against the goal of 50 ms.
void BM_ImagesScreensOpenLargePhoto(benchmark::State& state)
{
    if (!widgetApplication()) {
        state.SkipWithError("another kind of application is running");
        return;
    }
    const QString photo = photoPath();
    const QString small = outPath("small.png");
    QImage(64, 48, QImage::Format_RGB32).save(small);
    MemoryPasteboard clipboard;
    AnsweringPanels panels;
    ToolServices services(ToolServices::Parts{&clipboard, nullptr, nullptr, &panels, nullptr, nullptr, nullptr});
    const std::vector<ScreenCase> cases = {
        screenCase<ColorToBlackWhiteView>("Black & White"), screenCase<ImageResizerView>("Image Resizer"),
        screenCase<FormatConverterView>("Format Converter"), screenCase<ImageCompressorView>("Image Compressor"),
        screenCase<CropImageView>("Crop Image"),          screenCase<FlipRotateView>("Flip & Rotate"),
        screenCase<StripEXIFView>("Strip EXIF"),          screenCase<WatermarkView>("Watermark"),
    };
    double longestOpen = 0, longestConvert = 0;
    for (auto _ : state) {
        for (const ScreenCase& c : cases) {
            std::unique_ptr<ImageToolScreen> screen(c.make(toolContext(QString::fromUtf8(c.name), [] {}, &services)));
            screen->resize(780, 520);
            screen->show();
            panels.openAnswer = small;
            screen->selectImage();
            settle(*screen);
            UiHeartbeat beat;
            QElapsedTimer wall;
            panels.openAnswer = photo;
            beat.start();
            wall.start();
            screen->selectImage();
            const bool spinnerAtOnce = screen->frame()->showsLoading();
            if (!settle(*screen) || !screen->hasImage()) {
                state.SkipWithError("the photo did not open");
                return;
            }
            const double gap = beat.longestMs();
            longestOpen = std::max(longestOpen, gap);
            std::printf("%-17s open %5lld ms, spinner at once: %s, longest UI gap %6.1f ms (goal 50 ms)\n", c.name,
                        static_cast<long long>(wall.elapsed()), spinnerAtOnce ? "yes" : "no", gap);
            if (auto* converter = dynamic_cast<FormatConverterView*>(screen.get())) {
                panels.saveAnswer = outPath("screen-converted.png");
                beat.start();
                wall.start();
                converter->convertButton()->click();
                settle(*screen);
                const double convertGap = beat.longestMs();
                longestConvert = std::max(longestConvert, convertGap);
                std::printf("%-17s convert to PNG and save %5lld ms, longest UI gap %6.1f ms (goal 50 ms)\n", c.name,
                            static_cast<long long>(wall.elapsed()), convertGap);
            }
            if (auto* compressor = dynamic_cast<ImageCompressorView*>(screen.get())) {
                // A user dragging the quality across its range while the photo compresses.
                QSlider* slider = compressor->qualitySlider();
                beat.start();
                wall.start();
                for (int step = slider->minimum(); step <= slider->maximum(); ++step) {
                    slider->setValue(step);
                    QElapsedTimer held;
                    held.start();
                    while (held.elapsed() < 40)
                        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                }
                settle(*screen);
                const double dragGap = beat.longestMs();
                longestOpen = std::max(longestOpen, dragGap);
                std::printf("%-17s drag the quality across %5lld ms, longest UI gap %6.1f ms (goal 50 ms)\n", c.name,
                            static_cast<long long>(wall.elapsed()), dragGap);
            }
            std::fflush(stdout);
            screen.reset();
            common::workPool().waitForDone();
        }
    }
    state.counters["open_gap_ms"] = longestOpen;
    state.counters["convert_gap_ms"] = longestConvert;
    state.counters["gap_vs_goal"] = std::max(longestOpen, longestConvert) / 50.0;
}
BENCHMARK(BM_ImagesScreensOpenLargePhoto)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// A camera file with maker notes can carry several hundred entries: Strip EXIF shows a list of 600.
// The longest gap is set against the goal of 50 ms.
void BM_StripExifShowsSixHundredEntries(benchmark::State& state)
{
    if (!widgetApplication()) {
        state.SkipWithError("another kind of application is running");
        return;
    }
    const QString small = outPath("small.png");
    QImage(64, 48, QImage::Format_RGB32).save(small);
    MemoryPasteboard clipboard;
    AnsweringPanels panels;
    panels.openAnswer = small;
    ToolServices services(ToolServices::Parts{&clipboard, nullptr, nullptr, &panels, nullptr, nullptr, nullptr});
    double longest = 0;
    for (auto _ : state) {
        StripEXIFView screen(toolContext(QStringLiteral("Strip EXIF"), [] {}, &services));
        screen.resize(780, 520);
        screen.show();
        screen.setReader([](const QByteArray&) {
            std::vector<images::metadata::Entry> entries;
            const char* groups[] = {"Exif", "TIFF", "GPS", "IPTC", "MakerNote"};
            for (int i = 0; i < 600; ++i)
                entries.push_back({QStringLiteral("%1 > Tag%2").arg(QString::fromUtf8(groups[i % 5])).arg(i, 3, 10, QLatin1Char('0')),
                                   QStringLiteral("value number %1 with some text").arg(i)});
            images::metadata::sortEntries(entries);
            return entries;
        });
        UiHeartbeat beat;
        beat.start();
        screen.selectImage();
        if (!settle(screen) || screen.metadata().size() != 600) {
            state.SkipWithError("the list did not come");
            return;
        }
        const double gap = beat.longestMs();
        longest = std::max(longest, gap);
        std::printf("Strip EXIF list of 600 entries: longest UI gap %6.1f ms (goal 50 ms)\n", gap);
        std::fflush(stdout);
    }
    state.counters["list_gap_ms"] = longest;
    state.counters["gap_vs_goal"] = longest / 50.0;
}
BENCHMARK(BM_StripExifShowsSixHundredEntries)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
