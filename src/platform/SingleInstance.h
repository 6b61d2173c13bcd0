#pragma once

#include <QLockFile>
#include <QObject>

#include <memory>

class QLocalServer;

// One running program per user session. The first start holds a lock and listens; a later start
// tells it to show itself and then ends.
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
    QString m_socketPath;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};
