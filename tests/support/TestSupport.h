#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace testing_support {

// How long a wait goes on before the test calls it a hang. Only a hang may ever reach it: the tests run
// under the sanitizers on machines busy with other work, where what takes a millisecond alone can take
// seconds, and a test program that gets a twentieth of a core takes minutes over a large picture. A test
// never asks how fast something happened, only whether it did.
inline constexpr int hangMs = 300000;

// Runs the event loop until `done` holds; false when it still does not once `timeoutMs` has passed.
// Events run between any two checks, and the last check comes after the deadline, so a slow check
// cannot use up the time before the event it waits for had a chance to arrive.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = hangMs);
// Lets queued calls and zero-time timers run (for `ms` more, a time only meant to let work that should
// not happen show itself; never a wait for work that should).
void drainEvents(int ms = 0);

// Keeps every thread of the program's work pool waiting while it lives, or until `release()`, so work
// handed to the pool cannot start: whatever happens meanwhile happens on the thread that holds it, and
// a result that shows up meanwhile was made there. The hold ends by itself after `hangMs`, so a thread
// that waits for the pool fails the test rather than hanging it.
class PoolHold {
public:
    PoolHold();
    ~PoolHold();
    PoolHold(const PoolHold&) = delete;
    PoolHold& operator=(const PoolHold&) = delete;
    // Lets the pool go on; false when the hold had already ended by itself.
    bool release();

private:
    struct State;
    std::shared_ptr<State> m_state;
};

// Whether this thread goes on with its events: a call queued to it runs (while a PoolHold keeps the
// pool's work from starting, say).
bool queuedCallRuns();

// Runs `then` when a timer of `ms`, started now, fires. A timer of the same length that the code under
// test started just before has fired by then, and one it starts after has not, however late the event
// loop gets to them: what `then` sees tells which came, with no clock asked. Precise, as the program's
// own short timers are.
class AfterTimer {
public:
    AfterTimer(int ms, std::function<void()> then);
    // Waits until it has fired; false only on a hang.
    bool waitFired();

private:
    QTimer m_timer;
    bool m_fired = false;
};

// Sets environment variables for as long as it lives and puts the old values back after, also when a
// failed assertion leaves the test early.
class Environment {
public:
    Environment() = default;
    ~Environment();
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;
    // Sets `name` to `value`; no value unsets it.
    void set(const char* name, const std::optional<QString>& value);

private:
    std::map<std::string, std::optional<QByteArray>> m_saved;
};

// While it lives, no file this process writes may grow past `bytes`: writes beyond fail with EFBIG, as
// on a full disk, whoever runs the test (root included). The signal the kernel would send is ignored.
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long long m_savedCurrent;
    void (*m_savedHandler)(int);
};

// Runs `body` in a forked copy of this process and answers its exit code: -1 when it did not end
// normally, -2 when it was still running after `timeoutMs` (it is then killed), so a body that would
// hang or eat memory without end fails the test instead of stalling it. With `unprivileged`, a test
// run as root (as in CI) runs the body as the "nobody" user, so file permissions hold for it. The
// child runs `body` alone (no other threads), so keep it to plain file work.
struct ChildOptions {
    bool unprivileged = false;
    int timeoutMs = hangMs;
};
int runInChild(const std::function<int()>& body, ChildOptions options = {});

// What a test program answers when it ends: its cases' result, or, when they all passed but some were
// skipped (a tool the check needs is missing), the code ctest reports as skipped, so a skip shows.
inline constexpr int skippedExitCode = 77;
int programResult(int casesResult);

}  // namespace testing_support
