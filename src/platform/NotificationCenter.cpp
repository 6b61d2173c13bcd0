/*
 * Posting emits one signal, and each observer is a connection to it, bound to its context object,
 * whose lambda ignores posts under any other name.
 */
#include "platform/NotificationCenter.h"

NotificationCenter& NotificationCenter::defaultCenter()
{
    // Created on first use and never deleted.
    static NotificationCenter* center = new NotificationCenter;
    return *center;
}

void NotificationCenter::post(const QString& name, const QVariantMap& userInfo) { emit posted(name, userInfo); }

QMetaObject::Connection NotificationCenter::addObserver(const QString& name, QObject* context,
                                                        std::function<void(const QVariantMap&)> handler)
{
    return connect(this, &NotificationCenter::posted, context,
                   [name, handler = std::move(handler)](const QString& posted, const QVariantMap& info) {
                       if (posted == name)
                           handler(info);
                   });
}
