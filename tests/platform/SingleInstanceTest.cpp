#include "platform/SingleInstance.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <chrono>
#include <fcntl.h>
#include <optional>
#include <thread>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QString makeFolder(const QString& path, mode_t mode = 0700)
{
    QDir().mkpath(path);
    ::chmod(QFile::encodeName(path).constData(), mode);
    return path;
}

// A listening socket at `path`, standing for a program of another user; counts who knocks.
struct Listener {
    explicit Listener(const QString& path)
    {
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray native = QFile::encodeName(path);
        std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
        bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(fd, 4) == 0;
    }
    ~Listener() { ::close(fd); }
    bool knocked() const
    {
        const int client = ::accept(fd, nullptr, nullptr);
        if (client < 0)
            return false;
        ::close(client);
        return true;
    }
    int fd = -1;
    bool bound = false;
};

}  // namespace

TEST(SingleInstance, SecondClaimWakesTheFirstAndTheLockDiesWithItsHolder)
{
    QTemporaryDir dir;
    const QString config = dir.filePath("config/farrowby");
    auto first = std::make_unique<SingleInstance>(config);
    ASSERT_TRUE(first->claim());
    EXPECT_FALSE(first->socketPath().isEmpty());
    QSignalSpy woken(first.get(), &SingleInstance::activationRequested);

    SingleInstance second(config);
    EXPECT_FALSE(second.claim());
    EXPECT_TRUE(testing_support::waitUntil([&] { return woken.count() == 1; }));

    // Once the first is gone (as after a crash), the next start runs on its own.
    first.reset();
    SingleInstance third(config);
    EXPECT_TRUE(third.claim());
}

// With the settings disk full at start, the running instance can write nothing into its lock; a second
// start still finds its socket, named after the settings folder, and wakes it.
TEST(SingleInstance, ASecondStartWakesTheFirstWhoseLockStayedEmpty)
{
    QTemporaryDir dir;
    testing_support::Environment environment;
    environment.set("XDG_RUNTIME_DIR", makeFolder(dir.filePath("run")));
    const QString config = dir.filePath("config/farrowby");
    SingleInstance first(config);
    ASSERT_TRUE(first.claim());
    ASSERT_FALSE(first.socketPath().isEmpty());
    ASSERT_TRUE(QFile::resize(config + "/instance.lock", 0));
    QSignalSpy woken(&first, &SingleInstance::activationRequested);

    SingleInstance second(config);
    EXPECT_FALSE(second.claim());
    EXPECT_TRUE(testing_support::waitUntil([&] { return woken.count() == 1; }));
}

// A second start in the moment after the first took the lock and before it listens (a double click
// on the launcher) waits for it and wakes it, instead of leaving without a word.
TEST(SingleInstance, AStartWhileTheFirstIsStillStartingWakesIt)
{
    QTemporaryDir dir;
    const QString config = makeFolder(dir.filePath("config"));
    // The first instance as it is for that moment: the lock held, no socket written into it yet.
    const int lock = ::open(QFile::encodeName(config + "/instance.lock").constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    std::optional<Listener> first;
    std::thread startingUp([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        const QString path = dir.filePath("first.socket");
        first.emplace(path);
        const QByteArray native = QFile::encodeName(path);
        (void)!::pwrite(lock, native.constData(), size_t(native.size()), 0);
    });

    SingleInstance second(config);
    EXPECT_FALSE(second.claim());
    startingUp.join();
    ASSERT_TRUE(first->bound);
    EXPECT_TRUE(first->knocked());
    ::close(lock);
}

// The lock follows the settings folder: started with another runtime folder, a second instance on the
// same settings still finds (and wakes) the first instead of writing the same file beside it, while an
// instance of other settings runs on its own.
TEST(SingleInstance, OneInstancePerSettingsFolderWhateverTheRuntimeFolder)
{
    QTemporaryDir dir;
    testing_support::Environment environment;
    environment.set("XDG_CONFIG_HOME", dir.filePath("config"));
    environment.set("XDG_RUNTIME_DIR", makeFolder(dir.filePath("run1")));
    SingleInstance first;
    ASSERT_TRUE(first.claim());
    QSignalSpy woken(&first, &SingleInstance::activationRequested);

    environment.set("XDG_RUNTIME_DIR", makeFolder(dir.filePath("run2")));
    SingleInstance second;
    EXPECT_FALSE(second.claim());
    EXPECT_TRUE(testing_support::waitUntil([&] { return woken.count() == 1; }));

    environment.set("XDG_RUNTIME_DIR", makeFolder(dir.filePath("run1")));
    environment.set("XDG_CONFIG_HOME", dir.filePath("other-config"));
    SingleInstance other;
    EXPECT_TRUE(other.claim());
    EXPECT_NE(other.socketPath(), first.socketPath());
    EXPECT_EQ(woken.count(), 1);
}

// Without a runtime folder the socket goes into a folder of our own in the temporary folder. Whatever
// another user put there first (names we would use, a folder of theirs, a link) neither stops the
// program nor hears from it.
TEST(SingleInstance, WhatOthersPutInTheTemporaryFolderIsNeverUsed)
{
    const QString uid = QString::number(::geteuid());
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* name;
        // Prepares the shared folder; answers a socket of the other user's that must not be reached.
        std::function<std::unique_ptr<Listener>(const QString& tmp)> prepare;
        bool privateFolderUsable;
    };
    int heldLock = -1;  // a lock another program holds
    const auto giveAway = [root](const QString& path) {
        if (root)
            ::lchown(QFile::encodeName(path).constData(), 65534, 65534);
    };
    const Case cases[] = {
        {"the names of an earlier version", [&](const QString& tmp) {
             const QString lock = tmp + "/farrowby-" + uid + ".socket.lock";
             QFile file(lock);
             file.open(QIODevice::WriteOnly);
             file.close();
             giveAway(lock);
             heldLock = ::open(QFile::encodeName(lock).constData(), O_RDONLY | O_CLOEXEC);
             ::flock(heldLock, LOCK_EX | LOCK_NB);
             return std::make_unique<Listener>(tmp + "/farrowby-" + uid + ".socket");
         }, true},
        {"a folder of another user", [&](const QString& tmp) {
             const QString folder = makeFolder(tmp + "/farrowby-" + uid, root ? 0700 : 0777);
             giveAway(folder);
             return std::unique_ptr<Listener>();
         }, false},
        {"a folder others may write in", [&](const QString& tmp) {
             makeFolder(tmp + "/farrowby-" + uid, 0777);
             return std::unique_ptr<Listener>();
         }, false},
        {"a link to a folder elsewhere", [&](const QString& tmp) {
             QFile::link(makeFolder(tmp + "/elsewhere"), tmp + "/farrowby-" + uid);
             return std::unique_ptr<Listener>();
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        testing_support::Environment environment;
        environment.set("XDG_CONFIG_HOME", dir.filePath("config"));
        environment.set("XDG_RUNTIME_DIR", std::nullopt);
        const QString tmp = makeFolder(dir.filePath("tmp"), 01777);
        environment.set("TMPDIR", tmp);
        const std::unique_ptr<Listener> theirs = c.prepare(tmp);
        const QStringList before = QDir(tmp).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        const QStringList insideBefore = QDir(tmp + "/farrowby-" + uid).entryList(QDir::AllEntries | QDir::System);

        SingleInstance instance;
        EXPECT_TRUE(instance.claim());
        if (theirs) {
            EXPECT_TRUE(theirs->bound);
            EXPECT_FALSE(theirs->knocked());
        }
        if (c.privateFolderUsable) {
            EXPECT_EQ(instance.socketPath().section('/', 0, -2), tmp + "/farrowby-" + uid);
            struct stat info {};
            ASSERT_EQ(::lstat(QFile::encodeName(tmp + "/farrowby-" + uid).constData(), &info), 0);
            EXPECT_EQ(info.st_mode & 07777, 0700u);
            EXPECT_EQ(info.st_uid, ::geteuid());
        } else {
            // Nowhere safe for the socket: the program still runs, alone with its settings.
            EXPECT_EQ(instance.socketPath(), QString());
            EXPECT_EQ(QDir(tmp).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), before);
            EXPECT_EQ(QDir(tmp + "/farrowby-" + uid).entryList(QDir::AllEntries | QDir::System), insideBefore);
            SingleInstance second;
            EXPECT_FALSE(second.claim());
        }
        if (heldLock >= 0)
            ::close(heldLock);
        heldLock = -1;
    }
}
