#include "platform/SingleInstance.h"

#include "platform/UserDefaults.h"
#include "platform/core/PrivateFolder.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// Plain sockets rather than Qt's local server: the network library that would bring costs as much to
// load as the program's first window.
namespace {

constexpr char kShowRequest[] = "show\n";
// The running instance writes its socket's path into the lock file; no real path is longer.
constexpr qsizetype kMaximumSocketPath = 4096;
// What it writes there instead when it has no socket, so that nobody waits for one.
constexpr char kNoSocket[] = "-";

bool fillAddress(const QString& path, sockaddr_un& address)
{
    const QByteArray encoded = QFile::encodeName(path);
    if (encoded.isEmpty() || encoded.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    return true;
}

bool isPrivateFolder(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

// The socket's path as the running instance wrote it into the lock file.
QString socketPathIn(int lockFd)
{
    QByteArray bytes(kMaximumSocketPath, '\0');
    const ssize_t got = ::pread(lockFd, bytes.data(), size_t(bytes.size()), 0);
    if (got <= 0)
        return {};
    bytes.truncate(got);
    return QFile::decodeName(bytes);
}

bool knock(const QString& path)
{
    sockaddr_un address{};
    if (!fillAddress(path, address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (connected)
        (void)!::write(fd, kShowRequest, sizeof kShowRequest - 1);
    ::close(fd);
    return connected;
}

// The socket of the instance of a settings folder, named after that folder so that instances of other
// settings folders keep sockets of their own; empty without a runtime folder.
QString socketPathFor(const QString& configFolder)
{
    const QString folder = SingleInstance::runtimeFolder();
    if (folder.isEmpty())
        return {};
    QString canonical = QFileInfo(configFolder).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QDir::cleanPath(QDir(configFolder).absolutePath());
    const QByteArray key =
        QCryptographicHash::hash(QFile::encodeName(canonical), QCryptographicHash::Sha256).toHex().left(16);
    return folder + QStringLiteral("/farrowby-") + QString::fromLatin1(key) + QStringLiteral(".socket");
}

// Asks the instance holding the lock to show itself, at the socket its settings folder names and at the
// one it wrote into the lock (it may have been started with another runtime folder). The lock alone is
// not enough: with the settings disk full the running instance could write nothing into it. An
// instance that has only just started holds the lock a moment before its socket listens, so a start in
// that moment (a double click on the launcher) waits for it rather than leaving without a word.
void wakeTheRunningInstance(int lockFd, const QString& configFolder)
{
    const QString derived = socketPathFor(configFolder);
    const QDeadlineTimer deadline(2000);
    for (;;) {
        const QString written = socketPathIn(lockFd);
        if (written == QLatin1String(kNoSocket))
            return;
        if (knock(derived) || (!written.isEmpty() && written != derived && knock(written)))
            return;
        if (deadline.hasExpired())
            return;
        QThread::msleep(10);
    }
}

}  // namespace

SingleInstance::SingleInstance(QString configFolder) : m_configFolder(std::move(configFolder)) {}

SingleInstance::~SingleInstance()
{
    if (m_serverFd >= 0) {
        ::close(m_serverFd);
        ::unlink(QFile::encodeName(m_socketPath).constData());
    }
    if (m_lockFd >= 0) {
        if (m_serverFd >= 0)
            (void)!::ftruncate(m_lockFd, 0);
        ::close(m_lockFd);  // releases the lock
    }
}

QString SingleInstance::defaultConfigFolder() { return QFileInfo(FileUserDefaults::defaultPath()).absolutePath(); }

QString SingleInstance::runtimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && isPrivateFolder(runtime))
        return QDir::cleanPath(runtime);
    // A shared temporary folder: our own folder in it, never a name anyone could take first.
    const QString folder = QDir::tempPath() + QStringLiteral("/farrowby-%1").arg(::geteuid());
    return makePrivateFolder(folder, TightenMode::no) ? folder : QString();
}

bool SingleInstance::claim()
{
    // The lock lives with the settings it protects, so instances started with other runtime folders
    // still meet there. The kernel drops it with the process, so a crashed instance never blocks the
    // next start.
    if (!QDir().mkpath(m_configFolder))
        return true;  // no way to coordinate, and no settings to write either: run on our own
    const QString lockPath = m_configFolder + QStringLiteral("/instance.lock");
    m_lockFd = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
    struct stat info {};
    if (m_lockFd >= 0 && (::fstat(m_lockFd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(m_lockFd);
        m_lockFd = -1;
    }
    if (m_lockFd < 0)
        return true;
    if (::flock(m_lockFd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) {
            ::close(m_lockFd);
            m_lockFd = -1;
            return true;
        }
        wakeTheRunningInstance(m_lockFd, m_configFolder);
        ::close(m_lockFd);
        m_lockFd = -1;
        return false;
    }
    listen(m_configFolder);
    if (m_serverFd < 0)
        (void)!::pwrite(m_lockFd, kNoSocket, sizeof kNoSocket - 1, 0);
    return true;
}

void SingleInstance::listen(const QString& configFolder)
{
    // What an earlier instance wrote is stale now that we hold the lock.
    (void)!::ftruncate(m_lockFd, 0);
    const QString path = socketPathFor(configFolder);
    sockaddr_un address{};
    if (!fillAddress(path, address))
        return;

    ::unlink(address.sun_path);
    m_serverFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_serverFd < 0)
        return;
    const mode_t previous = ::umask(0077);
    const bool bound = ::bind(m_serverFd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::umask(previous);
    if (!bound || ::listen(m_serverFd, 4) != 0) {
        ::close(m_serverFd);
        m_serverFd = -1;
        return;
    }
    m_socketPath = path;
    const QByteArray encoded = QFile::encodeName(path);
    (void)!::pwrite(m_lockFd, encoded.constData(), size_t(encoded.size()), 0);
    m_notifier = new QSocketNotifier(m_serverFd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SingleInstance::acceptConnection);
}

void SingleInstance::acceptConnection()
{
    for (;;) {
        const int client = ::accept4(m_serverFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            return;
        // Only the same user can reach the socket; still, accept nothing but our own one-line request.
        ucred peer{};
        socklen_t length = sizeof peer;
        const bool sameUser = ::getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == getuid();
        char buffer[16] = {};
        timeval wait{0, 200000};
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        const ssize_t got = ::read(client, buffer, sizeof buffer - 1);
        ::close(client);
        if (sameUser && got > 0 && std::strncmp(buffer, "show", 4) == 0)
            emit activationRequested();
    }
}
