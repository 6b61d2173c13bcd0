#pragma once

#include <QObject>

class UserDefaults;

// The program's updater: whether a check may start now, and the user's choice of automatic
// downloads, kept in the preferences.
class UpdaterController : public QObject {
    Q_OBJECT
public:
    static inline const QString automaticDownloadKey = QStringLiteral("automaticallyDownloadsUpdates");

    explicit UpdaterController(UserDefaults& defaults, QObject* parent = nullptr);

    bool canCheckForUpdates() const { return m_canCheckForUpdates; }
    bool automaticallyDownloadsUpdates() const { return m_automaticallyDownloadsUpdates; }
    void setAutomaticallyDownloadsUpdates(bool value);

signals:
    void canCheckForUpdatesChanged();
    void automaticallyDownloadsUpdatesChanged();

protected:
    void setCanCheckForUpdates(bool value);
    UserDefaults& m_defaults;

private:
    bool m_canCheckForUpdates = false;
    bool m_automaticallyDownloadsUpdates = true;
};
