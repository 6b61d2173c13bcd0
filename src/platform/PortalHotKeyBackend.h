#pragma once

#include "platform/HotKeyBackend.h"

#include <QDBusConnection>
#include <QMap>
#include <QString>

class QDBusMessage;

// Hot keys on Wayland, where no client may grab keys: the desktop portal's global-shortcuts
// interface binds them for us and reports their activations. The portal takes the whole set at
// once, so registrations are collected and bound together on the next turn of the event loop, in a
// new portal session that replaces the previous one. The compositor may let the user change or
// refuse a trigger; that is between the user and the desktop.
class PortalHotKeyBackend final : public HotKeyBackend {
    Q_OBJECT
public:
    static inline const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
    static inline const QString objectPath = QStringLiteral("/org/freedesktop/portal/desktop");
    static inline const QString interface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

    explicit PortalHotKeyBackend(const QDBusConnection& bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);
    ~PortalHotKeyBackend() override;

    bool installHandler() override;
    std::optional<Ref> registerHotKey(std::uint32_t keyCode, std::uint32_t modifiers, std::uint32_t id) override;
    void unregisterHotKey(Ref ref) override;
    // Until the portal has answered, it is assumed to be there.
    bool isAvailable() const override { return m_availability != Availability::absent; }

    // A trigger as the desktop portal reads it ("CTRL+SHIFT+k"); empty for a key without a
    // name there.
    static QString trigger(std::uint32_t keyCode, std::uint32_t modifiers);

private slots:
    void onRequestResponse(const QDBusMessage& message);
    void onActivated(const QDBusMessage& message);

private:
    enum class Availability { unknown, present, absent };
    struct Registration {
        std::uint32_t id = 0;
        QString trigger;
    };

    void probe();
    void scheduleBind();
    void bind();
    void closeSession();
    QString requestPath(const QString& token) const;
    QString watchRequest(const QString& token);
    void bindShortcuts();

    QDBusConnection m_bus;
    Availability m_availability = Availability::unknown;
    bool m_listening = false;
    QMap<Ref, Registration> m_registrations;
    Ref m_nextRef = 0;
    bool m_bindScheduled = false;
    bool m_bindWanted = false;

    quint64 m_tokenCounter = 0;
    QString m_sessionHandle;          // the bound (or being bound) session
    QString m_createRequest;          // request path of a CreateSession in flight
    QMap<QString, std::uint32_t> m_shortcutIds;  // shortcut id in the portal -> hot-key id
};
