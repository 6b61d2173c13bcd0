#include "platform/UserDefaults.h"

#include "platform/ConfigDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>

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

FileUserDefaults::FileUserDefaults(const QString& path) : m_path(path)
{
    QFile file(path);
    if (!file.exists())
        return;
    if (file.open(QIODevice::ReadOnly)) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
        file.close();
        if (error.error == QJsonParseError::NoError && doc.isObject()) {
            m_values = doc.object();
            return;
        }
    }
    // Keep what we could not read for the user, and start afresh rather than refusing to start. An
    // earlier copy set aside is never overwritten: each gets the next free number.
    QString aside = path + QStringLiteral(".corrupt");
    for (int n = 1; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".corrupt.") + QString::number(n);
    QFile::rename(path, aside);
}

QString FileUserDefaults::defaultPath()
{
    return configHome() + QStringLiteral("/farrowby/defaults.json");
}

void FileUserDefaults::persist()
{
    // Every write stores every value, so after a failure the next write that succeeds catches up.
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder)) {
        reportWrite(QStringLiteral("The folder %1 could not be created.").arg(folder));
        return;
    }
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        reportWrite(file.errorString());
        return;
    }
    file.write(QJsonDocument(m_values).toJson(QJsonDocument::Indented));
    if (!file.commit()) {
        reportWrite(file.errorString());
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
