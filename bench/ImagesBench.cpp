// The image tools on a 24-megapixel photo, beside the command-line tools a user would otherwise run on
// the same file: vipsthumbnail and ImageMagick's convert for the resize, exiftool for the strip. The
// photo is generated once into $TMPDIR/farrowby-bench/ and reused, so a run under `time -v` with one
// benchmark selected measures that case's peak memory alone.
#include "BenchRandom.h"
#include "tools/images/engine/ImageCompressor.h"
#include "tools/images/engine/ImageDecoder.h"
#include "tools/images/engine/ImageEncoder.h"
#include "tools/images/engine/ImageResizer.h"
#include "tools/images/engine/MetadataStrip.h"
#include "tools/images/engine/MonoEffect.h"
#include "tools/images/engine/Watermark.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

#include <cmath>
#include <cstdlib>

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

// The watermark preview at full resolution; the text needs the font database of a GUI application.
void watermark(benchmark::State& state, images::watermark::WatermarkPosition position, int previewWidth = 0)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (QCoreApplication::instance()) {
            state.SkipWithError("another kind of application is running");
            return;
        }
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "bench";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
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

}  // namespace
