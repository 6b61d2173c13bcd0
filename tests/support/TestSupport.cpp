/*
 * Gives tests ways to wait on the Qt event loop, to keep the shared work pool from starting work,
 * to change environment variables and the file-size limit for a scope, and to run code in a forked
 * child under a deadline. The waits turn the event loop themselves and poll a condition, so queued
 * calls, timers and deferred deletes run between checks. PoolHold and the tasks it starts share
 * one State through a shared_ptr, so a pool thread still waiting after its PoolHold is gone still
 * has a live State. The scoped helpers save what they change when built and put it back when
 * destroyed.
 */
#include "support/TestSupport.h"

#include "common/WorkPool.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        // The deadline is read before the check, so one more check always follows the moment it is
        // seen to have passed, and a condition met during the last round of events still counts.
        const bool late = timer.hasExpired(timeoutMs);
        if (done())
            return true;
        if (late)
            return false;
        // Posted events are sent and the loop is turned for up to 10 ms, so the queued calls and
        // timers the condition waits on can run.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // As the running event loop would, and as Qt's own waits do: what went with deleteLater() goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Sleeping 1 ms keeps the loop from spinning a core while nothing is pending.
        QThread::msleep(1);
    }
}

void drainEvents(int ms)
{
    QElapsedTimer timer;
    timer.start();
    // A do-while, so even with ms = 0 the loop turns once and pending queued calls and zero-time
    // timers run.
    do {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    } while (timer.elapsed() < ms);
}

// holding counts pool threads parked in the hold, released is set by release(), and expired is set
// by a thread whose wait ran out first; all are read and written under mutex, and changed wakes
// both sides.
struct PoolHold::State {
    std::mutex mutex;
    std::condition_variable changed;
    int holding = 0;
    bool released = false;
    bool expired = false;
};

PoolHold::PoolHold() : m_state(std::make_shared<State>())
{
    QThreadPool* pool = &common::workPool();
    // Work handed to the pool before the hold (a screen closed while its result was still being made)
    // runs to its end first, however long that takes: the hold, and its own deadline, start after it.
    pool->waitForDone(hangMs);
    // One task for each thread the pool may run, so every thread is taken and any later task has
    // to queue.
    const int threads = pool->maxThreadCount();
    for (int i = 0; i < threads; ++i) {
        pool->start([state = m_state] {
            std::unique_lock lock(state->mutex);
            ++state->holding;
            state->changed.notify_all();
            // Each task waits up to hangMs for release; on timeout it sets expired, which
            // release() then reports as false.
            if (!state->changed.wait_for(lock, std::chrono::milliseconds(hangMs), [&] { return state->released; }))
                state->expired = true;
        });
    }
    std::unique_lock lock(m_state->mutex);
    // Returns only once every thread has entered the hold, so work started after the constructor
    // cannot slip onto a thread not yet taken; this wait too is bounded by hangMs.
    m_state->changed.wait_for(lock, std::chrono::milliseconds(hangMs), [&] { return m_state->holding == threads; });
}

PoolHold::~PoolHold() { release(); }

bool PoolHold::release()
{
    std::lock_guard lock(m_state->mutex);
    m_state->released = true;
    m_state->changed.notify_all();
    // Calling it again, as the destructor does, only repeats the notify and gives the same answer.
    return !m_state->expired;
}

bool queuedCallRuns()
{
    bool ran = false;
    // A zero-time timer on the application object queues a call to its thread, which runs only if
    // that thread's events are processed.
    QTimer::singleShot(0, QCoreApplication::instance(), [&] { ran = true; });
    return waitUntil([&] { return ran; });
}

AfterTimer::AfterTimer(int ms, std::function<void()> then)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    // then runs before m_fired is set, so waitFired() returns only after then has finished.
    QObject::connect(&m_timer, &QTimer::timeout, [this, then = std::move(then)] {
        then();
        m_fired = true;
    });
    m_timer.start(ms);
}

bool AfterTimer::waitFired() { return waitUntil([this] { return m_fired; }); }

void Environment::set(const char* name, const std::optional<QString>& value)
{
    // Only the first set of a name saves its value, so after several sets the destructor still
    // restores what was there before the first; a variable that was unset is saved as nullopt and
    // unset again.
    if (!m_saved.count(name))
        m_saved[name] = qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt;
    if (value)
        qputenv(name, QFile::encodeName(*value));
    else
        qunsetenv(name);
}

Environment::~Environment()
{
    for (const auto& [name, value] : m_saved) {
        if (value)
            qputenv(name.c_str(), *value);
        else
            qunsetenv(name.c_str());
    }
}

FileSizeLimit::FileSizeLimit(unsigned long long bytes)
{
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is saved and changed; the hard limit is passed back as it was.
    m_savedCurrent = limit.rlim_cur;
    // A write past the limit would raise SIGXFSZ and end the process; with it ignored the write
    // fails with EFBIG instead.
    m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = m_savedCurrent;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_savedHandler);
}

int runInChild(const std::function<int()>& body, ChildOptions options)
{
    const pid_t pid = ::fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        constexpr uid_t nobody = 65534;
        // Groups are dropped and the gid set before the uid, because once uid 0 is given up those
        // calls are no longer allowed; any failure exits with 125 rather than running the body as
        // root.
        if (options.unprivileged && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(nobody, nobody, nobody) != 0 ||
             ::setresuid(nobody, nobody, nobody) != 0))
            ::_exit(125);
        ::_exit(body());
    }
    QElapsedTimer timer;
    timer.start();
    int status = 0;
    for (;;) {
        // Polls with WNOHANG every 2 ms so the deadline can be checked; EINTR only means try
        // again.
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (done < 0 && errno != EINTR)
            return -1;
        if (timer.elapsed() > options.timeoutMs) {
            ::kill(pid, SIGKILL);
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            // The child is killed and then reaped, waiting through EINTR, so no zombie is left
            // behind.
            return -2;
        }
        QThread::msleep(2);
    }
}

int programResult(int casesResult)
{
    // Example: 0 with two skipped cases gives 77; a failing result is kept whatever was skipped.
    if (casesResult == 0 && ::testing::UnitTest::GetInstance()->skipped_test_count() > 0)
        return skippedExitCode;
    return casesResult;
}

}  // namespace testing_support
