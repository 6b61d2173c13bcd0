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

signals:
    void changed(const QString& key);
    // A change could not be stored: it stays in effect until the program ends. Sent once per cause.
    void writeFailed(const QString& file, const QString& reason);

protected:
    UserDefaults() = default;
    virtual void persist() {}
    QJsonObject m_values;

private:
    QJsonObject m_registered;
};

// Lives only in memory: for tests.
class MemoryUserDefaults final : public UserDefaults {
    Q_OBJECT
public:
    explicit MemoryUserDefaults(const QJsonObject& initial = {});
};

// Backed by a JSON file that is rewritten atomically after every change. A file that cannot be read
// as a JSON object is set aside as "<file>.corrupt" (then ".corrupt.1", ...) and the store starts empty.
class FileUserDefaults final : public UserDefaults {
    Q_OBJECT
public:
    explicit FileUserDefaults(const QString& path);
    static QString defaultPath();
    QString path() const { return m_path; }

protected:
    void persist() override;

private:
    void reportWrite(const QString& failure);
    QString m_path;
    QString m_lastFailure;
};
