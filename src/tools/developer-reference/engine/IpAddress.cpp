/*
 * Finds the machine's local IPv4 address and prepares and reads the two public-address requests.
 * readInterfaceEntries copies each getifaddrs node, in system order, into an InterfaceEntry;
 * chooseLocalAddress then scans that list. readPublicIpResponse turns a public-IP reply into an
 * address or an error text, and the address feeds the two summary rows. applyGeolocation merges a
 * geolocation reply into a Geolocation. Both requests share one reply cap.
 */
#include "tools/developer-reference/engine/IpAddress.h"

#include "common/JsonReader.h"
#include "common/Numbers.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

namespace {

// 64 × 1024 = 65536 bytes, the most either service reply may carry.
constexpr qint64 kIpReplyLimit = 64 * 1024;

bool isLoopback(const InterfaceEntry& entry)
{
    // The name test also catches loopback entries whose flag bit is absent.
    return (entry.flags & IFF_LOOPBACK) || entry.name == u"lo" || entry.name == u"lo0";
}

bool isPreferred(const QString& name)
{
    // The prefixes are case-sensitive: "enp3s0", "eth0" and "wlan0" are preferred, but "docker0"
    // is not.
    return name.startsWith(QStringLiteral("en")) || name.startsWith(QStringLiteral("eth")) ||
           name.startsWith(QStringLiteral("wl"));
}

std::optional<QString> stringMember(const JsonValue& object, QStringView key)
{
    const JsonValue* value = object.find(key);
    // A missing key and a value of another type both read as none, so a numeric "city" yields no
    // city.
    if (!value || !value->isString())
        return std::nullopt;
    return value->toString();
}

}  // namespace

std::optional<QList<InterfaceEntry>> readInterfaceEntries()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return std::nullopt;
    QList<InterfaceEntry> entries;
    // Every node yields an entry, including nodes with no name or no address; filtering is left to
    // chooseLocalAddress.
    for (const ifaddrs* it = list; it; it = it->ifa_next) {
        InterfaceEntry entry;
        if (it->ifa_name)
            entry.name = QString::fromUtf8(it->ifa_name);
        entry.flags = it->ifa_flags;
        if (it->ifa_addr) {
            entry.family = it->ifa_addr->sa_family;
            if (entry.family == AF_INET) {
                // Linux has no length field in the address; an IPv4 address is always this long.
                char host[NI_MAXHOST + 1] = {};
                // host is zeroed and one byte longer than the length passed here, so the strlen
                // below always finds a terminator.
                getnameinfo(it->ifa_addr, sizeof(sockaddr_in), host, NI_MAXHOST, nullptr, 0, NI_NUMERICHOST);
                entry.address = QString::fromUtf8(host, qsizetype(std::strlen(host)));
            } else {
                // Other families get an engaged but empty address, which differs from a node with
                // no address at all.
                entry.address = QString();
            }
        }
        entries.append(entry);
    }
    // Freed only after every name and address has been copied into QStrings.
    freeifaddrs(list);
    return entries;
}

QString chooseLocalAddress(const QList<InterfaceEntry>& entries)
{
    std::optional<QString> fallback;
    for (const InterfaceEntry& entry : entries) {
        if (entry.name.isEmpty() || !entry.address || entry.family != AF_INET || isLoopback(entry))
            continue;
        // With lo, docker0 and wlan0 in that order, docker0 becomes the fallback but wlan0's
        // address is returned; without wlan0, docker0's address is returned.
        if (isPreferred(entry.name))
            return *entry.address;
        if (!fallback)
            fallback = *entry.address;
    }
    return fallback.value_or(QString::fromUtf16(kUnknownAddress));
}

bool isIPv4Address(QStringView text)
{
    const QList<QStringView> parts = text.split(u'.');
    if (parts.size() != 4)
        return false;
    for (QStringView part : parts) {
        if (!numbers::readWholeNumber(part))
            return false;
    }
    return true;
}

QString ipv4Summary(const std::optional<QString>& publicIp)
{
    return publicIp && isIPv4Address(*publicIp) ? *publicIp : QStringLiteral("-");
}

QString ipv6Summary(const std::optional<QString>& publicIp)
{
    if (!publicIp)
        return QStringLiteral("-");
    // A colon marks an IPv6 reply. An IPv4 reply leaves this row "Not detected" while the IPv4 row
    // shows the address.
    return publicIp->contains(u':') ? *publicIp : QStringLiteral("Not detected");
}

HttpRequest publicIpRequest(const NetworkEndpoints& endpoints)
{
    QUrl url = endpoints.publicIp;
    // setQuery replaces any query the endpoint already had.
    url.setQuery(QStringLiteral("format=json"));
    return serviceRequest(url, endpoints.publicIpTimeoutMs, kIpReplyLimit);
}

HttpRequest geolocationRequest(const NetworkEndpoints& endpoints)
{
    QUrl url = endpoints.geolocation;
    url.setPath(QStringLiteral("/"));
    return serviceRequest(url, endpoints.geolocationTimeoutMs, kIpReplyLimit);
}

std::optional<QString> readPublicIp(QByteArrayView body)
{
    const json::ReadResult reply = json::read(body);
    if (!reply.ok() || !reply.value.isObject())
        return std::nullopt;
    std::optional<QString> ip = stringMember(reply.value, u"ip");
    if (!ip || ip->isEmpty())
        return std::nullopt;
    return ip;
}

PublicIpOutcome readPublicIpResponse(const HttpResponse& response, const QString& urlText)
{
    // Example: status 503 gives "HTTP 503 from " plus urlText, whatever failed says. A transport
    // error is reported only when no non-200 status arrived.
    if (response.status && *response.status != 200)
        return {std::nullopt, QStringLiteral("HTTP ") + QString::number(*response.status) + QStringLiteral(" from ") + urlText};
    if (response.failed)
        return {std::nullopt, transportErrorText(response.errorKind)};
    if (!response.status)
        return {std::nullopt, QStringLiteral("No data received")};
    if (std::optional<QString> ip = readPublicIp(response.body))
        return {std::move(ip), std::nullopt};
    return {std::nullopt, QStringLiteral("Could not parse response")};
}

bool applyGeolocation(Geolocation& state, QByteArrayView body)
{
    const json::ReadResult reply = json::read(body);
    if (!reply.ok() || !reply.value.isObject())
        return false;
    const JsonValue& object = reply.value;
    // These three are assigned even when the key is absent, so a reply without "city" clears an
    // earlier city.
    state.city = stringMember(object, u"city");
    state.region = stringMember(object, u"region");
    state.country = stringMember(object, u"country");
    if (const JsonValue* connection = object.find(u"connection"); connection && connection->isObject())
        state.isp = stringMember(*connection, u"isp");
    if (const JsonValue* zone = object.find(u"timezone"); zone && zone->isObject())
        state.timezone = stringMember(*zone, u"id");
    return true;
}
