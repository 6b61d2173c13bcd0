#include "network/QtHttpClient.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <optional>

namespace {

// Answers every request with headers promising a long body, then sends one byte of it every
// `pauseMs`: never idle long enough for an inactivity limit, never done.
class TricklingServer : public QObject {
public:
    explicit TricklingServer(int pauseMs)
    {
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this, pauseMs] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, socket, [socket, pauseMs] {
                    socket->readAll();
                    if (socket->property("answered").toBool())
                        return;
                    socket->setProperty("answered", true);
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\nContent-Type: text/plain\r\n\r\n");
                    auto* drip = new QTimer(socket);
                    connect(drip, &QTimer::timeout, socket, [socket] { socket->write("x"); });
                    drip->start(pauseMs);
                });
            }
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort())); }

    QTcpServer server;
};

}  // namespace

TEST(QtHttpClient, ARequestEndsAtItsTimeLimitHoweverTheServerTrickles)
{
    TricklingServer server(20);
    QtHttpClient client;
    // A request with the usual limit, started first: it is still going when the other ends at its own
    // shorter limit, however slowly the machine runs, and would not be if that one kept the usual.
    QObject usualContext;
    HttpRequest usual;
    usual.url = server.url();
    bool usualEnded = false;
    client.get(usual, &usualContext, [&](const HttpResponse&) { usualEnded = true; });
    QObject context;
    HttpRequest request;
    request.url = server.url();
    request.timeoutMs = 300;
    ASSERT_LT(request.timeoutMs, usual.timeoutMs);
    std::optional<HttpResponse> response;
    QElapsedTimer elapsed;
    elapsed.start();
    client.get(request, &context, [&](const HttpResponse& r) { response = r; });
    ASSERT_TRUE(testing_support::waitUntil([&] { return response.has_value(); }));
    EXPECT_GE(elapsed.elapsed(), 300);
    EXPECT_FALSE(usualEnded);
    EXPECT_TRUE(response->failed);
    EXPECT_EQ(response->errorKind, HttpErrorKind::timedOut);
}
