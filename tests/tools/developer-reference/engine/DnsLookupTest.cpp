/*
 * Tests the DNS engine in three layers: domain validation and request building, parsing of a
 * resolver's JSON reply into records, and whole lookups against FakeHttpService. The lookup tests
 * route each query's path to a scripted reply with a delay. They call DnsLookup::start with a
 * context object and a callback, then spin the event loop until the callback fires. Delays are set
 * against a 100 ms time-out so that the order in which replies arrive decides which records and
 * which error the outcome carries.
 */
#include "tools/developer-reference/engine/DnsLookup.h"

#include "FakeHttpService.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QObject>

namespace {

TEST(DnsDomain, Validation)
{
    // Every accepted name has text on both sides of a dot, and letters outside ASCII are allowed,
    // including a character outside the Basic Multilingual Plane written as a surrogate pair.
    for (const QString& good : {u"example.com"_qs, u"a.b"_qs, u"sub-domain.example.org"_qs, u"bücher.de"_qs,
                                u"пример.рф"_qs, u"例え.jp"_qs, u"x.\U0001D7D9"_qs})
        EXPECT_TRUE(validateDomain(good)) << good.toStdString();
    // A single label, a trailing dot, the empty string, an underscore, a space, path, port and
    // query separators (& + =), an emoji and an unpaired high surrogate (0xD800) are all refused;
    // the name is later placed into a query string.
    for (const QString& bad : {u"localhost"_qs, u"a."_qs, u""_qs, u"my_host.com"_qs, u"ex ample.com"_qs,
                               u"example.com/x"_qs, u"example.com:80"_qs, u"a.b&type=ANY"_qs, u"a.b+c"_qs,
                               u"a.b=c"_qs, u"a.b\U0001F600"_qs, u"a.b"_qs + QChar(0xD800)})
        EXPECT_FALSE(validateDomain(bad)) << bad.toStdString();
}

TEST(DnsDomain, QueriesEncodeTheDomain)
{
    NetworkEndpoints endpoints = NetworkEndpoints::defaults();
    // The name goes into the name= parameter percent-encoded as UTF-8 rather than converted to an
    // ASCII label form: "bücher.de" becomes b%C3%BCcher.de, while the type passes through
    // unchanged.
    EXPECT_EQ(dnsQueryRequest(endpoints, u"example.com"_qs, u"AAAA"_qs).url.toString(QUrl::FullyEncoded),
              u"https://dns.google/resolve?name=example.com&type=AAAA"_qs);
    EXPECT_EQ(dnsQueryRequest(endpoints, u"bücher.de"_qs, u"MX"_qs).url.toString(QUrl::FullyEncoded),
              u"https://dns.google/resolve?name=b%C3%BCcher.de&type=MX"_qs);
    // The default endpoints give each query a 15000 ms time-out.
    EXPECT_EQ(dnsQueryRequest(endpoints, u"a.b"_qs, u"A"_qs).timeoutMs, 15000);
}

TEST(DnsAnswers, ReadsAnswersWithFallbacks)
{
    // Only the first two answers are complete; the rest test fallbacks: a missing or non-string
    // name becomes the queried domain, missing or non-string data becomes empty, and a TTL that is
    // not a whole number in int range becomes 0, while -1 is kept.
    const QByteArray reply = R"({"Status":0,"Answer":[
        {"name":"www.example.com.","type":5,"TTL":300,"data":"example.com."},
        {"name":"example.com.","type":1,"TTL":60,"data":"93.184.216.34"},
        {"type":1},
        {"name":7,"data":false,"TTL":"60"},
        {"data":"x","TTL":99999999999999999999},
        {"data":"y","TTL":1.5},
        {"data":"z","TTL":-1}]})";
    const QList<DNSRecord> records = readDnsAnswers(reply, u"A"_qs, u"example.com"_qs);
    // Every record takes the queried type "A" even where the answer says type 5, so the per-answer
    // type field is not read.
    const QList<DNSRecord> expected = {
        {u"A"_qs, u"www.example.com."_qs, u"example.com."_qs, 300},
        {u"A"_qs, u"example.com."_qs, u"93.184.216.34"_qs, 60},
        {u"A"_qs, u"example.com"_qs, u""_qs, 0},
        {u"A"_qs, u"example.com"_qs, u""_qs, 0},
        {u"A"_qs, u"example.com"_qs, u"x"_qs, 0},
        {u"A"_qs, u"example.com"_qs, u"y"_qs, 0},
        {u"A"_qs, u"example.com"_qs, u"z"_qs, -1},
    };
    EXPECT_EQ(records, expected);
    // A status-only body, an Answer that is not an array, an array of non-objects, a top-level
    // array, an empty body and broken JSON all yield an empty list rather than a failure.
    for (const char* body : {R"({"Status":3})", R"({"Answer":{}})", R"({"Answer":[1]})", "[]", "", "{"})
        EXPECT_TRUE(readDnsAnswers(body, u"A"_qs, u"a.b"_qs).isEmpty()) << body;
}

// Members are initialized in declaration order, so http and endpoints are ready before lookup is
// built from them.
class DnsLookupRun : public ::testing::Test {
protected:
    static QByteArray answer(const char* data)
    {
        // The data is spliced in without escaping, so callers must not pass a double quote.
        return QByteArray(R"({"Answer":[{"name":"example.com.","TTL":30,"data":")") + data + "\"}]}";
    }
    static QString path(const QString& domain, const char* type)
    {
        // Builds the key FakeHttpService matches: path plus query as the fake sees them fully
        // encoded, so a non-ASCII domain must be passed already percent-encoded.
        return u"/resolve?name="_qs + domain + u"&type="_qs + QLatin1String(type);
    }
    DnsLookup::Outcome run(const QString& domain)
    {
        // The callback writes this local through a reference capture; waitUntil spins the event
        // loop until it is set, and on time-out a default Outcome is returned so the test
        // continues with the failure recorded.
        std::optional<DnsLookup::Outcome> outcome;
        lookup.start(domain, &context, [&](const DnsLookup::Outcome& o) { outcome = o; });
        EXPECT_TRUE(testing_support::waitUntil([&] { return outcome.has_value(); }));
        return outcome.value_or(DnsLookup::Outcome{});
    }

    FakeHttpService http;
    NetworkEndpoints endpoints = [] {
        NetworkEndpoints e;
        // The fake never connects, so the host only shows up in the recorded request lines.
        e.dnsResolver = QUrl(u"http://127.0.0.1:9"_qs);
        // With 100 ms, any route slower than that arrives as a time-out at 100 ms: the AAAA route
        // below with 5000 ms times out at 100 ms.
        e.dnsTimeoutMs = 100;
        return e;
    }();
    DnsLookup lookup{http, endpoints};
    QObject context;
};

TEST_F(DnsLookupRun, SendsFiveQueriesAndGathersAnswersInArrivalOrder)
{
    // Trace: MX arrives at 0 ms, A at 40 ms, TXT fails with 500 at 0 ms, AAAA times out at 100 ms,
    // and CNAME has no route so the fake answers 404; only MX and A carry records, in that order.
    http.route(path(u"example.com"_qs, "A"), {200, answer("93.184.216.34"), 40});
    http.route(path(u"example.com"_qs, "MX"), {200, answer("10 mail.example.com."), 0});
    // A time-out and a failed status are dropped when other types found records.
    http.route(path(u"example.com"_qs, "AAAA"), {200, answer("::1"), 5000});
    http.route(path(u"example.com"_qs, "TXT"), {500, {}, 0});
    const DnsLookup::Outcome outcome = run(u"example.com"_qs);
    // All five types are asked for in the fixed order A, AAAA, MX, CNAME, TXT, whatever the routes
    // say.
    EXPECT_EQ(http.requestLines,
              (QStringList{u"GET http://127.0.0.1:9/resolve?name=example.com&type=A"_qs,
                           u"GET http://127.0.0.1:9/resolve?name=example.com&type=AAAA"_qs,
                           u"GET http://127.0.0.1:9/resolve?name=example.com&type=MX"_qs,
                           u"GET http://127.0.0.1:9/resolve?name=example.com&type=CNAME"_qs,
                           u"GET http://127.0.0.1:9/resolve?name=example.com&type=TXT"_qs}));
    ASSERT_EQ(outcome.records.size(), 2);
    EXPECT_EQ(outcome.records[0].type, u"MX"_qs);  // arrived first
    EXPECT_EQ(outcome.records[1].value, u"93.184.216.34"_qs);
    EXPECT_TRUE(outcome.error.isEmpty());
}

TEST_F(DnsLookupRun, WithoutRecordsTheFirstFailureOrNoRecordsIsTheMessage)
{
    // Statuses come before transport errors, and the earliest failure wins.
    // The replies are far apart so that a busy machine pausing between two requests cannot reorder them.
    http.route(path(u"example.com"_qs, "A"), {503, {}, 90});
    // Trace: MX's 404 and TXT's empty status arrive at 0 ms, CNAME is refused at 45 ms, A's 503
    // comes at 90 ms and AAAA times out at 100 ms; MX's 404 is the earliest failure.
    http.route(path(u"example.com"_qs, "AAAA"), {200, {}, 5000});
    http.route(path(u"example.com"_qs, "MX"), {404, {}, 0});
    http.route(path(u"example.com"_qs, "CNAME"), {200, {}, 45, HttpErrorKind::refused});
    http.route(path(u"example.com"_qs, "TXT"), {200, R"({"Status":0})", 0});
    EXPECT_EQ(run(u"example.com"_qs).error, u"[MX] HTTP 404"_qs);

    // MX now fails at 0 ms as a time-out and still wins; its text comes from the error kind, not
    // from the fake's "Connection failed".
    http.route(path(u"example.com"_qs, "MX"), {200, {}, 0, HttpErrorKind::timedOut});
    EXPECT_EQ(run(u"example.com"_qs).error, u"[MX] The request timed out."_qs);

    // A name that does not exist: no reply has answers and none failed.
    for (const char* type : {"A", "AAAA", "MX", "CNAME", "TXT"})
        http.route(path(u"nothing.test"_qs, type), {200, R"({"Status":3})", 0});
    // Every type answers Status 3 without an Answer and none fails, so the message names the
    // domain instead of an error.
    EXPECT_EQ(run(u"nothing.test"_qs).error, u"No records found for nothing.test"_qs);
}

TEST_F(DnsLookupRun, AnOlderLookupOvertakenByANewerOneNeverReports)
{
    // Slow's A reply needs 60 ms and fast's none; the other types have no route and answer 404 at
    // once.
    http.route(path(u"slow.test"_qs, "A"), {200, answer("10.0.0.1"), 60});
    http.route(path(u"fast.test"_qs, "A"), {200, answer("10.0.0.2"), 0});
    QList<DnsLookup::Outcome> outcomes;
    lookup.start(u"slow.test"_qs, &context, [&](const DnsLookup::Outcome& o) { outcomes.append(o); });
    lookup.start(u"fast.test"_qs, &context, [&](const DnsLookup::Outcome& o) { outcomes.append(o); });
    // 250 ms outlasts both the 60 ms reply and the 100 ms time-out, so a late callback from the
    // first lookup would have been counted.
    testing_support::drainEvents(250);
    ASSERT_EQ(outcomes.size(), 1);
    ASSERT_EQ(outcomes[0].records.size(), 1);
    EXPECT_EQ(outcomes[0].records[0].value, u"10.0.0.2"_qs);
}

}  // namespace
