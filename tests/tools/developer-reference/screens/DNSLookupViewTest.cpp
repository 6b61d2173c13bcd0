/*
 * Drives DNSLookupView against the scripted FakeHttpService from the fixture. Each test routes the
 * five query paths (A, AAAA, MX, CNAME, TXT) to replies with delays, starts a lookup from the
 * domain field with Return or the button, then waits for the loading state to end. It then checks
 * the sections, record rows, copy buttons or error text.
 */
#include "tools/developer-reference/screens/DNSLookupView.h"

#include "ReferenceScreenTesting.h"
#include "toolkit/InlineCopyButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

class DNSLookupViewTest : public ReferenceScreenTest {
protected:
    DNSLookupViewTest()
    {
        // Set before openView passes them to the view; the 100 ms time-out turns any slower route
        // into a time-out.
        endpoints.dnsResolver = QUrl(u"http://127.0.0.1:9"_qs);
        endpoints.dnsTimeoutMs = 100;
    }
    std::unique_ptr<DNSLookupView> openView() { return open<DNSLookupView>(u"DNS Lookup"_qs, endpoints); }
    static QString path(const QString& domain, const char* type)
    {
        // The key must match the fully encoded query, so non-ASCII names are passed
        // percent-encoded.
        return u"/resolve?name="_qs + domain + u"&type="_qs + QLatin1String(type);
    }
    NetworkEndpoints endpoints;
};

TEST_F(DNSLookupViewTest, ListsRecordsByTypeWhateverTheirArrivalOrder)
{
    // Trace: MX arrives at 0 ms and A at 80 ms, TXT fails with 503, and AAAA and CNAME have no
    // route and get 404; records exist, so no error shows.
    http.route(path(u"example.com"_qs, "A"), {200, R"({"Answer":[
        {"name":"www.example.com.","TTL":300,"data":"example.com."},
        {"name":"example.com.","TTL":60,"data":"93.184.216.34"}]})", 80});
    http.route(path(u"example.com"_qs, "MX"), {200, R"({"Answer":[{"data":"10 mail.example.com."}]})", 0});
    http.route(path(u"example.com"_qs, "TXT"), {503, {}, 0});
    auto view = openView();
    EXPECT_TRUE(view->showsEmptyState());
    EXPECT_FALSE(view->lookUpButton()->isEnabled());

    view->domainField()->setFocus();
    type(view->domainField(), u"  example.com \n"_qs);
    EXPECT_TRUE(view->isLoading());
    EXPECT_EQ(view->loadingLabel()->text(), u"Looking up   example.com …"_qs);
    EXPECT_FALSE(view->lookUpButton()->isEnabled());
    // The query uses the trimmed name even though the field held surrounding spaces.
    EXPECT_EQ(http.requestLines.first(), u"GET http://127.0.0.1:9/resolve?name=example.com&type=A"_qs);
    ASSERT_TRUE(testing_support::waitUntil([&] { return !view->isLoading(); }));
    // Sections follow type order, A before MX, though MX arrived first; a record without a name
    // shows the domain and a TTL of 0.
    EXPECT_EQ(view->sectionHeadings(), (QStringList{u"A Records (2)"_qs, u"MX Records (1)"_qs}));
    EXPECT_EQ(view->recordNames(), (QStringList{u"A www.example.com. TTL 300s: example.com."_qs,
                                                u"A example.com. TTL 60s: 93.184.216.34"_qs,
                                                u"MX example.com TTL 0s: 10 mail.example.com."_qs}));
    EXPECT_FALSE(view->error());
    // Each row's copy button says which record it copies.
    QStringList copyNames;
    for (InlineCopyButton* copy : view->findChildren<InlineCopyButton*>())
        copyNames << copy->accessibleName();
    EXPECT_EQ(copyNames, (QStringList{u"Copy A example.com."_qs, u"Copy A 93.184.216.34"_qs,
                                      u"Copy MX 10 mail.example.com."_qs}));
}

TEST_F(DNSLookupViewTest, InvalidNamesAreRefusedBeforeAnyQueryAndFailuresShowOnlyWithoutRecords)
{
    auto view = openView();
    for (const QString& bad : {u"localhost"_qs, u"a.b&type=ANY"_qs, u"my_host.com"_qs}) {
        // Each name is refused with the same message and no request is sent.
        replaceText(view->domainField(), bad);
        click(view->lookUpButton());
        EXPECT_EQ(view->errorLabel()->text(), u"Invalid domain. Enter a domain like example.com"_qs);
    }
    EXPECT_TRUE(http.requests.isEmpty());

    // Every type fails: the first failure to arrive is the message.
    http.route(path(u"b%C3%BCcher.de"_qs, "A"), {500, {}, 400});
    http.route(path(u"b%C3%BCcher.de"_qs, "AAAA"), {502, {}, 10});
    http.route(path(u"b%C3%BCcher.de"_qs, "MX"), {200, {}, 5000});
    http.route(path(u"b%C3%BCcher.de"_qs, "CNAME"), {200, {}, 300, HttpErrorKind::refused});
    http.route(path(u"b%C3%BCcher.de"_qs, "TXT"), {200, R"({"Status":3})", 0});
    replaceText(view->domainField(), u"bücher.de"_qs);
    click(view->lookUpButton());
    ASSERT_TRUE(testing_support::waitUntil([&] { return !view->isLoading(); }));
    // Trace: TXT answers without records at 0 ms and AAAA fails with 502 at 10 ms, while A, MX and
    // CNAME all exceed 100 ms and time out at 100 ms; AAAA's failure comes first.
    EXPECT_EQ(view->errorLabel()->text(), u"[AAAA] HTTP 502"_qs);
    EXPECT_TRUE(view->sectionHeadings().isEmpty());
}

TEST_F(DNSLookupViewTest, ANewerLookupWinsOverAnOlderSlowerOne)
{
    http.route(path(u"slow.test"_qs, "A"), {200, R"({"Answer":[{"data":"10.0.0.1"}]})", 90});
    http.route(path(u"fast.test"_qs, "A"), {200, R"({"Answer":[{"data":"10.0.0.2"}]})", 0});
    auto view = openView();
    replaceText(view->domainField(), u"slow.test"_qs);
    QTest::keyClick(view->domainField(), Qt::Key_Return);
    replaceText(view->domainField(), u"fast.test"_qs);
    QTest::keyClick(view->domainField(), Qt::Key_Return);  // Return is not blocked while a lookup runs
    // A timer of the slow answer's delay started after it was asked for fires after it has come.
    bool slowAnswerCame = false;
    // This timer has no context object, so it fires even if the view is gone.
    QTimer::singleShot(90, [&] { slowAnswerCame = true; });
    // Waiting for both conditions gives the slow reply time to arrive, so a slow reply that
    // replaced the fast records would fail the check below.
    ASSERT_TRUE(testing_support::waitUntil([&] { return !view->isLoading() && slowAnswerCame; }));
    EXPECT_FALSE(view->isLoading());
    EXPECT_EQ(view->recordNames(), QStringList{u"A fast.test TTL 0s: 10.0.0.2"_qs});
}

}  // namespace
