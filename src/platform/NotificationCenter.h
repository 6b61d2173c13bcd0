#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

// In-process named notifications with a user-info map. Observers are tied to a context object and
// stop receiving when it is destroyed.
class NotificationCenter : public QObject {
    Q_OBJECT
public:
    NotificationCenter() = default;
    static NotificationCenter& defaultCenter();

    void post(const QString& name, const QVariantMap& userInfo = {});
    QMetaObject::Connection addObserver(const QString& name, QObject* context,
                                        std::function<void(const QVariantMap&)> handler);

signals:
    void posted(const QString& name, const QVariantMap& userInfo);
};

namespace Notifications {
inline const QString clearAllToolHistory = QStringLiteral("ClearAllToolHistory");
inline const QString globalShortcut = QStringLiteral("com.lumenhart.Farrowby.globalShortcut");
inline const QString toolShortcut = QStringLiteral("com.lumenhart.Farrowby.toolShortcut");
inline const QString toolNameKey = QStringLiteral("toolName");
}  // namespace Notifications
