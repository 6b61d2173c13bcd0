/*
 * Each run goes through LatestOnlyWork: runMatch waits for the pause, compileAndSearch compiles on
 * the caller's thread and reports an empty pattern, a compile error or an empty text at once, and
 * only a valid pattern with text goes to the private pool with a cloned pattern and a deadline.
 * The delivery turns the outcome into a RunResult.
 */
#include "tools/developer-encoders/engine/RegexMatchRunner.h"

#include <unicode/regex.h>

#include <chrono>

namespace Regex {

MatchRunner::MatchRunner(std::function<void(const RunResult&)> onResult, QObject* parent, int pauseMs, int timeLimitMs)
    : QObject(parent), m_onResult(std::move(onResult)), m_pauseMs(pauseMs), m_timeLimitMs(timeLimitMs), m_work(&m_pool)
{
    // One worker for the current search and one for a superseded search that is still winding down.
    m_pool.setMaxThreadCount(2);
}

MatchRunner::~MatchRunner()
{
    m_work.supersede();
    // The stop flag raised by supersede ends the running search, so this wait is short.
    m_pool.waitForDone();
}

void MatchRunner::runMatch(const QString& pattern, const QString& testString, Options options)
{
    m_work.requestAfterPause(m_pauseMs, [this, pattern, testString, options] { compileAndSearch(pattern, testString, options); });
}

void MatchRunner::compileAndSearch(const QString& pattern, const QString& testString, Options options)
{
    if (pattern.isEmpty()) {
        m_onResult(RunResult{});
        return;
    }
    const Compiled compiled = compile(pattern, options);
    if (!compiled.pattern) {
        // The error is reported with no matches, and the text is not searched.
        m_onResult(RunResult{compiled.error, {}, false});
        return;
    }
    if (testString.isEmpty()) {
        m_onResult(RunResult{});
        return;
    }
    // The worker gets its own copy of the pattern; shared_ptr only because pool jobs must be copyable.
    std::shared_ptr<const icu::RegexPattern> copy = clonePattern(*compiled.pattern);
    // Copied so the worker never reads this object.
    const int timeLimitMs = m_timeLimitMs;
    m_work.start(
        [copy, testString, timeLimitMs](const std::atomic<bool>& stop) {
            // Measured from when the worker starts, so time spent queued in the pool does not
            // count.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeLimitMs);
            return collectMatches(*copy, testString, deadline, stop);
        },
        [this](SearchOutcome outcome) {
            RunResult result;
            // A timed-out search shows no partial matches.
            if (outcome.end == SearchEnd::timedOut)
                result.timedOut = true;
            else
                result.matches = std::move(outcome.matches);
            m_onResult(result);
        });
}

}  // namespace Regex
