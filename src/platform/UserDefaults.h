#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>

#include <optional>

// The program's one preferences store: a JSON object of typed values. Bytes are kept as
// {"$data": "<base64>"} so they come back as bytes, not as text.
class UserDefaults : public QObject {
    Q_OBJECT
public:
    ~UserDefaults() override;

    // The store the running program uses; tests may swap in their own.
    static UserDefaults& standard();
    static void setStandard(UserDefaults* defaults);

    // Values registered as defaults are read when nothing is stored, and are never written.
    void registerDefaults(const QJsonObject& defaults);

    bool contains(const QString& key) const;
    QJsonValue value(const QString& key) const;  // Undefined when absent
    void setValue(const QString& key, const QJsonValue& value);
    void remove(const QString& key);

    std::optional<bool> boolValue(const QString& key) const;
    std::optional<QString> stringValue(const QString& key) const;
    std::optional<QByteArray> dataValue(const QString& key) const;
    void setBool(const QString& key, bool value);
    void setString(const QString& key, const QString& value);
    void setData(const QString& key, const QByteArray& value);

    static QJsonValue encodeData(const QByteArray& bytes);
    static std::optional<QByteArray> decodeData(const QJsonValue& value);

    QJsonObject snapshot() const { return m_values; }

    // What went wrong reading the stored preferences at start, for the program to tell the user.
    struct LoadProblem {
        enum class Kind {
            // The file is there but could not be read (permissions, an I/O error). It is kept as it is,
            // and nothing is written over it while the program runs.
            unreadable,
            // The file is not one the program reads (damaged, not an ordinary file, too large). It was
            // moved to `setAsidePath` and the program started from its defaults.
            setAside,
        };
        Kind kind = Kind::unreadable;
        QString file;
        QString reason;
        QString setAsidePath;
    };
    const std::optional<LoadProblem>& loadProblem() const { return m_loadProblem; }
    // False while changes stay in memory only: the stored file could not be read, so writing the
    // values in memory over it would lose the user's real preferences.
    bool savesChanges() const { return !m_loadProblem || m_loadProblem->kind != LoadProblem::Kind::unreadable; }

signals:
    void changed(const QString& key);
    // A change could not be stored: it stays in effect until the program ends. Sent once per cause.
    void writeFailed(const QString& file, const QString& reason);

protected:
    UserDefaults() = default;
    virtual void persist() {}
    QJsonObject m_values;
    std::optional<LoadProblem> m_loadProblem;

private:
    QJsonObject m_registered;
};

// Lives only in memory: for tests.
class MemoryUserDefaults final : public UserDefaults {
    Q_OBJECT
public:
    explicit MemoryUserDefaults(const QJsonObject& initial = {});
};

// Backed by a JSON file that is rewritten atomically after every change. Only an ordinary file of at
// most `maximumFileBytes` is read, without waiting on it (a pipe or a device in its place never stalls
// the start). A file that is not one (or is not a JSON object) is set aside beside it, named for the
// reason: "<file>.corrupt", ".not-a-file", ".too-large" (then ".1", ".2", ...), and the store starts
// empty. A file that cannot be read at all is left alone, and the store neither reads nor writes it.
class FileUserDefaults final : public UserDefaults {
    Q_OBJECT
public:
    static constexpr qint64 maximumFileBytes = 8 * 1024 * 1024;

    explicit FileUserDefaults(const QString& path);
    static QString defaultPath();
    QString path() const { return m_path; }

protected:
    void persist() override;

private:
    void load();
    void setAside(const QString& suffix, const QString& reason);
    void reportWrite(const QString& failure);
    QString m_path;
    QString m_lastFailure;
};
