#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

// One running program per user session. The first start holds a lock and listens on a socket in the
// user's private runtime folder; a later start tells it to show itself and then ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QString socketPath = defaultSocketPath());
    ~SingleInstance() override;
    static QString defaultSocketPath();

    // True when this process is the only instance; otherwise the running one has been asked to
    // show itself.
    bool claim();

signals:
    void activationRequested();

private:
    void acceptConnection();

    QString m_socketPath;
    int m_lockFd = -1;
    int m_serverFd = -1;
    QSocketNotifier* m_notifier = nullptr;
};
