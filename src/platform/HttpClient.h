#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>
#include <utility>

struct HttpRequest {
    QUrl url;
    QList<std::pair<QByteArray, QByteArray>> headers;
    // The whole request, from the start to the last byte, ends within this time or fails as timed out.
    int timeoutMs = 30000;
    // Replies longer than this are cut off and reported as failed; 0 means no limit.
    qint64 maxBytes = 0;
    // Whether a redirect may be followed to this address; without it none is.
    std::function<bool(const QUrl&)> allowRedirect;
};

// Why a request did not end cleanly, for callers that word their own messages.
enum class HttpErrorKind { none, timedOut, hostNotFound, refused, tls, other };

struct HttpResponse {
    // The request did not end cleanly: no connection, a timeout, a cut-off reply, or an HTTP error status.
    bool failed = false;
    QString errorText;
    std::optional<int> status;  // none when no HTTP response arrived at all
    QByteArray body;
    // none when the request ended cleanly or failed only by its HTTP status.
    HttpErrorKind errorKind = HttpErrorKind::none;
};

// Plain HTTP(S) requests. The networking code lives in a module of its own that is loaded the first
// time a request is made, so starting the program does not pay for it.
class HttpClient {
public:
    virtual ~HttpClient() = default;

    // Starts a GET and returns at once; `done` runs later on the main thread, unless `context` is gone.
    virtual void get(const HttpRequest& request, QObject* context, std::function<void(const HttpResponse&)> done) = 0;

    static HttpClient& shared();
    static void setShared(HttpClient* client);  // tests; nullptr goes back to the module
};

// What the network module exports for the program to find it.
extern "C" {
using HttpClientFactory = HttpClient* (*)();
}
inline constexpr const char* httpClientFactoryName = "farrowby_create_http_client";
