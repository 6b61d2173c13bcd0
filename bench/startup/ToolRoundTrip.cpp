// Opens every tool in turn from the browser of the real program, a few rounds over, and reports how
// long each takes from the open to its header's first paint and from Back to the browser's first
// paint, and the memory the process holds after each round. Usage: farrowby_tool_round_trip [ROUNDS]
// (default 3) [TOOL] (only that tool). Run it with onboarding completed, so the browser is what the window shows.
#include "browser/ContentView.h"
#include "catalog/Tool.h"
#include "shell/Program.h"
#include "theme/Style.h"

#include "../ResidentMemory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

long long heapInUse() { return static_cast<long long>(mallinfo2().uordblks); }

// Processor time of the UI thread, in milliseconds: unlike the wall clock it does not grow when other
// programs load the machine.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Elapsed time in nanoseconds, from a clock that setting the system time does not move.
qint64 wallNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Waits, running the event loop, until a frame of the window paints `target` (or one of its children),
// and notes when that frame was done: at the first event that is not part of its painting. Made before
// the action it times, since a frame may be painted before the action returns; paints into a picture
// (no frame of the window) do not count.
class PaintWaiter : public QObject {
public:
    explicit PaintWaiter(QWidget* target) : m_target(target) { qApp->installEventFilter(this); }
    ~PaintWaiter() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest) {
            m_inFrame = true;
        } else if (event->type() == QEvent::Paint) {
            if (m_inFrame && !m_painted && watched->isWidgetType()) {
                auto* widget = static_cast<QWidget*>(watched);
                m_painted = widget == m_target || m_target->isAncestorOf(widget);
            }
        } else if (m_painted && !m_done) {
            markDone();
        } else {
            m_inFrame = false;
        }
        return false;
    }
    // Returns false when nothing was painted within a second.
    bool wait()
    {
        QElapsedTimer timeout;
        timeout.start();
        while (!m_painted && timeout.elapsed() < 1000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (!m_done)
            markDone();
        return m_painted;
    }
    double doneCpuMs() const { return m_doneCpu; }
    qint64 doneNs() const { return m_doneNs; }

private:
    void markDone();

    QWidget* m_target;
    bool m_inFrame = false;
    bool m_painted = false;
    bool m_done = false;
    double m_doneCpu = 0;
    qint64 m_doneNs = 0;
};

void PaintWaiter::markDone()
{
    m_done = true;
    m_doneCpu = threadCpuMs();
    m_doneNs = wallNs();
}

// Runs the event loop for `ms` so pending deletions and animations settle.
void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct Timing {
    QString tool;
    double openMs = 0;
    double backMs = 0;
    double openCpuMs = 0;
    double backCpuMs = 0;
    long long heapGrowth = 0;  // live heap after the round trip minus before it
};

void run(QWidget* window, int rounds, const QString& only)
{
    auto* content = window->findChild<ContentView*>();
    if (!content) {
        std::fprintf(stderr, "the window shows no browser: complete onboarding first\n");
        std::exit(2);
    }
    settle(1000);
    std::printf("start: rss %.1f MB, heap %.1f MB\n", residentBytes() / 1048576.0, heapInUse() / 1048576.0);
    std::vector<long long> roundRss;
    std::vector<long long> roundHeap;
    for (int round = 1; round <= rounds; ++round) {
        std::vector<Timing> timings;
        for (const Tool& tool : Tool::allTools()) {
            if (!only.isEmpty() && tool.name != only)
                continue;
            Timing timing{tool.name};
            const long long heapBefore = heapInUse();
            {
                // The screen (header included) is built and drawn by the time the slide's first frame
                // is painted, whether it is drawn live or from a picture.
                PaintWaiter painted(content);
                const qint64 wall = wallNs();
                const double cpu = threadCpuMs();
                content->setActiveTool(tool);
                if (!painted.wait())
                    std::fprintf(stderr, "%s: no frame within a second of opening\n", qPrintable(tool.name));
                timing.openMs = (painted.doneNs() - wall) / 1e6;
                timing.openCpuMs = painted.doneCpuMs() - cpu;
            }
            // Give the screen the time a user would take before going back: its slide ends and its
            // deferred work runs.
            settle(Style::springDurationMs + 150);
            {
                PaintWaiter painted(content);
                const qint64 wall = wallNs();
                const double cpu = threadCpuMs();
                content->setActiveTool(std::nullopt);
                if (!painted.wait())
                    std::fprintf(stderr, "%s: no frame within a second of Back\n", qPrintable(tool.name));
                timing.backMs = (painted.doneNs() - wall) / 1e6;
                timing.backCpuMs = painted.doneCpuMs() - cpu;
            }
            settle(Style::springDurationMs + 150);
            timing.heapGrowth = heapInUse() - heapBefore;
            timings.push_back(timing);
        }
        settle(500);
        roundRss.push_back(residentBytes());
        roundHeap.push_back(heapInUse());
        const auto slowestOpen = std::max_element(timings.begin(), timings.end(),
                                                  [](const Timing& a, const Timing& b) { return a.openMs < b.openMs; });
        const auto slowestBack = std::max_element(timings.begin(), timings.end(),
                                                  [](const Timing& a, const Timing& b) { return a.backMs < b.backMs; });
        std::printf("round %d: rss %.1f MB, heap %.1f MB; slowest open %.1f ms (%s), slowest back %.1f ms (%s)\n", round,
                    roundRss.back() / 1048576.0, roundHeap.back() / 1048576.0, slowestOpen->openMs,
                    qPrintable(slowestOpen->tool), slowestBack->backMs, qPrintable(slowestBack->tool));
        if (round == rounds && round > 1) {
            // What still grows once every screen has been open before: caches filling.
            std::vector<Timing> growth = timings;
            std::sort(growth.begin(), growth.end(),
                      [](const Timing& a, const Timing& b) { return a.heapGrowth > b.heapGrowth; });
            for (std::size_t i = 0; i < growth.size() && i < 6 && growth[i].heapGrowth > 4096; ++i)
                std::printf("  heap %+7.1f kB after %s\n", growth[i].heapGrowth / 1024.0, qPrintable(growth[i].tool));
        }
        if (round == rounds) {
            std::sort(timings.begin(), timings.end(), [](const Timing& a, const Timing& b) { return a.openMs > b.openMs; });
            for (const Timing& t : timings)
                std::printf("  %-28s open %6.1f ms (cpu %5.1f)  back %5.1f ms (cpu %5.1f)\n", qPrintable(t.tool),
                            t.openMs, t.openCpuMs, t.backMs, t.backCpuMs);
        }
    }
    std::printf("growth after round 1: rss %+.1f MB, heap %+.1f MB\n", (roundRss.back() - roundRss.front()) / 1048576.0,
                (roundHeap.back() - roundHeap.front()) / 1048576.0);
    QCoreApplication::exit(0);
}

}  // namespace

int main(int argc, char* argv[])
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    return runProgram(1, argv, [rounds, only](QWidget* window) {
        QTimer::singleShot(0, window, [window, rounds, only] { run(window, rounds, only); });
    });
}
