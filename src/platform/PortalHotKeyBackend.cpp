/*
 * Binds hot keys through the desktop portal's GlobalShortcuts interface over D-Bus. A
 * Properties.Get probe at construction settles availability. registerHotKey and unregisterHotKey
 * only edit the registration map and schedule a zero-delay bind. That bind closes any old session,
 * calls CreateSession and waits for the Request's Response, whose handler stores the session and
 * sends BindShortcuts with every registration. m_bindWanted carries a pending rebind across each
 * asynchronous step, and Activated signals are mapped back to the caller's id.
 */
#include "platform/PortalHotKeyBackend.h"

#include "platform/KeyCodes.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>

namespace {

const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString kSessionInterface = QStringLiteral("org.freedesktop.portal.Session");

// One entry of BindShortcuts' a(sa{sv}).
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};

// Marshals as a D-Bus struct (sa{sv}), so a QList of these becomes the a(sa{sv}) that
// BindShortcuts expects.
QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

// A results map may arrive still wrapped as a QDBusArgument or already demarshalled; both end up
// as a QVariantMap.
QVariantMap variantMap(const QVariant& value)
{
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value.toMap();
}

QString objectPathText(const QVariant& value)
{
    if (value.canConvert<QDBusObjectPath>() && value.userType() == qMetaTypeId<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    return value.toString();
}

}  // namespace

Q_DECLARE_METATYPE(PortalShortcut)

PortalHotKeyBackend::PortalHotKeyBackend(const QDBusConnection& bus, QObject* parent) : HotKeyBackend(parent), m_bus(bus)
{
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
    probe();
}

PortalHotKeyBackend::~PortalHotKeyBackend() { closeSession(); }

void PortalHotKeyBackend::probe()
{
    // Without a bus connection there is nothing to probe, so availability is settled as absent at
    // once.
    if (!m_bus.isConnected()) {
        m_availability = Availability::absent;
        return;
    }
    // The portal exposes the interface only when a desktop back end implements it.
    QDBusMessage get = QDBusMessage::createMethodCall(service, objectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << interface << QStringLiteral("version");
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(get), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const bool present = !call->isError();
        m_availability = present ? Availability::present : Availability::absent;
        // isAvailable already returned true while the answer was unknown, so only the absent
        // outcome is a change to signal.
        if (!present)
            emit availabilityChanged();
        // A registration made while the probe was out could not bind yet; it binds now.
        if (m_bindWanted)
            bind();
    });
}

bool PortalHotKeyBackend::installHandler()
{
    if (!m_bus.isConnected())
        return false;
    // Connects Activated once; later calls only report whether that connection succeeded.
    if (!m_listening)
        m_listening = m_bus.connect(service, objectPath, interface, QStringLiteral("Activated"), this,
                                    SLOT(onActivated(QDBusMessage)));
    return m_listening;
}

QString PortalHotKeyBackend::trigger(std::uint32_t keyCode, std::uint32_t modifiers)
{
    // keysymName takes a 16-bit code, so larger codes have no name and give no trigger.
    if (keyCode > 0xFFFF)
        return {};
    const QString key = KeyCodes::keysymName(std::uint16_t(keyCode));
    if (key.isEmpty())
        return {};
    // Modifiers come in a fixed order before the key; for example, control and shift with a key
    // named k give CTRL+SHIFT+k.
    QStringList parts;
    if (modifiers & controlKey)
        parts << QStringLiteral("CTRL");
    if (modifiers & optionKey)
        parts << QStringLiteral("ALT");
    if (modifiers & shiftKey)
        parts << QStringLiteral("SHIFT");
    if (modifiers & cmdKey)
        parts << QStringLiteral("LOGO");
    parts << key;
    return parts.join(QLatin1Char('+'));
}

std::optional<HotKeyBackend::Ref> PortalHotKeyBackend::registerHotKey(std::uint32_t keyCode, std::uint32_t modifiers,
                                                                       std::uint32_t id)
{
    // Refused only once the probe has found no portal; while the answer is unknown, registrations
    // are accepted and bound later.
    if (m_availability == Availability::absent)
        return std::nullopt;
    const QString text = trigger(keyCode, modifiers);
    if (text.isEmpty())
        return std::nullopt;
    // A trigger already held by another registration is refused, and the first registration keeps
    // it.
    for (const Registration& held : std::as_const(m_registrations))
        if (held.trigger == text)
            return std::nullopt;
    const Ref ref = ++m_nextRef;
    m_registrations.insert(ref, {id, text});
    scheduleBind();
    return ref;
}

void PortalHotKeyBackend::unregisterHotKey(Ref ref)
{
    if (m_registrations.remove(ref))
        scheduleBind();
}

void PortalHotKeyBackend::scheduleBind()
{
    // Several changes within one turn of the event loop collapse into one bind. m_bindWanted stays
    // set, so a bind blocked by the probe or by a session in creation runs again when that
    // finishes.
    m_bindWanted = true;
    if (m_bindScheduled)
        return;
    m_bindScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_bindScheduled = false;
        bind();
    });
}

// Builds the request path from the unique bus name without its colon, with dots turned to
// underscores, then the token; for example, :1.42 with token farrowby3 gives
// /org/freedesktop/portal/desktop/request/1_42/farrowby3.
QString PortalHotKeyBackend::requestPath(const QString& token) const
{
    QString sender = m_bus.baseService();
    if (sender.startsWith(QLatin1Char(':')))
        sender.remove(0, 1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return objectPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

QString PortalHotKeyBackend::watchRequest(const QString& token)
{
    // Subscribed before the call, so an answer that comes at once is not missed.
    const QString path = requestPath(token);
    m_bus.connect(service, path, kRequestInterface, QStringLiteral("Response"), this,
                  SLOT(onRequestResponse(QDBusMessage)));
    return path;
}

void PortalHotKeyBackend::closeSession()
{
    if (m_sessionHandle.isEmpty())
        return;
    m_bus.asyncCall(QDBusMessage::createMethodCall(service, m_sessionHandle, kSessionInterface, QStringLiteral("Close")));
    m_sessionHandle.clear();
    m_shortcutIds.clear();
}

void PortalHotKeyBackend::bind()
{
    // Because m_bindWanted stays set on this early return, those later handlers know to call bind
    // again.
    if (m_availability == Availability::unknown || !m_createRequest.isEmpty())
        return;  // the probe's answer or the session in creation comes back here
    m_bindWanted = false;
    if (m_availability == Availability::absent)
        return;
    // Each bind starts a fresh session, so the old one is closed even when no registrations
    // remain.
    closeSession();
    if (m_registrations.isEmpty())
        return;

    const QString token = QStringLiteral("farrowby%1").arg(++m_tokenCounter);
    m_createRequest = watchRequest(token);
    QDBusMessage create = QDBusMessage::createMethodCall(service, objectPath, interface, QStringLiteral("CreateSession"));
    create << QVariantMap{{QStringLiteral("handle_token"), token},
                          {QStringLiteral("session_handle_token"), QStringLiteral("farrowby_session%1").arg(m_tokenCounter)}};
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(create), this);
    // Captured so that a reply for a request that is no longer current is ignored.
    const QString expected = m_createRequest;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, expected](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        if (m_createRequest != expected)
            return;
        QDBusPendingReply<QDBusObjectPath> reply = *call;
        // A failed call produces no Response, so the in-flight marker is cleared here, which
        // unblocks bind, and a wanted rebind runs at once.
        if (reply.isError()) {
            m_createRequest.clear();
            if (m_bindWanted)
                bind();
            return;
        }
        // Older portals name the request differently from the documented path.
        const QString actual = reply.value().path();
        // Subscribing to the returned path and tracking it keeps onRequestResponse matching the
        // right answer.
        if (actual != expected) {
            m_bus.connect(service, actual, kRequestInterface, QStringLiteral("Response"), this,
                          SLOT(onRequestResponse(QDBusMessage)));
            m_createRequest = actual;
        }
    });
}

void PortalHotKeyBackend::bindShortcuts()
{
    QList<PortalShortcut> shortcuts;
    // The map lets onActivated report the caller's id; closeSession emptied it along with the
    // previous session.
    for (const Registration& registration : std::as_const(m_registrations)) {
        // The trigger is part of the id, so a desktop that remembers ids never keeps an old trigger.
        QString shortcutId = QStringLiteral("farrowby-%1-%2").arg(registration.id).arg(registration.trigger);
        m_shortcutIds.insert(shortcutId, registration.id);
        shortcuts.append({shortcutId,
                          {{QStringLiteral("description"), QStringLiteral("Farrowby shortcut %1").arg(registration.trigger)},
                           {QStringLiteral("preferred_trigger"), registration.trigger}}});
    }
    const QString token = QStringLiteral("farrowby%1").arg(++m_tokenCounter);
    watchRequest(token);
    QDBusMessage call = QDBusMessage::createMethodCall(service, objectPath, interface, QStringLiteral("BindShortcuts"));
    // The arguments are the session handle as an object path, the shortcut list, an empty parent
    // window and options carrying the handle token.
    call << QVariant::fromValue(QDBusObjectPath(m_sessionHandle)) << QVariant::fromValue(shortcuts) << QString()
         << QVariantMap{{QStringLiteral("handle_token"), token}};
    m_bus.asyncCall(call);
}

void PortalHotKeyBackend::onRequestResponse(const QDBusMessage& message)
{
    // Each request answers once, so its subscription is dropped first.
    m_bus.disconnect(service, message.path(), kRequestInterface, QStringLiteral("Response"), this,
                     SLOT(onRequestResponse(QDBusMessage)));
    if (message.path() != m_createRequest)
        return;  // a BindShortcuts answer: the portal's own dialogue has dealt with it
    m_createRequest.clear();
    const QList<QVariant> args = message.arguments();
    // A response code of 0 means success, and args[1] is the results map that holds
    // session_handle.
    const bool ok = args.size() >= 2 && args[0].toUInt() == 0;
    const QString session = ok ? objectPathText(variantMap(args[1]).value(QStringLiteral("session_handle"))) : QString();
    if (session.isEmpty()) {
        if (m_bindWanted)
            bind();
        return;
    }
    m_sessionHandle = session;
    if (m_bindWanted) {
        bind();  // the shortcuts changed while the session was being made
        return;
    }
    bindShortcuts();
}

void PortalHotKeyBackend::onActivated(const QDBusMessage& message)
{
    const QList<QVariant> args = message.arguments();
    // Activations naming any session other than the current one are dropped.
    if (args.size() < 2 || m_sessionHandle.isEmpty() || objectPathText(args[0]) != m_sessionHandle)
        return;
    // args[1] is the portal's shortcut id; an id missing from the map emits nothing.
    auto it = m_shortcutIds.constFind(args[1].toString());
    if (it != m_shortcutIds.constEnd())
        emit pressed(*it);
}
