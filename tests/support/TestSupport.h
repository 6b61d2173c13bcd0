#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace testing_support {

// Runs the event loop until `done` holds or `timeoutMs` passes; returns whether it held.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 3000);
// Lets queued calls and zero-time timers run.
void drainEvents(int ms = 0);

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
    int timeoutMs = 10000;
};
int runInChild(const std::function<int()>& body, ChildOptions options = {});

}  // namespace testing_support
