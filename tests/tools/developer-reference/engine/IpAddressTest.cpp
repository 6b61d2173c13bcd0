/*
 * Tests the IP address engine. chooseLocalAddress picks a LAN address from a list of interface
 * entries, and readInterfaceEntries reads that list from the real machine. The public-IP reply
 * parser and summary texts turn HTTP responses into an address or an error text. applyGeolocation
 * merges a JSON reply into a Geolocation. The request builders fill in URLs, time-outs and
 * redirect rules from NetworkEndpoints. v4 and v6 build entries in the field order name, flags,
 * family, address; v4 defaults to IFF_UP alone.
 */
#include "tools/developer-reference/engine/IpAddress.h"

#include "FakeHttpService.h"

#include <gtest/gtest.h>

#include <net/if.h>
#include <sys/socket.h>

namespace {

InterfaceEntry v4(const char* name, const char* address, unsigned flags = IFF_UP)
{
    return {QString::fromLatin1(name), flags, AF_INET, QString::fromLatin1(address)};
}
InterfaceEntry v6(const char* name, const char* address)
{
    return {QString::fromLatin1(name), IFF_UP, AF_INET6, QString::fromLatin1(address)};
}

TEST(LocalAddress, SkipsLoopbackAndPrefersWiredOrWireless)
{
    // Loopback is skipped by the names lo and lo0 or by the IFF_LOOPBACK flag. Names such as en0,
    // eth0, enp0s31f6 and wlp3s0 are preferred over tunnels, bridges and virtual ones. Without
    // such a name, the first other IPv4 entry is used, and "Unknown" is returned when nothing
    // remains.
    const struct {
        const char* what;
        QList<InterfaceEntry> entries;
        QString expected;
    } cases[] = {
        {"utun then en", {v4("utun0", "10.8.0.2"), v4("en0", "192.168.1.20")}, u"192.168.1.20"_qs},
        {"no en: the first other", {v4("bridge0", "192.168.2.1"), v4("awdl0", "169.254.1.1")}, u"192.168.2.1"_qs},
        {"only lo0", {v4("lo0", "127.0.0.1")}, u"Unknown"_qs},
        {"en with only IPv6 is passed over", {v6("en0", "fe80::1"), v4("utun1", "10.0.0.5")}, u"10.0.0.5"_qs},
        {"Linux: lo, docker, then wired",
         {v4("lo", "127.0.0.1", IFF_UP | IFF_LOOPBACK), v4("docker0", "172.17.0.1"), v4("eth0", "10.1.2.3")},
         u"10.1.2.3"_qs},
        {"Linux: wireless", {v4("lo", "127.0.0.1", IFF_LOOPBACK), v4("virbr0", "192.168.122.1"), v4("wlp3s0", "192.168.0.7")},
         u"192.168.0.7"_qs},
        {"Linux: predictable wired name", {v4("enp0s31f6", "10.0.0.9"), v4("wlan0", "10.0.0.10")}, u"10.0.0.9"_qs},
        {"loopback flag under another name", {v4("lo:1", "127.0.0.2", IFF_LOOPBACK)}, u"Unknown"_qs},
        {"entries without name or address",
         {InterfaceEntry{QString(), 0, AF_INET, u"1.2.3.4"_qs}, InterfaceEntry{u"eth0"_qs, 0, 0, std::nullopt}},
         u"Unknown"_qs},
        {"nothing", {}, u"Unknown"_qs},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chooseLocalAddress(c.entries), c.expected) << c.what;
}

TEST(LocalAddress, ReadsTheRealInterfaceList)
{
    // Relies on the machine having an IPv4 loopback with an address; the address is dereferenced
    // without a check.
    const std::optional<QList<InterfaceEntry>> entries = readInterfaceEntries();
    ASSERT_TRUE(entries);
    bool sawLoopback = false;
    for (const InterfaceEntry& entry : *entries) {
        if (entry.family == AF_INET && (entry.flags & IFF_LOOPBACK)) {
            sawLoopback = true;
            EXPECT_TRUE(entry.address->startsWith(QStringLiteral("127."))) << entry.address->toStdString();
        }
    }
    EXPECT_TRUE(sawLoopback);
    EXPECT_FALSE(chooseLocalAddress(*entries).startsWith(QStringLiteral("127.")));
}

TEST(PublicIp, IPv4TestAndSummary)
{
    // Four dot-separated integers are accepted even with signs or values above 255, such as
    // "+1.-2.300.4"; a part too large to parse, an empty part and a space inside are refused.
    for (const QString& text : {u"203.0.113.7"_qs, u"+1.-2.300.4"_qs, u"0.0.0.0"_qs})
        EXPECT_TRUE(isIPv4Address(text)) << text.toStdString();
    for (const QString& text : {u"2001:db8::1"_qs, u"1.2.3"_qs, u"1.2.3.4.5"_qs, u"1..3.4"_qs, u"1.2.3. 4"_qs,
                                u"1.2.3.99999999999999999999"_qs})
        EXPECT_FALSE(isIPv4Address(text)) << text.toStdString();
    EXPECT_EQ(ipv4Summary(u"2001:db8::1"_qs), u"-"_qs);
    EXPECT_EQ(ipv6Summary(u"2001:db8::1"_qs), u"2001:db8::1"_qs);
    EXPECT_EQ(ipv4Summary(u"203.0.113.7"_qs), u"203.0.113.7"_qs);
    // An IPv4 address gives "Not detected" for the IPv6 summary, but a missing address gives "-"
    // for both.
    EXPECT_EQ(ipv6Summary(u"203.0.113.7"_qs), u"Not detected"_qs);
    EXPECT_EQ(ipv4Summary(std::nullopt), u"-"_qs);
    EXPECT_EQ(ipv6Summary(std::nullopt), u"-"_qs);
}

TEST(PublicIp, RepliesAndTheirErrorTexts)
{
    const QString url = u"https://ip.test?format=json"_qs;
    // HttpResponse fields are filled in order: failed, errorText, status, body, then errorKind.
    auto ok = [](QByteArray body) { return HttpResponse{false, {}, 200, std::move(body)}; };
    const struct {
        HttpResponse response;
        std::optional<QString> ip, error;
    } cases[] = {
        {ok(R"({"ip":"203.0.113.7"})"), u"203.0.113.7"_qs, std::nullopt},
        {ok(R"({"ip":""})"), std::nullopt, u"Could not parse response"_qs},
        {ok(R"(["203.0.113.7"])"), std::nullopt, u"Could not parse response"_qs},
        {ok(R"({"ip":7})"), std::nullopt, u"Could not parse response"_qs},
        {ok("203.0.113.7"), std::nullopt, u"Could not parse response"_qs},
        // The status is judged first, though the client reports it as a failure too.
        {HttpResponse{true, u"Service Unavailable"_qs, 503, "{}"}, std::nullopt,
         u"HTTP 503 from https://ip.test?format=json"_qs},
        {HttpResponse{true, u"x"_qs, std::nullopt, {}, HttpErrorKind::timedOut}, std::nullopt,
         u"[NetworkError 1] The request timed out."_qs},
        {HttpResponse{true, u"x"_qs, std::nullopt, {}, HttpErrorKind::hostNotFound}, std::nullopt,
         u"[NetworkError 2] A server with the specified hostname could not be found."_qs},
        {HttpResponse{}, std::nullopt, u"No data received"_qs},
    };
    for (const auto& c : cases) {
        const PublicIpOutcome outcome = readPublicIpResponse(c.response, url);
        EXPECT_EQ(outcome.ip, c.ip);
        EXPECT_EQ(outcome.error, c.error);
    }
}

TEST(Geolocation, RepliesOverwriteButNeverClearTheOptionalObjects)
{
    Geolocation state;
    EXPECT_TRUE(applyGeolocation(state, R"({"city":"Berlin","region":"Berlin","country":"Germany",
        "connection":{"isp":"Example Net"},"timezone":{"id":"Europe/Berlin"}})"));
    EXPECT_EQ(state, (Geolocation{u"Berlin"_qs, u"Berlin"_qs, u"Germany"_qs, u"Example Net"_qs, u"Europe/Berlin"_qs}));

    // No region, a connection that is no object, a time zone without an id.
    EXPECT_TRUE(applyGeolocation(state, R"({"city":"Paris","region":4,"connection":"x","timezone":{}})"));
    EXPECT_EQ(state, (Geolocation{u"Paris"_qs, std::nullopt, std::nullopt, u"Example Net"_qs, std::nullopt}));

    const Geolocation before = state;
    // Empty, non-object, broken and null bodies return false and leave every field untouched.
    for (const char* body : {"", "[]", "not json", "{\"city\":", "null"})
        EXPECT_FALSE(applyGeolocation(state, body)) << body;
    EXPECT_EQ(state, before);
}

TEST(Requests, UseTheEndpointsWithHttpsOnlyRedirects)
{
    NetworkEndpoints endpoints = NetworkEndpoints::defaults();
    // Every default endpoint uses https.
    for (const QUrl& url : {endpoints.publicIp, endpoints.geolocation, endpoints.dnsResolver})
        EXPECT_EQ(url.scheme(), u"https"_qs);
    endpoints.publicIp = QUrl(u"http://127.0.0.1:8080"_qs);
    const HttpRequest ip = publicIpRequest(endpoints);
    // format=json is appended to the URL, and the IP request gets a 15000 ms time-out, a positive
    // byte cap and redirects only to https.
    EXPECT_EQ(ip.url.toString(), u"http://127.0.0.1:8080?format=json"_qs);
    EXPECT_EQ(ip.timeoutMs, 15000);
    EXPECT_GT(ip.maxBytes, 0);
    EXPECT_TRUE(ip.allowRedirect(QUrl(u"https://elsewhere.test/"_qs)));
    EXPECT_FALSE(ip.allowRedirect(QUrl(u"http://elsewhere.test/"_qs)));
    EXPECT_EQ(geolocationRequest(endpoints).url.toString(), u"https://ipwho.is/"_qs);

    EXPECT_TRUE(isAcceptableServiceUrl(QUrl(u"http://127.0.0.1:5000"_qs)));
    EXPECT_TRUE(isAcceptableServiceUrl(QUrl(u"https://dns.test"_qs)));
    EXPECT_FALSE(isAcceptableServiceUrl(QUrl(u"http://dns.test"_qs)));
    EXPECT_FALSE(isAcceptableServiceUrl(QUrl(u"http://127.evil.test"_qs)));
    EXPECT_FALSE(isAcceptableServiceUrl(QUrl(u"ftp://127.0.0.1"_qs)));
}

}  // namespace
