#pragma once

#include <QThread>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

// Runs `work(i)` for every i below `count` on up to four threads, the calling one among them, and
// returns once all are done. Items are handed out one at a time, so uneven items even out.
template <typename Work>
void inParallel(qsizetype count, const Work& work)
{
    const qsizetype threads = std::min<qsizetype>(count, std::clamp(QThread::idealThreadCount(), 1, 4));
    std::atomic<qsizetype> next{0};
    const auto run = [&] {
        for (qsizetype i = next++; i < count; i = next++)
            work(i);
    };
    std::vector<std::thread> helpers;
    for (qsizetype t = 1; t < threads; ++t)
        helpers.emplace_back(run);
    run();
    for (std::thread& helper : helpers)
        helper.join();
}
