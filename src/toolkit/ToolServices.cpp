/*
 * Lets each tool screen reach its own set of outside services, with every part that is not
 * supplied falling back to the process-wide one. attachTo marks a screen with a named child link
 * that holds a guarded pointer to the services. of() walks up from any widget to the nearest
 * ancestor with a live link, and otherwise returns a static instance made of system parts.
 * Preferences are wrapped so each tool's keys carry a namespace prefix. The program-wide
 * clear-history notification comes back out as a signal.
 */
#include "toolkit/ToolServices.h"

#include "platform/FilePanels.h"
#include "platform/HttpClient.h"
#include "platform/NotificationCenter.h"
#include "platform/Pasteboard.h"
#include "platform/UserDefaults.h"
#include "platform/core/Clock.h"
#include "platform/core/SecureRandom.h"

#include <QPointer>
#include <QWidget>

namespace {

// Tied to the screen, and it lets go when the services end first.
class ServicesLink final : public QObject {
public:
    // As the screen's child, the link is deleted with the screen; the QPointer becomes null if the
    // services are destroyed first.
    ServicesLink(QWidget* screen, ToolServices* services) : QObject(screen), services(services)
    {
        setObjectName(QStringLiteral("farrowbyToolServices"));
    }
    QPointer<ToolServices> services;
};

}  // namespace

// Every accessor prefixes the key: under namespace "hex", key "size" becomes "hex.size".
QJsonValue ToolPreferences::value(const QString& key) const { return m_defaults->value(fullKey(key)); }
void ToolPreferences::setValue(const QString& key, const QJsonValue& value) { m_defaults->setValue(fullKey(key), value); }
void ToolPreferences::remove(const QString& key) { m_defaults->remove(fullKey(key)); }
std::optional<bool> ToolPreferences::boolValue(const QString& key) const { return m_defaults->boolValue(fullKey(key)); }
std::optional<QString> ToolPreferences::stringValue(const QString& key) const
{
    return m_defaults->stringValue(fullKey(key));
}
void ToolPreferences::setBool(const QString& key, bool value) { m_defaults->setBool(fullKey(key), value); }
void ToolPreferences::setString(const QString& key, const QString& value) { m_defaults->setString(fullKey(key), value); }

ToolServices::ToolServices(Parts parts, QObject* parent) : QObject(parent), m_parts(parts)
{
    // The notification centre is chosen once, here, unlike the other parts, which are looked up on
    // each call.
    NotificationCenter& center = parts.notifications ? *parts.notifications : NotificationCenter::defaultCenter();
    center.addObserver(Notifications::clearAllToolHistory, this, [this](const QVariantMap&) { emit clearAllToolHistory(); });
}

ToolServices::ToolServices(QObject* parent) : ToolServices(Parts(), parent) {}

ToolServices::~ToolServices() = default;

// The system's parts are looked up on every use, so a test that swaps the process-wide clipboard or
// preferences still reaches widgets that live outside any screen.
Pasteboard& ToolServices::clipboard() const { return m_parts.clipboard ? *m_parts.clipboard : Pasteboard::general(); }

ToolPreferences ToolServices::preferences(const QString& toolNamespace) const
{
    return ToolPreferences(m_parts.preferences ? *m_parts.preferences : UserDefaults::standard(), toolNamespace);
}

HttpClient& ToolServices::http() const { return m_parts.http ? *m_parts.http : HttpClient::shared(); }

FilePanels& ToolServices::files() const
{
    // One dialog-backed panel set, built on first use, serves every instance that was given no
    // panels of its own.
    static DialogFilePanels dialogs;
    return m_parts.files ? *m_parts.files : dialogs;
}

SecureRandom& ToolServices::random() const { return m_parts.random ? *m_parts.random : SecureRandom::current(); }

const Clock& ToolServices::clock() const { return m_parts.clock ? *m_parts.clock : Clock::system(); }

ToolServices& ToolServices::system()
{
    // Built on first use with every part empty, so each call on it reaches the system's own parts.
    static ToolServices services;
    return services;
}

void ToolServices::attachTo(QWidget* screen)
{
    // Attaching again repoints the existing link, so a screen keeps one link and the latest
    // services apply.
    if (auto* link = screen->findChild<ServicesLink*>(QStringLiteral("farrowbyToolServices"), Qt::FindDirectChildrenOnly)) {
        link->services = this;
        return;
    }
    new ServicesLink(screen, this);
}

ToolServices& ToolServices::of(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const auto* link = w->findChild<ServicesLink*>(QStringLiteral("farrowbyToolServices"), Qt::FindDirectChildrenOnly);
        // A link whose services are gone is passed over, and the walk goes on to the parent.
        if (link && link->services)
            return *link->services;
    }
    return system();
}
