/*
 * Tests the portal-based hot key backend on a private dbus-daemon, where FakePortal stands in for
 * the desktop portal. The fake answers Get, CreateSession, BindShortcuts and Close. Requests
 * follow the portal pattern: a reply with a request path, then a Response signal on it. It records
 * what was bound and which sessions were closed, and it can send Activated signals. The tests
 * check that registrations are batched into one bind, that triggers are formatted correctly, and
 * that activations map to their hot key. They also check that a change rebinds in a fresh session
 * and that a missing portal turns availability off.
 */
#include "platform/KeyCodes.h"
#include "platform/PortalHotKeyBackend.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>

namespace {

// A message bus of the test's own.
class PrivateBus {
public:
    PrivateBus()
    {
        // Without dbus-daemon the address stays empty, isRunning reports false and the tests skip.
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            return;
        // --nofork keeps the daemon a child that terminate can stop, and --print-address=1 writes
        // its address on standard output.
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                        QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForStarted(testing_support::hangMs)) {
            ADD_FAILURE() << "dbus-daemon is installed but did not start";
            return;
        }
        // The first line the daemon prints is its bus address.
        testing_support::waitUntil([this] { return m_daemon.canReadLine(); });
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        // Named connections are dropped before the daemon is stopped.
        for (const QString& name : m_connections)
            QDBusConnection::disconnectFromBus(name);
        m_daemon.terminate();
        m_daemon.waitForFinished(3000);
    }
    // Each name is remembered for the destructor; each call needs a distinct name.
    QDBusConnection connect(const QString& name)
    {
        m_connections << name;
        return QDBusConnection::connectToBus(m_address, name);
    }
    bool isRunning() const { return !m_address.isEmpty(); }

private:
    QProcess m_daemon;
    QString m_address;
    QStringList m_connections;
};

// The desktop portal's global-shortcuts interface, as far as the backend uses it.
class FakePortal : public QDBusVirtualObject {
public:
    explicit FakePortal(QDBusConnection bus) : m_bus(bus) {}

    QString introspect(const QString&) const override { return {}; }

    // Messages are dispatched by member name only; their interface is not checked.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const QString member = message.member();
        const QList<QVariant> args = message.arguments();
        // Every property read is answered with version 1.
        if (member == QLatin1String("Get")) {
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(1u))));
        } else if (member == QLatin1String("CreateSession")) {
            const QVariantMap options = qdbus_cast<QVariantMap>(args.value(0));
            // The session path is built from the caller's unique name and its session token, so
            // the backend can predict it.
            const QString session = QStringLiteral("/org/freedesktop/portal/desktop/session/%1/%2")
                                        .arg(sender(message), options.value("session_handle_token").toString());
            respond(message, connection, options.value("handle_token").toString(), {{"session_handle", session}});
        } else if (member == QLatin1String("BindShortcuts")) {
            QList<QPair<QString, QVariantMap>> shortcuts;
            // Argument 0 is the session path, argument 1 an array of (id, properties) structures,
            // and argument 3 the options holding handle_token.
            const QDBusArgument list = args.value(1).value<QDBusArgument>();
            list.beginArray();
            while (!list.atEnd()) {
                QString id;
                QVariantMap properties;
                list.beginStructure();
                list >> id >> properties;
                list.endStructure();
                shortcuts.append({id, properties});
            }
            list.endArray();
            boundSession = args.value(0).value<QDBusObjectPath>().path();
            bound = shortcuts;
            // Counting binds lets the test tell one batched bind from several.
            ++bindCalls;
            respond(message, connection, qdbus_cast<QVariantMap>(args.value(3)).value("handle_token").toString(), {});
        } else if (member == QLatin1String("Close")) {
            closedSessions << message.path();
            connection.send(message.createReply());
        } else {
            // Any other member returns false, leaving the message unhandled.
            return false;
        }
        return true;
    }

    // Sends Activated from the portal's own connection, carrying the session, the shortcut id, a
    // zero timestamp and no options.
    void activate(const QString& session, const QString& shortcutId)
    {
        QDBusMessage signal = QDBusMessage::createSignal(PortalHotKeyBackend::objectPath, PortalHotKeyBackend::interface,
                                                         QStringLiteral("Activated"));
        signal << QVariant::fromValue(QDBusObjectPath(session)) << shortcutId << quint64(0) << QVariantMap();
        m_bus.send(signal);
    }

    QString boundSession;
    QList<QPair<QString, QVariantMap>> bound;
    QStringList closedSessions;
    int bindCalls = 0;

private:
    // Drops the first character of the unique name and turns dots into underscores, so ":1.5"
    // becomes "1_5".
    static QString sender(const QDBusMessage& message)
    {
        QString name = message.service();
        name.remove(0, 1);
        return name.replace('.', '_');
    }
    // The method reply carries the request path; the Response signal on that path follows with
    // code 0 and the results.
    void respond(const QDBusMessage& message, const QDBusConnection& connection, const QString& token,
                 const QVariantMap& results)
    {
        const QString request =
            QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender(message), token);
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        QDBusMessage response =
            QDBusMessage::createSignal(request, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        response << 0u << results;
        connection.send(response);
    }
    QDBusConnection m_bus;
};

// The expected triggers show these modifier sets as "CTRL+SHIFT" and "SHIFT+LOGO", so cmdKey maps
// to LOGO.
constexpr std::uint32_t kCtrlShift = HotKeyBackend::controlKey | HotKeyBackend::shiftKey;
constexpr std::uint32_t kPortalShiftCmd = HotKeyBackend::shiftKey | HotKeyBackend::cmdKey;

}  // namespace

TEST(PortalHotKeyBackend, BindsAllShortcutsInOneSessionAndReportsActivations)
{
    PrivateBus bus;
    if (!bus.isRunning())
        GTEST_SKIP() << "needs dbus-daemon";
    QDBusConnection portalBus = bus.connect(QStringLiteral("portal"));
    FakePortal portal(portalBus);
    ASSERT_TRUE(portalBus.registerVirtualObject(PortalHotKeyBackend::objectPath, &portal, QDBusConnection::SubPath));
    ASSERT_TRUE(portalBus.registerService(PortalHotKeyBackend::service));

    PortalHotKeyBackend backend(bus.connect(QStringLiteral("program")));
    QSignalSpy pressed(&backend, &HotKeyBackend::pressed);
    ASSERT_TRUE(backend.installHandler());
    const auto k = backend.registerHotKey(KeyCodes::k, kCtrlShift, 2);
    ASSERT_TRUE(backend.registerHotKey(KeyCodes::w, kPortalShiftCmd, 1));
    // Registering the same key and modifiers again is refused, even with another id.
    EXPECT_FALSE(backend.registerHotKey(KeyCodes::w, kPortalShiftCmd, 3));  // one trigger, one shortcut
    ASSERT_TRUE(k);

    // Binding is asynchronous, so the test waits until both shortcuts have arrived at the fake
    // portal.
    ASSERT_TRUE(testing_support::waitUntil([&] { return portal.bound.size() == 2; }));
    EXPECT_EQ(portal.bindCalls, 1);  // registered together, bound once
    QStringList triggers;
    for (const auto& [id, properties] : portal.bound)
        triggers << properties.value("preferred_trigger").toString();
    EXPECT_EQ(triggers, (QStringList{"CTRL+SHIFT+k", "SHIFT+LOGO+w"}));
    EXPECT_TRUE(backend.isAvailable());

    const QString firstSession = portal.boundSession;
    portal.activate(firstSession, portal.bound[0].first);
    ASSERT_TRUE(testing_support::waitUntil([&] { return pressed.count() == 1; }));
    // The signal carries the id given as the third argument of registerHotKey, not the portal's
    // shortcut id.
    EXPECT_EQ(pressed.at(0).at(0).value<std::uint32_t>(), 2u);

    // A change replaces the session; the old one's activations no longer count.
    const QString kId = portal.bound[0].first;
    // Unregistering makes the backend bind again, in a new session, and close the old one.
    backend.unregisterHotKey(*k);
    ASSERT_TRUE(testing_support::waitUntil([&] { return portal.bindCalls == 2; }));
    EXPECT_EQ(portal.bound.size(), 1);
    EXPECT_TRUE(portal.closedSessions.contains(firstSession));
    portal.activate(firstSession, kId);
    portal.activate(portal.boundSession, portal.bound[0].first);
    ASSERT_TRUE(testing_support::waitUntil([&] { return pressed.count() == 2; }));
    // Extra events are processed after the expected count, so a late activation from the old
    // session would still show up.
    testing_support::drainEvents(100);
    EXPECT_EQ(pressed.count(), 2);
    EXPECT_EQ(pressed.at(1).at(0).value<std::uint32_t>(), 1u);
}

TEST(PortalHotKeyBackend, WithoutThePortalNothingIsAvailable)
{
    PrivateBus bus;
    if (!bus.isRunning())
        GTEST_SKIP() << "needs dbus-daemon";
    PortalHotKeyBackend backend(bus.connect(QStringLiteral("lonely")));
    QSignalSpy availability(&backend, &HotKeyBackend::availabilityChanged);
    // Availability is reported true until the portal query has failed, then availabilityChanged
    // fires once.
    EXPECT_TRUE(backend.isAvailable());  // not known yet
    ASSERT_TRUE(testing_support::waitUntil([&] { return availability.count() == 1; }));
    EXPECT_FALSE(backend.isAvailable());
    EXPECT_FALSE(backend.registerHotKey(KeyCodes::k, kCtrlShift, 1).has_value());
}
