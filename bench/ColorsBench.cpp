// The gradient export from the colours to the PNG file on disk, at the largest preset (3:2,
// 1800 x 1200) and at the largest square a custom size allows (8192 x 8192), next to ImageMagick's
// `convert` drawing the same gradient into a PNG file.

#include "tools/colors/engine/GradientGenerator.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QString>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const QString& outputPath()
{
    static const QString path = QDir::temp().filePath(QStringLiteral("farrowby-bench-gradient.png"));
    return path;
}

// The light appearance's starting colours at the starting angle, left to right.
void BM_GradientExport(benchmark::State& state)
{
    const QSize size(int(state.range(0)), int(state.range(1)));
    const auto [color1, color2] = defaultGradientColors(false);
    qint64 pngBytes = 0;
    for (auto _ : state) {
        const auto png = renderGradientPng(color1, color2, 90, size);
        if (!png || !saveFileAtomically(outputPath(), *png)) {
            state.SkipWithError("export failed");
            return;
        }
        pngBytes = png->size();
    }
    state.counters["png_bytes"] = double(pngBytes);
    state.SetItemsProcessed(std::int64_t(state.iterations()) * size.width() * size.height());
    QFile::remove(outputPath());
}
BENCHMARK(BM_GradientExport)->Args({1800, 1200})->Args({8192, 8192})->Unit(benchmark::kMillisecond)->UseRealTime();

// The same export at each zlib level, for the level the tool uses.
void BM_GradientPngLevel(benchmark::State& state)
{
    const auto [color1, color2] = defaultGradientColors(false);
    const QImage image = renderGradientImage(color1, color2, 90, {1800, 1200});
    qint64 pngBytes = 0;
    for (auto _ : state) {
        const auto png = encodePng(image, int(state.range(0)));
        if (!png) {
            state.SkipWithError("encoding failed");
            return;
        }
        pngBytes = png->size();
    }
    state.counters["png_bytes"] = double(pngBytes);
}
BENCHMARK(BM_GradientPngLevel)->DenseRange(1, 9, 1)->Unit(benchmark::kMillisecond);

void BM_ImageMagickGradient(benchmark::State& state)
{
    const std::string size = std::to_string(state.range(0)) + "x" + std::to_string(state.range(1));
    const std::string command = "convert -size " + size
        + " -define gradient:angle=90 'gradient:#007AFF-#AF52DE' 'PNG24:" + outputPath().toStdString() + "'";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("convert failed");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["png_bytes"] = double(QFile(outputPath()).size());
    state.SetItemsProcessed(std::int64_t(state.iterations()) * state.range(0) * state.range(1));
    QFile::remove(outputPath());
}
BENCHMARK(BM_ImageMagickGradient)->Args({1800, 1200})->Args({8192, 8192})->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
