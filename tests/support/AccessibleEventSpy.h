#pragma once

#include "toolkit/Accessibility.h"

#include <QAccessible>
#include <QPointer>
#include <QStringList>
#include <QWidget>

// Records what the program tells screen readers, for as long as it lives: the announcements of the
// tool kit's helpers, and every event that reaches the bridge while accessibility is on (never on the
// offscreen platform, which has no bridge to turn on).
class AccessibleEventSpy {
public:
    struct Seen {
        QAccessible::Event type;
        QPointer<QObject> object;
        QAccessible::Role role;
        QString name;
    };

    // Events reach the handler only while accessibility is on, as it is when a screen reader listens.
    AccessibleEventSpy() : m_wasActive(QAccessible::isActive())
    {
        events().clear();
        m_previous = QAccessible::installUpdateHandler(&record);
        QAccessible::setActive(true);
        m_connection = QObject::connect(&Announcements::instance(), &Announcements::announced,
                                        [this](QWidget* message, const QString& text) {
                                            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(message);
                                            m_announced.append({QAccessible::Alert, message, iface ? iface->role() : QAccessible::NoRole, text});
                                        });
    }
    ~AccessibleEventSpy()
    {
        QObject::disconnect(m_connection);
        QAccessible::setActive(m_wasActive);
        QAccessible::installUpdateHandler(m_previous);
    }

    // The texts announced by alerts so far, in order.
    QStringList alerts() const
    {
        QStringList texts;
        for (const Seen& seen : m_announced)
            if (seen.role == QAccessible::AlertMessage)
                texts << seen.name;
        return texts;
    }
    // What reached the bridge.
    const QList<Seen>& bridgeEvents() const { return events(); }
    void clear()
    {
        events().clear();
        m_announced.clear();
    }

private:
    static QList<Seen>& events()
    {
        static QList<Seen> list;
        return list;
    }
    static void record(QAccessibleEvent* event)
    {
        QAccessibleInterface* iface = event->accessibleInterface();
        events().append({event->type(), event->object(), iface ? iface->role() : QAccessible::NoRole,
                         iface ? iface->text(QAccessible::Name) : QString()});
    }

    bool m_wasActive;
    QList<Seen> m_announced;
    QMetaObject::Connection m_connection;
    QAccessible::UpdateHandler m_previous = nullptr;
};
