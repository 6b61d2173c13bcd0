#include "app/UpdaterController.h"

#include "platform/UserDefaults.h"

#include <QJsonObject>
#include <QTimer>

UpdaterController::UpdaterController(UserDefaults& defaults, QObject* parent) : QObject(parent), m_defaults(defaults)
{
    defaults.registerDefaults({{automaticDownloadKey, true}});
    setAutomaticallyDownloadsUpdates(defaults.boolValue(automaticDownloadKey).value_or(true));
    // A check may start once the event loop runs.
    QTimer::singleShot(0, this, [this] { setCanCheckForUpdates(true); });
}

void UpdaterController::setAutomaticallyDownloadsUpdates(bool value)
{
    if (m_automaticallyDownloadsUpdates != value) {
        m_automaticallyDownloadsUpdates = value;
        emit automaticallyDownloadsUpdatesChanged();
    }
    m_defaults.setBool(automaticDownloadKey, value);
}

void UpdaterController::setCanCheckForUpdates(bool value)
{
    if (m_canCheckForUpdates == value)
        return;
    m_canCheckForUpdates = value;
    emit canCheckForUpdatesChanged();
}
