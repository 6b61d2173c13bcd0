#pragma once

#include "platform/HttpClient.h"

#include <QString>
#include <QUrl>

// Where the network tools ask, and how long they wait. The program uses the https defaults; tests
// pass a loopback address.
struct NetworkEndpoints {
    QUrl publicIp;     // answers "?format=json" with {"ip": "…"}
    QUrl geolocation;  // answers "/" with the caller's city, region, country, connection and time zone
    QUrl dnsResolver;  // answers "/resolve?name=…&type=…" with a JSON DNS reply
    int publicIpTimeoutMs = 15000;
    int geolocationTimeoutMs = 15000;
    int dnsTimeoutMs = 15000;

    static NetworkEndpoints defaults();
};

// The resolver's name as the DNS tool's hint shows it.
QString dnsResolverName();

// https anywhere; plain http only to a loopback host (a test's own server).
bool isAcceptableServiceUrl(const QUrl& url);

// A GET with the time-out, the reply cap and the https-only redirect rule every tool request shares.
HttpRequest serviceRequest(const QUrl& url, int timeoutMs, qint64 maxBytes);

// "[<domain> <code>] <description>" for a request that failed on its way, from one fixed table.
QString transportErrorText(HttpErrorKind kind);
// The plain description alone: "The request timed out."
QString transportErrorDescription(HttpErrorKind kind);
