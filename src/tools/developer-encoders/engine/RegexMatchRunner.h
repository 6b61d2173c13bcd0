#pragma once

#include "tools/developer-encoders/engine/LatestOnlyWork.h"
#include "tools/developer-encoders/engine/RegexMatching.h"

#include <QObject>
#include <QThreadPool>

#include <functional>
#include <optional>

namespace Regex {

// What a finished run leaves for the regex tester to show.
struct RunResult {
    std::optional<QString> error;  // the compile failure; none for an empty or valid pattern
    MatchList matches;             // empty after an error, an empty text or a time-out
    bool timedOut = false;
};

// Runs the regex tester's searches: a pause for further edits, then a compile on the caller's
// thread, then the search on a worker of a small pool of its own with a copy of the pattern, under
// a time limit. Each new run supersedes the one before, which stops at once and delivers nothing.
// Destroying the runner stops its work and waits for its workers.
class MatchRunner : public QObject {
public:
    static constexpr int defaultPauseMs = 200;
    static constexpr int defaultTimeLimitMs = 2000;

    explicit MatchRunner(std::function<void(const RunResult&)> onResult, QObject* parent = nullptr,
                         int pauseMs = defaultPauseMs, int timeLimitMs = defaultTimeLimitMs);
    ~MatchRunner() override;

    // Starts a run for these inputs; the result comes to `onResult` on this thread.
    void runMatch(const QString& pattern, const QString& testString, Options options);
    // Whether a run is pending or searching.
    bool isBusy() const { return m_work.isBusy(); }
    // Waits for the pool's workers (superseded ones included) to end; for tests and shutdown.
    bool waitForWorkers(int msecs) { return m_pool.waitForDone(msecs); }

private:
    void compileAndSearch(const QString& pattern, const QString& testString, Options options);

    std::function<void(const RunResult&)> m_onResult;
    int m_pauseMs;
    int m_timeLimitMs;
    QThreadPool m_pool;  // declared before m_work, so it is destroyed after it and waits last
    LatestOnlyWork m_work;
};

}  // namespace Regex
