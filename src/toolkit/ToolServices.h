#pragma once

#include <QJsonValue>
#include <QObject>
#include <QString>

#include <optional>

class Clock;
class FilePanels;
class HttpClient;
class NotificationCenter;
class Pasteboard;
class SecureRandom;
class UserDefaults;
class QWidget;

// One tool's own corner of the preferences: its keys live under "<namespace>.". With an empty
// namespace the keys are the program-wide ones, as they stand.
class ToolPreferences {
public:
    ToolPreferences(UserDefaults& defaults, QString prefix) : m_defaults(&defaults), m_prefix(std::move(prefix)) {}

    QJsonValue value(const QString& key) const;  // Undefined when absent
    void setValue(const QString& key, const QJsonValue& value);
    void remove(const QString& key);
    std::optional<bool> boolValue(const QString& key) const;
    std::optional<QString> stringValue(const QString& key) const;
    void setBool(const QString& key, bool value);
    void setString(const QString& key, const QString& value);

private:
    QString fullKey(const QString& key) const { return m_prefix.isEmpty() ? key : m_prefix + QLatin1Char('.') + key; }
    UserDefaults* m_defaults;
    QString m_prefix;
};

// What tool screens use of the world: the clipboard, preferences, the network, file panels, secure
// random bytes, the clock and the program-wide "clear all history" request. The router hands one to
// every screen; tests hand in fakes. Screens reach it from any widget inside them with of().
class ToolServices : public QObject {
    Q_OBJECT
public:
    struct Parts {
        Pasteboard* clipboard = nullptr;
        UserDefaults* preferences = nullptr;
        HttpClient* http = nullptr;
        FilePanels* files = nullptr;
        SecureRandom* random = nullptr;
        const Clock* clock = nullptr;
        NotificationCenter* notifications = nullptr;
    };

    // Any part left empty is the system's own (the desktop clipboard, the preferences file, ...).
    explicit ToolServices(QObject* parent = nullptr);
    explicit ToolServices(Parts parts, QObject* parent = nullptr);
    ~ToolServices() override;

    Pasteboard& clipboard() const;
    ToolPreferences preferences(const QString& toolNamespace) const;
    HttpClient& http() const;
    FilePanels& files() const;
    SecureRandom& random() const;
    const Clock& clock() const;

    // The services of the screen `widget` belongs to; outside any screen, the system's.
    static ToolServices& of(const QWidget* widget);
    // Makes `screen` and everything inside it use these services.
    void attachTo(QWidget* screen);

signals:
    // The user asked, in the settings, to clear the history of every tool.
    void clearAllToolHistory();

private:
    static ToolServices& system();
    Parts m_parts;
};
