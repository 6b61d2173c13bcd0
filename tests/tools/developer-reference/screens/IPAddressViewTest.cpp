/*
 * Drives the IP address screen against a scripted HTTP client and a supplied interface list. It
 * checks what the screen shows while fetching, after success, after Refresh and after each kind of
 * failure. The fixture points both endpoints at loopback ports and gives them short time-outs.
 * openView hands the view a lambda that returns the fixture's current interface list, so a test
 * can replace that list before opening. Label and row texts are read through accessible names, and
 * waitUntil polls until the view has settled.
 */
#include "tools/developer-reference/screens/IPAddressView.h"

#include "ReferenceScreenTesting.h"
#include "toolkit/InlineCopyButton.h"
#include "toolkit/SymbolButton.h"

#include <QLabel>
#include <QPushButton>

#include <net/if.h>
#include <sys/socket.h>

namespace {

class IPAddressViewTest : public ReferenceScreenTest {
protected:
    IPAddressViewTest()
    {
        // As the request lines checked below show, the fake client's routes match these URLs: port
        // 9 with ?format=json for the public address, port 10 with / for the location.
        endpoints.publicIp = QUrl(u"http://127.0.0.1:9"_qs);
        endpoints.geolocation = QUrl(u"http://127.0.0.1:10"_qs);
        // 80 ms keeps the time-out test short; a test that needs a slow reply to succeed raises it
        // first.
        endpoints.publicIpTimeoutMs = 80;
        endpoints.geolocationTimeoutMs = 80;
    }
    std::unique_ptr<IPAddressView> openView()
    {
        return open<IPAddressView>(u"IP Address"_qs, endpoints, [this] { return interfaces; });
    }
    // Hidden rows are skipped, so the lists compared below hold only the rows the view chose to
    // show.
    static QStringList values(const QList<InfoRow*>& rows)
    {
        QStringList shown;
        for (InfoRow* row : rows) {
            if (row->isVisible())
                shown.append(row->valueLabel()->accessibleName());
        }
        return shown;
    }

    NetworkEndpoints endpoints;
    std::optional<QList<InterfaceEntry>> interfaces = QList<InterfaceEntry>{
        {u"lo"_qs, IFF_LOOPBACK, AF_INET, u"127.0.0.1"_qs}, {u"docker0"_qs, 0, AF_INET, u"172.17.0.1"_qs},
        {u"eth0"_qs, 0, AF_INET, u"192.168.1.20"_qs}};
};

TEST_F(IPAddressViewTest, ShowsTheAddressesLocationAndSummaryWhenOpened)
{
    // Raised so the public reply delayed by 400 still arrives. Right after opening, both requests
    // are sent and the public one is still pending, so the status reads Fetching and Refresh is
    // disabled.
    endpoints.publicIpTimeoutMs = 2000;
    http.route(u"?format=json"_qs, {200, R"({"ip":"203.0.113.7"})", 400});
    http.route(u"/"_qs, {200, R"({"city":"Berlin","region":"Berlin","country":"Germany",
        "connection":{"isp":"Example Net"},"timezone":{"id":"Europe/Berlin"}})", 0});
    auto view = openView();
    EXPECT_EQ(http.requestLines, (QStringList{u"GET http://127.0.0.1:9?format=json"_qs, u"GET http://127.0.0.1:10/"_qs}));
    EXPECT_EQ(view->publicStatusLabel()->text(), u"Fetching IP address…"_qs);
    EXPECT_FALSE(view->refreshButton()->isEnabled());
    EXPECT_EQ(view->localLabel()->accessibleName(), u"Local IP: 192.168.1.20"_qs);

    ASSERT_TRUE(testing_support::waitUntil([&] { return !view->isLoading(); }));
    EXPECT_EQ(view->publicIpLabel()->accessibleName(), u"Public IP: 203.0.113.7"_qs);
    EXPECT_EQ(values(view->summaryRows()),
              (QStringList{u"IPv4: 203.0.113.7"_qs, u"IPv6: Not detected"_qs, u"Local: 192.168.1.20"_qs}));
    EXPECT_TRUE(view->locationCard()->isVisible());
    EXPECT_EQ(values(view->locationRows()), (QStringList{u"City: Berlin, Berlin"_qs, u"Country: Germany"_qs,
                                                          u"Timezone: Europe/Berlin"_qs, u"ISP: Example Net"_qs}));
    click(view->publicCopyButton());
    EXPECT_EQ(pasteboard.string(), u"203.0.113.7"_qs);

    // Refresh asks again; a reply with a city but no region keeps the time zone and provider it knew.
    http.route(u"?format=json"_qs, {200, R"({"ip":"2001:db8::1"})", 0});
    http.route(u"/"_qs, {200, R"({"city":"Paris"})", 0});
    click(view->refreshButton());
    ASSERT_TRUE(testing_support::waitUntil([&] { return view->geolocation().city == u"Paris"_qs && !view->isLoading(); }));
    // Two requests from opening plus two from Refresh: Refresh asks for both the address and the
    // location.
    EXPECT_EQ(http.requests.size(), 4);
    EXPECT_EQ(values(view->locationRows()), (QStringList{u"Timezone: Europe/Berlin"_qs, u"ISP: Example Net"_qs}));
    // An IPv6 reply leaves IPv4 showing - rather than the earlier 203.0.113.7.
    EXPECT_EQ(values(view->summaryRows()).mid(0, 2), (QStringList{u"IPv4: -"_qs, u"IPv6: 2001:db8::1"_qs}));

    http.route(u"/"_qs, {200, R"({"country":"France"})", 0});
    click(view->refreshButton());
    // A reply without a city clears it, and with no city the location card is hidden.
    ASSERT_TRUE(testing_support::waitUntil([&] { return !view->geolocation().city; }));
    EXPECT_FALSE(view->locationCard()->isVisible());
}

TEST_F(IPAddressViewTest, FailuresShowTheirTextAndTryAgainAsksOnlyForThePublicAddress)
{
    // Only a loopback entry, so the local address reads Unknown and its copy button is hidden.
    interfaces = QList<InterfaceEntry>{{u"lo"_qs, IFF_LOOPBACK, AF_INET, u"127.0.0.1"_qs}};
    http.route(u"?format=json"_qs, {503, "{}", 0});
    http.route(u"/"_qs, {500, "oops", 0});
    auto view = openView();
    ASSERT_TRUE(testing_support::waitUntil([&] { return view->error().has_value(); }));
    EXPECT_EQ(view->publicStatusLabel()->text(), u"HTTP 503 from http://127.0.0.1:9?format=json"_qs);
    EXPECT_EQ(view->localLabel()->text(), u"Unknown"_qs);
    EXPECT_FALSE(view->localCopyButton()->isVisible());
    EXPECT_FALSE(view->locationCard()->isVisible());
    EXPECT_EQ(values(view->summaryRows()), (QStringList{u"IPv4: -"_qs, u"IPv6: -"_qs, u"Local: Unknown"_qs}));

    // A reply slower than the time-out.
    http.route(u"?format=json"_qs, {200, R"({"ip":"203.0.113.7"})", 5000});
    click(view->tryAgainButton());
    // Three, not four: Try Again sends only the public request, after the two made on opening.
    EXPECT_EQ(http.requests.size(), 3);
    ASSERT_TRUE(testing_support::waitUntil([&] { return view->error().has_value(); }));
    // A 5000 delay against the 80 ms time-out produces the time-out text.
    EXPECT_EQ(view->publicStatusLabel()->text(), u"[NetworkError 1] The request timed out."_qs);

    // An empty ip string and a JSON array both fail with the same parse message.
    for (const auto& [body, text] : {std::pair{QByteArray(R"({"ip":""})"), u"Could not parse response"_qs},
                                     std::pair{QByteArray(R"(["203.0.113.7"])"), u"Could not parse response"_qs}}) {
        http.route(u"?format=json"_qs, {200, body, 0});
        click(view->tryAgainButton());
        ASSERT_TRUE(testing_support::waitUntil([&] { return view->error().has_value(); }));
        EXPECT_EQ(view->publicStatusLabel()->text(), text);
    }
    // A refused connection reports its own network error number.
    http.route(u"?format=json"_qs, {200, {}, 0, HttpErrorKind::refused});
    click(view->tryAgainButton());
    ASSERT_TRUE(testing_support::waitUntil([&] { return view->error().has_value(); }));
    EXPECT_EQ(view->publicStatusLabel()->text(), u"[NetworkError 3] Could not connect to the server."_qs);
}

}  // namespace
