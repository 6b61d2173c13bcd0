#pragma once

#include "platform/HttpClient.h"
#include "tools/developer-reference/engine/NetworkServices.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <memory>

class QObject;

// One answer of one query.
struct DNSRecord {
    QString type;   // the type that was asked for, not the answer's own
    QString name;   // the answer's name, or the looked-up domain
    QString value;  // the answer's data, or empty
    std::int64_t ttl = 0;
    friend bool operator==(const DNSRecord&, const DNSRecord&) = default;
};

// "A", "AAAA", "MX", "CNAME", "TXT": the queries sent and the order of the result sections.
const QStringList& dnsRecordTypes();

// At least three characters, a ".", and nothing but letters, marks and digits of any script, "." and
// "-". Checked before anything is encoded into a query.
bool validateDomain(QStringView text);

// The example in the field's placeholder and in the invalid-domain message.
QString exampleDomain();
QString invalidDomainMessage();
QString noRecordsMessage(const QString& domain);

// The query for one type: "<resolver>/resolve?name=<domain, percent-encoded>&type=<type>".
HttpRequest dnsQueryRequest(const NetworkEndpoints& endpoints, const QString& domain, const QString& type);

// The answers of a JSON reply as records of `type`; empty when the reply is not an object with an
// "Answer" list of objects. A TTL that is not a whole number within 64 bits reads as 0.
QList<DNSRecord> readDnsAnswers(QByteArrayView body, const QString& type, const QString& domain);

// Runs lookups: five queries at once, gathered as they arrive. Only the newest lookup reports; a
// lookup overtaken by a newer one finishes silently, so its answers never show under the new domain.
class DnsLookup {
public:
    struct Outcome {
        QList<DNSRecord> records;  // in arrival order
        QString error;             // set only when there is no record
    };

    DnsLookup(HttpClient& http, NetworkEndpoints endpoints);

    // `domain` is trimmed and valid. `done` runs on the main thread once every query has ended, unless
    // a newer lookup has started by then or `context` is gone.
    void start(const QString& domain, QObject* context, std::function<void(const Outcome&)> done);

private:
    HttpClient* m_http;
    NetworkEndpoints m_endpoints;
    std::shared_ptr<std::uint64_t> m_generation = std::make_shared<std::uint64_t>(0);
};
