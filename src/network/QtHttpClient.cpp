#include "network/QtHttpClient.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace {

// Set on a reply that we abort ourselves for a reason other than time (a refused redirect, an oversized
// reply), so that the abort is not taken for the time limit, which also ends in a cancelled operation.
constexpr const char* abortedByUs = "farrowbyAbortedByUs";

HttpErrorKind errorKindOf(const QNetworkReply* reply)
{
    switch (reply->error()) {
    case QNetworkReply::NoError:
        return HttpErrorKind::none;
    case QNetworkReply::TimeoutError:
        return HttpErrorKind::timedOut;
    case QNetworkReply::OperationCanceledError:
        return reply->property(abortedByUs).toBool() ? HttpErrorKind::other : HttpErrorKind::timedOut;
    case QNetworkReply::HostNotFoundError:
        return HttpErrorKind::hostNotFound;
    case QNetworkReply::ConnectionRefusedError:
        return HttpErrorKind::refused;
    case QNetworkReply::SslHandshakeFailedError:
        return HttpErrorKind::tls;
    default:
        // An HTTP error status is told by the status itself.
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() ? HttpErrorKind::none
                                                                                  : HttpErrorKind::other;
    }
}

}  // namespace

QtHttpClient::QtHttpClient() : m_manager(new QNetworkAccessManager) {}

QtHttpClient::~QtHttpClient() { delete m_manager; }

void QtHttpClient::get(const HttpRequest& request, QObject* context, std::function<void(const HttpResponse&)> done)
{
    QNetworkRequest networkRequest(request.url);
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    for (const auto& [name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    QNetworkReply* reply = m_manager->get(networkRequest);
    const auto allowRedirect = request.allowRedirect;
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, allowRedirect](const QUrl& target) {
        if (allowRedirect && allowRedirect(target))
            emit reply->redirectAllowed();
        else {
            reply->setProperty(abortedByUs, true);
            reply->abort();
        }
    });
    if (request.maxBytes > 0) {
        const qint64 limit = request.maxBytes;
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, limit](qint64 received, qint64) {
            if (received > limit) {
                reply->setProperty(abortedByUs, true);
                reply->abort();
            }
        });
    }
    // The time limit holds for the whole request, not only for a pause in it: a server that sends a byte
    // now and then would otherwise keep it open for as long as it likes. Aborted like this, the reply
    // reads as timed out. The timer goes with the reply.
    if (request.timeoutMs > 0)
        QTimer::singleShot(request.timeoutMs, reply, [reply] {
            if (reply->isRunning())
                reply->abort();
        });
    QPointer<QObject> guard(context);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, guard, done = std::move(done)] {
        reply->deleteLater();
        if (!guard)
            return;
        HttpResponse response;
        response.failed = reply->error() != QNetworkReply::NoError;
        if (response.failed) {
            response.errorText = reply->errorString();
            response.errorKind = errorKindOf(reply);
        }
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid())
            response.status = status.toInt();
        if (response.status)
            response.body = reply->readAll();
        // Answer from a later turn of the event loop, as the callers expect.
        QMetaObject::invokeMethod(guard, [guard, done, response] {
            if (guard)
                done(response);
        }, Qt::QueuedConnection);
    });
}
