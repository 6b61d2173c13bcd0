#pragma once

#include "platform/HttpClient.h"
#include "tools/developer-reference/engine/NetworkServices.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// One entry of the system's interface-address list, as far as choosing the local address needs it.
struct InterfaceEntry {
    QString name;            // empty when the entry has none
    unsigned flags = 0;      // IFF_* bits
    int family = 0;          // AF_INET, AF_INET6, AF_PACKET, …
    std::optional<QString> address;  // numeric text; none when the entry has no address
};

// The machine's interface addresses, or none when the system cannot list them.
std::optional<QList<InterfaceEntry>> readInterfaceEntries();

// The local IPv4 address to show: loopback is skipped; the first wired or wireless interface (en*,
// eth*, wl*) wins, else the first other one; "Unknown" when there is none.
QString chooseLocalAddress(const QList<InterfaceEntry>& entries);
inline constexpr char16_t kUnknownAddress[] = u"Unknown";

// Four dot-separated whole numbers (signs allowed, no range check against 255): tells a dotted
// IPv4 reply from an IPv6 one.
bool isIPv4Address(QStringView text);

// The summary rows for the public address.
QString ipv4Summary(const std::optional<QString>& publicIp);
QString ipv6Summary(const std::optional<QString>& publicIp);

HttpRequest publicIpRequest(const NetworkEndpoints& endpoints);
HttpRequest geolocationRequest(const NetworkEndpoints& endpoints);

// The non-empty "ip" text of a JSON object reply.
std::optional<QString> readPublicIp(QByteArrayView body);

// What a public-IP reply shows: the address, or the error in the tool's words. The HTTP status is
// judged before any transport error, since the client reports an error status as a failure too.
struct PublicIpOutcome {
    std::optional<QString> ip;
    std::optional<QString> error;
};
PublicIpOutcome readPublicIpResponse(const HttpResponse& response, const QString& urlText);

// The location the geolocation service reports. A reply overwrites city, region and country; the
// provider and the time zone only when their objects are in the reply. Nothing is ever cleared by
// a reply that is not a JSON object.
struct Geolocation {
    std::optional<QString> city;
    std::optional<QString> region;
    std::optional<QString> country;
    std::optional<QString> isp;
    std::optional<QString> timezone;
    friend bool operator==(const Geolocation&, const Geolocation&) = default;
};
// False (and nothing changed) when the body is not a JSON object.
bool applyGeolocation(Geolocation& state, QByteArrayView body);
