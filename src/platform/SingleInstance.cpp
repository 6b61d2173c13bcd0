#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>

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

bool fillAddress(const QString& path, sockaddr_un& address)
{
    const QByteArray encoded = QFile::encodeName(path);
    if (encoded.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    return true;
}

}  // namespace

SingleInstance::SingleInstance(QString socketPath) : m_socketPath(std::move(socketPath)) {}

SingleInstance::~SingleInstance()
{
    if (m_serverFd >= 0) {
        ::close(m_serverFd);
        ::unlink(QFile::encodeName(m_socketPath).constData());
    }
    if (m_lockFd >= 0)
        ::close(m_lockFd);  // releases the lock
}

QString SingleInstance::defaultSocketPath()
{
    // The runtime folder is private to the user, so no one else can talk to our socket.
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/farrowby-%1.socket").arg(getuid());
}

bool SingleInstance::claim()
{
    sockaddr_un address{};
    if (!fillAddress(m_socketPath, address))
        return true;  // no way to coordinate: run on our own
    // The kernel drops the lock with the process, so a crashed instance never blocks the next start.
    m_lockFd = ::open(QFile::encodeName(m_socketPath + QStringLiteral(".lock")).constData(),
                      O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_lockFd >= 0 && ::flock(m_lockFd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(m_lockFd);
        m_lockFd = -1;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0) {
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
                (void)!::write(fd, kShowRequest, sizeof kShowRequest - 1);
            ::close(fd);
        }
        return false;
    }

    ::unlink(address.sun_path);
    m_serverFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_serverFd < 0)
        return true;
    const mode_t previous = ::umask(0077);
    const bool bound = ::bind(m_serverFd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::umask(previous);
    if (!bound || ::listen(m_serverFd, 4) != 0) {
        ::close(m_serverFd);
        m_serverFd = -1;
        return true;
    }
    m_notifier = new QSocketNotifier(m_serverFd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SingleInstance::acceptConnection);
    return true;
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
