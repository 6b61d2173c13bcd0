// The first-run flow's frames: the whole 700 × 500 flow painted offscreen, frame after frame at 60 fps on
// a hand-stepped clock, for the menu-bar film and for the completion screen's burst. Every frame should
// take under 8 ms; the counters give the worst and the median frame in milliseconds. A frame is timed
// in the thread's own CPU time, so other programs sharing the machine do not stretch it.
#include "onboarding/Confetti.h"
#include "onboarding/FlowClock.h"
#include "onboarding/OnboardingView.h"
#include "platform/UserDefaults.h"
#include "theme/Style.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QJsonArray>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

constexpr double frameSeconds = 1.0 / 60.0;

double threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The flow needs a widget application; another benchmark of this program may have made one already.
bool ensureWidgetApplication(benchmark::State& state)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        return true;
    if (QCoreApplication::instance()) {
        state.SkipWithError("another kind of application is running");
        return false;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    auto* app = new QApplication(argc, argv);
    Style::applyApplicationFont(*app);
    return true;
}

// A fixed generator, so every run throws the same confetti.
class FixedUniformSource final : public UniformSource {
public:
    std::uint64_t below(std::uint64_t bound) override
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return (m_state >> 11) % bound;
    }

private:
    std::uint64_t m_state = 42;
};

QJsonArray twelveFavorites()
{
    return QJsonArray{"Word Counter",   "Case Converter", "JSON Formatter", "Color Converter",
                      "Slugify",        "Timer",          "Base64 Codec",   "UUID Generator",
                      "Hash Generator", "URL Codec",      "Sort Lines",     "Lorem Ipsum"};
}

struct FrameTimes {
    std::vector<double> milliseconds;

    void report(benchmark::State& state)
    {
        if (milliseconds.empty())
            return;
        std::sort(milliseconds.begin(), milliseconds.end());
        state.counters["frames"] = double(milliseconds.size());
        state.counters["worst_ms"] = milliseconds.back();
        state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
        state.counters["over_8ms"] =
            double(std::count_if(milliseconds.begin(), milliseconds.end(), [](double ms) { return ms >= 8.0; }));
    }
};

// Opens the flow on `screen`, lets the screen's slide-in finish, then paints `seconds` of frames.
void runFrames(benchmark::State& state, int screen, double seconds)
{
    if (!ensureWidgetApplication(state))
        return;
    FrameTimes times;
    for (auto _ : state) {
        ManualFlowClock clock;
        MemoryUserDefaults defaults({{"favoriteNames", twelveFavorites()}});
        FixedUniformSource random;
        OnboardingView view([] {}, OnboardingServices{&clock, &defaults, &random});
        view.show();
        QImage frame(view.size(), QImage::Format_ARGB32_Premultiplied);
        view.showScreen(screen);
        // Measured from the moment the screen is current: its entrance is part of what is drawn.
        const int count = int(seconds / frameSeconds + 0.5);
        double total = 0;
        for (int i = 0; i <= count; ++i) {
            const double start = threadMilliseconds();
            if (i > 0)
                clock.advance(frameSeconds);
            view.refresh();
            frame.fill(Qt::transparent);
            {
                QPainter painter(&frame);
                view.render(&painter);
            }
            const double ms = threadMilliseconds() - start;
            times.milliseconds.push_back(ms);
            total += ms;
        }
        state.SetIterationTime(total / 1000.0);
        benchmark::DoNotOptimize(frame.constBits());
    }
    times.report(state);
}

// One full run of the menu-bar film (about 9.14 s) and the screen's own entrance.
void BM_OnboardingFilmFrames(benchmark::State& state) { runFrames(state, 1, 9.2); }
BENCHMARK(BM_OnboardingFilmFrames)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The completion screen from the burst until the confetti has gone (10/3 s), with the shimmer and a
// marquee of twelve favourites running.
void BM_OnboardingCompletionFrames(benchmark::State& state) { runFrames(state, 3, 10.0 / 3.0); }
BENCHMARK(BM_OnboardingCompletionFrames)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The favourites picker from its first frame through its entrance, the grid filling in behind it.
void BM_OnboardingPickerFrames(benchmark::State& state) { runFrames(state, 2, 1.0); }
BENCHMARK(BM_OnboardingPickerFrames)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
