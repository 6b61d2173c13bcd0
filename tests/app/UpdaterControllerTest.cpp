/*
 * Drives UpdaterController against a local TCP server that serves canned HTTP replies, checking
 * which single outcome each feed, status code or address produces: an alert or a release window.
 * Outcome collects whatever the two presenter callbacks receive. Tests wait on the event loop
 * until it fills, then drain a little longer to prove no second outcome follows. The UpdateFeed
 * helpers (version comparison, feed parsing, URL acceptance) and the alert builders are checked
 * directly, without a server. The last tests cover the stored automatic-download preference, and
 * check that canCheckForUpdates stays false while a request is outstanding.
 */
#include "app/UpdaterController.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace {

// Answers every request for a path with a fixed raw HTTP reply, then closes.
class FakeFeedServer : public QObject {
public:
    // Listens on a free loopback port. Each connection collects bytes until the blank line that
    // ends the headers, then answers from replies by path, or with a 404 reply whose body is
    // "missing".
    FakeFeedServer()
    {
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                // Each connection keeps its request in its own buffer: a table keyed by the socket's
                // address would hand a later connection at a reused address an old request.
                auto received = std::make_shared<QByteArray>();
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
                    *received += socket->readAll();
                    if (!received->contains("\r\n\r\n"))
                        return;
                    // The path is the second word of the request line: in "GET /feed0 HTTP/1.1",
                    // element 1 is "/feed0". An incomplete line yields an empty path and so gets
                    // the 404.
                    const QByteArray path = received->split(' ').value(1);
                    // Only complete requests are counted. The redirect case relies on this to show
                    // its target was never fetched.
                    ++requests;
                    socket->write(replies.value(path, reply(404, "missing")));
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    // Builds a minimal response with an exact Content-Length and Connection: close. Each extra
    // header must already end in CRLF, as the redirect case does. For status 404 with body
    // "missing", the length header says 7.
    static QByteArray reply(int status, const QByteArray& body, const QByteArray& extraHeaders = {})
    {
        return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: " + QByteArray::number(body.size()) +
               "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
    }
    QUrl url(const QString& path) const
    {
        // Uses the port the server actually got; path must begin with "/".
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path));
    }

    QTcpServer server;
    QHash<QByteArray, QByteArray> replies;
    int requests = 0;
};

QByteArray feed(const QByteArray& items) { return "<?xml version=\"1.0\"?><rss><channel>" + items + "</channel></rss>"; }

QByteArray item(const QByteArray& version, const QByteArray& link = "https://lumenhart.com/farrowby/download")
{
    // The description holds an escaped ampersand, which the parser must turn back into "Fixes &
    // more.".
    return "<item><title>Farrowby " + version + "</title><version>" + version + "</version><link>" + link +
           "</link><description>Fixes &amp; more.</description></item>";
}

struct Outcome {
    QList<UpdaterController::Alert> alerts;
    QList<UpdateRelease> releases;
    // Both kinds of outcome are summed, so a wait can end on either one.
    int count() const { return int(alerts.size() + releases.size()); }
};

// The presenters capture outcome by reference, so outcome must outlive the controller, as it does
// in every test here. The installed version defaults to 1.2.0, which is the baseline the decision
// table compares against.
std::unique_ptr<UpdaterController> makeController(UserDefaults& defaults, const QUrl& feedUrl, Outcome& outcome,
                                                  QString version = QStringLiteral("1.2.0"))
{
    UpdaterController::Options options{feedUrl, QStringLiteral("Farrowby"), version, true, false};
    auto controller = std::make_unique<UpdaterController>(defaults, options);
    controller->alertPresenter = [&outcome](const UpdaterController::Alert& alert) { outcome.alerts.append(alert); };
    controller->releasePresenter = [&outcome](const UpdateRelease& release) { outcome.releases.append(release); };
    return controller;
}

const QString kUpToDate = QStringLiteral("You're up to date!");
const QString kFailed = QStringLiteral("Update Check Failed");

}  // namespace

TEST(UpdaterController, ManualCheckDecisionTable)
{
    FakeFeedServer server;
    const QByteArray latin1 = "<item>caf\xe9</item>";
    struct Case {
        const char* name;
        QByteArray reply;
        QString alert;       // empty: the release window
        QString newVersion;
    };
    // Against 1.2.0, 1.10.0 beats both 1.3 and 1.1.0 because components compare as numbers. Equal
    // or older items mean up to date. An item tag counts only as lowercase <item> followed by ">"
    // or attributes, so ITEM, items and a line break before ">" all find no item. Failing
    // statuses, an empty body, Latin-1 bytes and any redirect all end in the failure alert.
    const Case cases[] = {
        {"newer item", FakeFeedServer::reply(200, feed(item("1.1.0") + item("1.10.0") + item("1.3"))), {}, "1.10.0"},
        {"older and equal items", FakeFeedServer::reply(200, feed(item("1.1") + item("1.2.0"))), kUpToDate, {}},
        {"item with attributes", FakeFeedServer::reply(200, feed("<item id=\"9\"><version>2.0</version></item>")), {}, "2.0"},
        {"no item", FakeFeedServer::reply(200, feed("")), kUpToDate, {}},
        {"capital ITEM", FakeFeedServer::reply(200, "<ITEM><version>9</version></ITEM>"), kUpToDate, {}},
        {"longer tag name", FakeFeedServer::reply(200, "<items><version>9</version></items>"), kUpToDate, {}},
        {"line break after tag", FakeFeedServer::reply(200, "<item\n><version>9</version></item>"), kUpToDate, {}},
        {"404", FakeFeedServer::reply(404, feed(item("9"))), kFailed, {}},
        {"500", FakeFeedServer::reply(500, ""), kFailed, {}},
        {"empty body", FakeFeedServer::reply(200, ""), kFailed, {}},
        {"not UTF-8", FakeFeedServer::reply(200, latin1), kFailed, {}},
        {"redirect to http", FakeFeedServer::reply(302, "", "Location: " + server.url("/ok").toEncoded() + "\r\n"), kFailed, {}},
    };
    // The redirect target would offer 9.0, so a followed redirect would show a release window
    // instead of the failure alert.
    server.replies["/ok"] = FakeFeedServer::reply(200, feed(item("9.0")));
    int index = 0;
    for (const Case& c : cases) {
        // Each case gets its own path, so no case can see another's reply.
        const QByteArray path = "/feed" + QByteArray::number(index++);
        server.replies[path] = c.reply;
        MemoryUserDefaults defaults;
        Outcome outcome;
        auto controller = makeController(defaults, server.url(QString::fromLatin1(path)), outcome);
        controller->checkForUpdates();
        ASSERT_TRUE(testing_support::waitUntil([&] { return outcome.count() > 0; })) << c.name;
        // The loop keeps turning after the first outcome, so a duplicate presentation would be
        // caught.
        testing_support::drainEvents(20);
        ASSERT_EQ(outcome.count(), 1) << c.name;
        if (c.alert.isEmpty()) {
            ASSERT_EQ(outcome.releases.size(), 1) << c.name;
            EXPECT_EQ(outcome.releases[0].version, c.newVersion) << c.name;
        } else {
            ASSERT_EQ(outcome.alerts.size(), 1) << c.name;
            EXPECT_EQ(outcome.alerts[0].title, c.alert) << c.name;
        }
    }
    EXPECT_EQ(server.requests, index);  // the refused redirect was never followed
}

TEST(UpdaterController, AlertTextsAndFailuresWithoutARequest)
{
    const auto upToDate = UpdaterController::upToDateAlert("Farrowby", "2.3");
    EXPECT_EQ(upToDate.title, kUpToDate);
    EXPECT_EQ(upToDate.informativeText, "Farrowby 2.3 is the latest version.");
    EXPECT_EQ(UpdaterController::upToDateAlert({}, {}).informativeText, "This app 1.0 is the latest version.");
    const auto failed = UpdaterController::checkFailedAlert();
    EXPECT_EQ(failed.title, kFailed);
    EXPECT_EQ(failed.informativeText, "Farrowby could not reach the update server. Please try again later.");

    // No address, a plain-http address elsewhere than loopback, an unreachable server: all fail.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const QUrl refused(QStringLiteral("http://127.0.0.1:%1/feed").arg(closed.serverPort()));
    closed.close();
    for (const QUrl& url : {QUrl(), QUrl("http://example.com/feed"), QUrl("ftp://127.0.0.1/feed"), refused}) {
        MemoryUserDefaults defaults;
        Outcome outcome;
        auto controller = makeController(defaults, url, outcome);
        controller->checkForUpdates();
        ASSERT_TRUE(testing_support::waitUntil([&] { return outcome.count() > 0; })) << url.toString().toStdString();
        ASSERT_EQ(outcome.alerts.size(), 1);
        EXPECT_EQ(outcome.alerts[0].title, kFailed);
    }

    EXPECT_TRUE(UpdateFeed::isAcceptableFeedUrl(QUrl("https://lumenhart.com/feed.xml")));
    EXPECT_FALSE(UpdateFeed::isAcceptableFeedUrl(QUrl("http://127.0.0.1/feed.xml")));
    EXPECT_TRUE(UpdateFeed::isAcceptableFeedUrl(QUrl("http://127.0.0.1/feed.xml"), true));
    EXPECT_FALSE(UpdateFeed::isAcceptableFeedUrl(QUrl("http://10.0.0.1/feed.xml"), true));
}

TEST(UpdaterController, FeedReleasesAndVersions)
{
    // Versions compare component by component as numbers, with missing components treated as equal
    // to zero: 1.10 is newer than 1.9, and 1.2 equals 1.2.0.
    EXPECT_GT(UpdateFeed::compareVersions("1.10", "1.9"), 0);
    EXPECT_EQ(UpdateFeed::compareVersions("1.2", "1.2.0"), 0);
    EXPECT_LT(UpdateFeed::compareVersions("1.2", "1.2.1"), 0);

    // Items with no version are skipped and the highest version wins. The 1.4 item's unusable link
    // does not matter, because the 1.5 item is the one returned.
    const auto release = UpdateFeed::newestRelease(
        feed(item("1.4", "javascript:alert(1)") + "<item><title>no version</title></item>" + item("1.5")));
    ASSERT_TRUE(release);
    EXPECT_EQ(release->version, "1.5");
    EXPECT_EQ(release->notes, "Fixes & more.");
    EXPECT_EQ(release->downloadPage, QUrl("https://lumenhart.com/farrowby/download"));
    // Only web pages are ever opened from a feed.
    EXPECT_TRUE(UpdateFeed::newestRelease(feed(item("1.4", "file:///etc/passwd")))->downloadPage.isEmpty());
    EXPECT_FALSE(UpdateFeed::newestRelease("<rss><item><version>1</version></item>"));  // not well-formed
    // A feed with no versioned item yields no release.
    EXPECT_FALSE(UpdateFeed::newestRelease(feed("<item><title>x</title></item>")));
}

TEST(UpdaterController, AutomaticDownloadsPreferenceIsStoredAndKept)
{
    Outcome outcome;
    MemoryUserDefaults fresh;
    auto first = makeController(fresh, {}, outcome);
    // With nothing stored, automatic downloads default to on, and that default is written to
    // defaults at construction.
    EXPECT_TRUE(first->automaticallyDownloadsUpdates());
    EXPECT_EQ(fresh.snapshot().value(UpdaterController::automaticDownloadKey), QJsonValue(true));
    EXPECT_FALSE(first->canCheckForUpdates());  // until the event loop turns
    testing_support::drainEvents();
    EXPECT_TRUE(first->canCheckForUpdates());

    first->setAutomaticallyDownloadsUpdates(false);
    EXPECT_EQ(fresh.boolValue(UpdaterController::automaticDownloadKey), false);
    // A controller made later over the same defaults reads the stored false instead of the
    // default.
    auto relaunched = makeController(fresh, {}, outcome);
    EXPECT_FALSE(relaunched->automaticallyDownloadsUpdates());
}

// While the feed is on its way no second check can start; the answer, whatever it is, allows one again.
TEST(UpdaterController, NoSecondCheckWhileOneIsOnItsWay)
{
    // A server that takes the request and answers only when told.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    QPointer<QTcpSocket> held;
    bool asked = false;
    // Only the newest connection is held. QPointer turns null if that socket is deleted.
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        held = server.nextPendingConnection();
        // asked turns true once a read contains the blank line that ends the request headers, and
        // it then stays true.
        QObject::connect(held, &QTcpSocket::readyRead, [&] { asked = asked || held->readAll().contains("\r\n\r\n"); });
    });
    MemoryUserDefaults defaults;
    Outcome outcome;
    auto controller = makeController(defaults, QUrl(QStringLiteral("http://127.0.0.1:%1/feed").arg(server.serverPort())),
                                     outcome);
    testing_support::drainEvents();
    ASSERT_TRUE(controller->canCheckForUpdates());
    int changes = 0;
    // Counting starts only once checks are already allowed, so the expected two changes are the
    // drop at the start of the check and the rise on the answer.
    QObject::connect(controller.get(), &UpdaterController::canCheckForUpdatesChanged, [&] { ++changes; });

    controller->checkForUpdates();
    EXPECT_FALSE(controller->canCheckForUpdates());
    ASSERT_TRUE(testing_support::waitUntil([&] { return asked; }));
    // Draining longer shows the controller neither gives up nor presents anything while the server
    // holds back its reply.
    testing_support::drainEvents(20);
    EXPECT_FALSE(controller->canCheckForUpdates());
    EXPECT_EQ(outcome.count(), 0);

    // An empty feed ends the check as up to date and allows another check.
    held->write(FakeFeedServer::reply(200, feed("")));
    held->disconnectFromHost();
    ASSERT_TRUE(testing_support::waitUntil([&] { return outcome.count() > 0; }));
    EXPECT_TRUE(controller->canCheckForUpdates());
    EXPECT_EQ(changes, 2);
    ASSERT_EQ(outcome.alerts.size(), 1);
    EXPECT_EQ(outcome.alerts[0].title, kUpToDate);
}
