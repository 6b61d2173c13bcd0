#pragma once

#include "platform/HttpClient.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <utility>

// An HTTP client that answers from a script instead of the network: each reply is chosen by the
// request's path and query ("/resolve?name=example.com&type=A"), or by its path alone, and arrives
// after its delay on the main thread. A reply slower than the request's time-out arrives as a time-out
// at the time-out, as the real client reports it. Every request is recorded.
class FakeHttpService : public HttpClient {
public:
    struct Reply {
        int status = 200;
        QByteArray body;
        int delayMs = 0;
        // A failure on the way instead of an HTTP reply (a dropped connection, a refused one, …).
        HttpErrorKind failure = HttpErrorKind::none;
    };

    void route(const QString& pathAndQuery, Reply reply) { m_routes.insert(pathAndQuery, std::move(reply)); }

    void get(const HttpRequest& request, QObject* context, std::function<void(const HttpResponse&)> done) override
    {
        requests.append(request);
        requestLines.append(QStringLiteral("GET ") + request.url.toString(QUrl::FullyEncoded));
        const QString key = request.url.path(QUrl::FullyEncoded) +
                            (request.url.hasQuery() ? u'?' + request.url.query(QUrl::FullyEncoded) : QString());
        Reply reply = m_routes.contains(key) ? m_routes.value(key)
                                             : m_routes.value(request.url.path(), Reply{404, QByteArray(), 0, {}});
        HttpResponse response;
        int delay = reply.delayMs;
        if (delay > request.timeoutMs) {
            delay = request.timeoutMs;
            response.failed = true;
            response.errorKind = HttpErrorKind::timedOut;
            response.errorText = QStringLiteral("Operation timed out");
        } else if (reply.failure != HttpErrorKind::none) {
            response.failed = true;
            response.errorKind = reply.failure;
            response.errorText = QStringLiteral("Connection failed");
        } else {
            response.status = reply.status;
            response.failed = reply.status >= 400;
            response.errorText = response.failed ? QStringLiteral("Server replied with an error") : QString();
            response.body = reply.body;
        }
        QPointer<QObject> guard(context);
        QTimer::singleShot(delay, context, [guard, done = std::move(done), response] {
            if (guard)
                done(response);
        });
    }

    QList<HttpRequest> requests;
    QStringList requestLines;

private:
    QHash<QString, Reply> m_routes;
};
