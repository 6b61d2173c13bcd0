#include "platform/UserDefaults.h"

#include "common/AtomicSave.h"
#include "platform/ConfigDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
UserDefaults* g_standard = nullptr;
const QString kDataKey = QStringLiteral("$data");
}  // namespace

UserDefaults::~UserDefaults()
{
    if (g_standard == this)
        g_standard = nullptr;
}

UserDefaults& UserDefaults::standard()
{
    if (!g_standard) {
        // Owned for the life of the process.
        static FileUserDefaults* fileDefaults = new FileUserDefaults(FileUserDefaults::defaultPath());
        g_standard = fileDefaults;
    }
    return *g_standard;
}

void UserDefaults::setStandard(UserDefaults* defaults) { g_standard = defaults; }

void UserDefaults::registerDefaults(const QJsonObject& defaults)
{
    for (auto it = defaults.begin(); it != defaults.end(); ++it)
        m_registered.insert(it.key(), it.value());
}

bool UserDefaults::contains(const QString& key) const { return m_values.contains(key); }

QJsonValue UserDefaults::value(const QString& key) const
{
    auto it = m_values.constFind(key);
    if (it != m_values.constEnd())
        return *it;
    auto reg = m_registered.constFind(key);
    if (reg != m_registered.constEnd())
        return *reg;
    return QJsonValue(QJsonValue::Undefined);
}

void UserDefaults::setValue(const QString& key, const QJsonValue& value)
{
    if (value.isUndefined()) {
        remove(key);
        return;
    }
    // Storing what is already there changes nothing, so the file (and its sync to disk) is spared.
    if (m_values.contains(key) && m_values.value(key) == value)
        return;
    m_values.insert(key, value);
    persist();
    emit changed(key);
}

void UserDefaults::remove(const QString& key)
{
    if (!m_values.contains(key))
        return;
    m_values.remove(key);
    persist();
    emit changed(key);
}

std::optional<bool> UserDefaults::boolValue(const QString& key) const
{
    const QJsonValue v = value(key);
    if (v.isBool())
        return v.toBool();
    return std::nullopt;
}

std::optional<QString> UserDefaults::stringValue(const QString& key) const
{
    const QJsonValue v = value(key);
    if (v.isString())
        return v.toString();
    return std::nullopt;
}

std::optional<QByteArray> UserDefaults::dataValue(const QString& key) const { return decodeData(value(key)); }

void UserDefaults::setBool(const QString& key, bool value) { setValue(key, QJsonValue(value)); }
void UserDefaults::setString(const QString& key, const QString& value) { setValue(key, QJsonValue(value)); }
void UserDefaults::setData(const QString& key, const QByteArray& value) { setValue(key, encodeData(value)); }

QJsonValue UserDefaults::encodeData(const QByteArray& bytes)
{
    return QJsonObject{{kDataKey, QString::fromLatin1(bytes.toBase64())}};
}

std::optional<QByteArray> UserDefaults::decodeData(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    if (object.size() != 1 || !object.value(kDataKey).isString())
        return std::nullopt;
    auto decoded = QByteArray::fromBase64Encoding(object.value(kDataKey).toString().toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

MemoryUserDefaults::MemoryUserDefaults(const QJsonObject& initial) { m_values = initial; }

FileUserDefaults::FileUserDefaults(const QString& path) : m_path(path) { load(); }

namespace {

struct FileContents {
    enum class Outcome { absent, read, unreadable, notAFile, tooLarge } outcome = Outcome::absent;
    QByteArray bytes;
    QString reason;
};

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Reads the whole file if it is an ordinary one of at most `limit` bytes. Anything else (followed
// through a link) is never opened: opening a device can do things of its own, and a socket cannot be
// opened at all. What is swapped in after that look is caught once open, and it is opened without
// blocking, so a pipe answers at once instead of waiting for a writer that never comes.
FileContents readOrdinaryFile(const QString& path, qint64 limit)
{
    FileContents contents;
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (::stat(native.constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
        contents.outcome = FileContents::Outcome::notAFile;
        return contents;
    }
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        // A file in place of the folder leaves no preferences to keep either: the write will say so.
        if (error == ENOENT || error == ENOTDIR)
            contents.outcome = FileContents::Outcome::absent;
        else
            contents = {FileContents::Outcome::unreadable, {}, systemReason(error)};
        return contents;
    }
    if (::fstat(fd, &info) != 0) {
        contents = {FileContents::Outcome::unreadable, {}, systemReason(errno)};
    } else if (!S_ISREG(info.st_mode)) {
        contents.outcome = FileContents::Outcome::notAFile;
    } else if (info.st_size > limit) {
        contents.outcome = FileContents::Outcome::tooLarge;
    } else {
        // The size is only a hint: the file may grow while it is read, so the limit holds for what arrives.
        contents.outcome = FileContents::Outcome::read;
        contents.bytes.resize(qsizetype(info.st_size) + 1);
        qsizetype filled = 0;
        for (;;) {
            if (filled == contents.bytes.size()) {
                if (filled > limit) {
                    contents = {FileContents::Outcome::tooLarge, {}, {}};
                    break;
                }
                contents.bytes.resize(std::min<qsizetype>(filled * 2 + 4096, qsizetype(limit) + 1));
            }
            const ssize_t got = ::read(fd, contents.bytes.data() + filled, size_t(contents.bytes.size() - filled));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                contents = {FileContents::Outcome::unreadable, {}, systemReason(errno)};
                break;
            }
            if (got == 0) {
                contents.bytes.truncate(filled);
                break;
            }
            filled += got;
        }
    }
    ::close(fd);
    return contents;
}

}  // namespace

void FileUserDefaults::load()
{
    const FileContents contents = readOrdinaryFile(m_path, maximumFileBytes);
    switch (contents.outcome) {
    case FileContents::Outcome::absent:
        return;
    case FileContents::Outcome::unreadable:
        // Not damaged, only out of reach for now (permissions, a failing disk): the user's preferences
        // are still in it, so it is neither moved nor written over.
        m_loadProblem = LoadProblem{LoadProblem::Kind::unreadable, m_path, contents.reason, {}};
        return;
    case FileContents::Outcome::notAFile:
        setAside(QStringLiteral(".not-a-file"), QStringLiteral("It is not an ordinary file."));
        return;
    case FileContents::Outcome::tooLarge:
        setAside(QStringLiteral(".too-large"),
                 QStringLiteral("It is larger than %1 MB.").arg(maximumFileBytes / (1024 * 1024)));
        return;
    case FileContents::Outcome::read:
        break;
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(contents.bytes, &error);
    if (error.error == QJsonParseError::NoError && doc.isObject()) {
        m_values = doc.object();
        return;
    }
    setAside(QStringLiteral(".corrupt"), QStringLiteral("It is damaged."));
}

void FileUserDefaults::setAside(const QString& suffix, const QString& reason)
{
    // Keep what we could not use for the user, and start afresh rather than refusing to start. An
    // earlier copy set aside is never overwritten: each gets the next free number.
    const QString base = m_path + suffix;
    QString aside = base;
    for (int n = 1; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = base + QLatin1Char('.') + QString::number(n);
    if (QFile::rename(m_path, aside)) {
        m_loadProblem = LoadProblem{LoadProblem::Kind::setAside, m_path, reason, aside};
        return;
    }
    // What cannot be moved out of the way is not written over either.
    m_loadProblem = LoadProblem{LoadProblem::Kind::unreadable, m_path,
                                reason + QStringLiteral(" It could not be set aside."), {}};
}

QString FileUserDefaults::defaultPath()
{
    return configHome() + QStringLiteral("/farrowby/defaults.json");
}

void FileUserDefaults::persist()
{
    if (!savesChanges())
        return;
    // Every write stores every value, so after a failure the next write that succeeds catches up.
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder)) {
        reportWrite(QStringLiteral("The folder %1 could not be created.").arg(folder));
        return;
    }
    QString failure;
    if (!saveFileAtomically(m_path, QJsonDocument(m_values).toJson(QJsonDocument::Indented), &failure)) {
        reportWrite(failure);
        return;
    }
    reportWrite(QString());
}

void FileUserDefaults::reportWrite(const QString& failure)
{
    if (failure.isEmpty()) {
        m_lastFailure.clear();
        return;
    }
    // One word to the user per cause, not one per click.
    if (failure == m_lastFailure)
        return;
    m_lastFailure = failure;
    emit writeFailed(m_path, failure);
}
