/*
 * Collects the pieces the network tools share: the default service endpoints, the rule for which
 * service URLs are accepted, the common request shape and the wording of transport errors. Both
 * error-text functions read the same private table, so the description and the bracketed text for
 * one kind always agree.
 */
#include "tools/developer-reference/engine/NetworkServices.h"

#include "tools/developer-reference/engine/IpAddress.h"


namespace {

struct TransportError {
    const char16_t* domain;
    int code;
    const char16_t* description;
};

TransportError transportError(HttpErrorKind kind)
{
    // none and other fall through to the code-5 row. So refused gives "[NetworkError 3] Could not
    // connect to the server.", while other gives the connection-lost text.
    switch (kind) {
    case HttpErrorKind::timedOut:
        return {u"NetworkError", 1, u"The request timed out."};
    case HttpErrorKind::hostNotFound:
        return {u"NetworkError", 2, u"A server with the specified hostname could not be found."};
    case HttpErrorKind::refused:
        return {u"NetworkError", 3, u"Could not connect to the server."};
    case HttpErrorKind::tls:
        return {u"NetworkError", 4, u"A secure connection to the server could not be made."};
    case HttpErrorKind::none:
    case HttpErrorKind::other:
        break;
    }
    return {u"NetworkError", 5, u"The network connection was lost."};
}

}  // namespace

NetworkEndpoints NetworkEndpoints::defaults()
{
    NetworkEndpoints endpoints;
    endpoints.publicIp = QUrl(QStringLiteral("https://api.ipify.org"));
    endpoints.geolocation = QUrl(QStringLiteral("https://ipwho.is"));
    endpoints.dnsResolver = QUrl(QStringLiteral("https://dns.google"));
    return endpoints;
}

QString dnsResolverName()
{
    return QStringLiteral("Google Public DNS");
}

bool isAcceptableServiceUrl(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == u"https")
        return true;
    // Only the loopback literals: a name could resolve anywhere.
    const QString host = url.host();
    const bool loopback = host == u"::1" || (host.startsWith(QStringLiteral("127.")) && isIPv4Address(host));
    return url.scheme() == u"http" && loopback;
}

HttpRequest serviceRequest(const QUrl& url, int timeoutMs, qint64 maxBytes)
{
    HttpRequest request;
    request.url = url;
    request.timeoutMs = timeoutMs;
    request.maxBytes = maxBytes;
    // The predicate answers true only for https targets, so a redirect to plain http, even to
    // loopback, is not allowed.
    request.allowRedirect = [](const QUrl& target) { return target.scheme() == u"https"; };
    return request;
}

QString transportErrorDescription(HttpErrorKind kind)
{
    return QString::fromUtf16(transportError(kind).description);
}

QString transportErrorText(HttpErrorKind kind)
{
    const TransportError error = transportError(kind);
    return u'[' + QString::fromUtf16(error.domain) + u' ' + QString::number(error.code) + QStringLiteral("] ") +
           QString::fromUtf16(error.description);
}
