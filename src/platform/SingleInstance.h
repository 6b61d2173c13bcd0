#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

// One running program per settings folder: two at once would each write their own preferences over the
// other's. The first start holds a lock in that folder and listens on a socket in the user's private
// runtime folder; a later start with the same settings folder tells it to show itself and then ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QString configFolder = defaultConfigFolder());
    ~SingleInstance() override;
    // The folder of the preferences file.
    static QString defaultConfigFolder();
    // Where the socket goes: $XDG_RUNTIME_DIR when it is a folder only this user can enter, otherwise
    // "farrowby-<uid>" in the temporary folder, made private (and refused when someone else made it, or
    // made it open to others, first). Empty when there is no such place: the program then runs without
    // the socket, still alone with its settings.
    static QString runtimeFolder();

    // True when this process is the only instance; otherwise the running one has been asked to
    // show itself.
    bool claim();
    // The socket this instance listens on once it has claimed; empty when it has none.
    QString socketPath() const { return m_socketPath; }

signals:
    void activationRequested();

private:
    void listen(const QString& configFolder);
    void acceptConnection();

    QString m_configFolder;
    QString m_socketPath;
    int m_lockFd = -1;
    int m_serverFd = -1;
    QSocketNotifier* m_notifier = nullptr;
};
