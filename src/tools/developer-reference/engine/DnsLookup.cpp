/*
 * Checks a domain, builds one resolver query per record type and reads the JSON answers into
 * records. DnsLookup::start sends every query at once and collects the replies in a shared pending
 * state. When the last reply arrives it reports either the records or a single error. A generation
 * counter lets a newer start make the results of older lookups stale, so those are never passed
 * on.
 */
#include "tools/developer-reference/engine/DnsLookup.h"

#include "common/JsonReader.h"

#include <QObject>
#include <QPointer>

#include <unicode/uchar.h>

namespace {

// Cap on a reply body, 1 MiB, passed with each request.
constexpr qint64 kDnsReplyLimit = 1024 * 1024;

bool isDomainCharacter(char32_t c)
{
    if (c == U'.' || c == U'-')
        return true;
    const auto mask = U_GET_GC_MASK(UChar32(c));
    // Letters, marks and numbers from any script are accepted, so internationalised domain names
    // pass this check.
    return mask & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK);
}

}  // namespace

const QStringList& dnsRecordTypes()
{
    static const QStringList types = {QStringLiteral("A"), QStringLiteral("AAAA"), QStringLiteral("MX"),
                                      QStringLiteral("CNAME"), QStringLiteral("TXT")};
    return types;
}

bool validateDomain(QStringView text)
{
    // A domain must contain a dot and be at least three code units long, as in "a.b".
    if (!text.contains(u'.') || text.size() < 3)
        return false;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is decoded to one code point; a lone surrogate is checked as it stands.
        const char32_t c = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()
                               ? QChar::surrogateToUcs4(text[i], text[i + 1])
                               : char32_t(text[i].unicode());
        i += c > 0xFFFF ? 2 : 1;
        // A lone surrogate has general category Cs, so it fails here.
        if (!isDomainCharacter(c))
            return false;
    }
    return true;
}

QString exampleDomain()
{
    return QStringLiteral("example.com");
}

QString invalidDomainMessage()
{
    return QStringLiteral("Invalid domain. Enter a domain like ") + exampleDomain();
}

QString noRecordsMessage(const QString& domain)
{
    return QStringLiteral("No records found for ") + domain;
}

HttpRequest dnsQueryRequest(const NetworkEndpoints& endpoints, const QString& domain, const QString& type)
{
    QUrl url = endpoints.dnsResolver;
    url.setPath(QStringLiteral("/resolve"));
    // The domain is percent-encoded; the type comes from the fixed list of ASCII names.
    const QByteArray query = "name=" + QUrl::toPercentEncoding(domain) + "&type=" + type.toLatin1();
    // With StrictMode, a query QUrl cannot accept makes the URL invalid, and start then skips that
    // type.
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return serviceRequest(url, endpoints.dnsTimeoutMs, kDnsReplyLimit);
}

QList<DNSRecord> readDnsAnswers(QByteArrayView body, const QString& type, const QString& domain)
{
    const json::ReadResult reply = json::read(body);
    if (!reply.ok() || !reply.value.isObject())
        return {};
    const JsonValue* answers = reply.value.find(u"Answer");
    if (!answers || !answers->isArray())
        return {};
    // A single answer that is not an object discards the whole reply rather than only that answer.
    for (const JsonValue& answer : answers->toArray()) {
        if (!answer.isObject())
            return {};
    }
    QList<DNSRecord> records;
    for (const JsonValue& answer : answers->toArray()) {
        // Defaults: the queried type and domain, an empty value and a TTL of 0; each field is
        // replaced only when the answer has it with the right JSON type.
        DNSRecord record{type, domain, QString(), 0};
        if (const JsonValue* data = answer.find(u"data"); data && data->isString())
            record.value = data->toString();
        if (const JsonValue* name = answer.find(u"name"); name && name->isString())
            record.name = name->toString();
        // The reader keeps a whole number as an integer only when it fits 64 bits.
        if (const JsonValue* ttl = answer.find(u"TTL"); ttl && ttl->isInteger())
            record.ttl = ttl->toInteger();
        records.append(std::move(record));
    }
    return records;
}

DnsLookup::DnsLookup(HttpClient& http, NetworkEndpoints endpoints) : m_http(&http), m_endpoints(std::move(endpoints))
{
}

void DnsLookup::start(const QString& domain, QObject* context, std::function<void(const Outcome&)> done)
{
    struct Pending {
        std::uint64_t generation = 0;
        int queries = 0;
        QList<DNSRecord> records;
        QStringList errors;
    };
    auto pending = std::make_shared<Pending>();
    // Each start increases the shared counter, so a lookup still in flight sees a different
    // generation and its finish does nothing.
    pending->generation = ++*m_generation;
    auto finish = [pending, generation = m_generation, domain, done] {
        if (pending->generation != *generation)
            return;
        Outcome outcome{pending->records, QString()};
        // Records from any type win over errors; with no records, the first error is reported, or
        // "no records" when every query succeeded but returned nothing.
        if (outcome.records.isEmpty())
            outcome.error = pending->errors.isEmpty() ? noRecordsMessage(domain) : pending->errors.first();
        done(outcome);
    };
    for (const QString& type : dnsRecordTypes()) {
        const HttpRequest request = dnsQueryRequest(m_endpoints, domain, type);
        if (!request.url.isValid())
            continue;
        ++pending->queries;
        m_http->get(request, context, [pending, type, domain, finish](const HttpResponse& response) {
            // A status other than 200 is reported first; a failure with no status is a transport
            // error.
            if (response.status && *response.status != 200)
                pending->errors.append(u'[' + type + QStringLiteral("] HTTP ") + QString::number(*response.status));
            else if (response.failed)
                pending->errors.append(u'[' + type + QStringLiteral("] ") + transportErrorDescription(response.errorKind));
            else
                pending->records.append(readDnsAnswers(response.body, type, domain));
            // The pending count reaches zero only on the last reply, so finish runs once for each
            // lookup.
            if (--pending->queries == 0)
                finish();
        });
    }
    // When no request was valid, finish is queued instead of called directly, so done never runs
    // inside start; the guard skips it if the context has been destroyed.
    if (pending->queries == 0) {
        QPointer<QObject> guard(context);
        QMetaObject::invokeMethod(context, [guard, finish] {
            if (guard)
                finish();
        }, Qt::QueuedConnection);
    }
}
