/*
 * Fetches the update feed, picks its newest release and tells the user about it, either on request
 * or from a timer. startCheck only starts a check when the feed address passes
 * isAcceptableFeedUrl, and it counts the check in m_checksRunning so canCheckForUpdates stays
 * false until every reply is in. finishCheck turns the HttpClient reply into a FeedResponse. A
 * manual check goes through handleFeedProbe, which always ends in an alert or a release. A
 * background check goes through backgroundCheckFinished, which speaks only when there is a newer
 * release. Both report through the presenters when those are set, otherwise through signals.
 */
#include "app/UpdaterController.h"

#include "app/BuildInfo.h"
#include "platform/HttpClient.h"
#include "platform/UserDefaults.h"

#include <QStringDecoder>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <QVersionNumber>
#include <QXmlStreamReader>

namespace {

// The first background check waits one minute until one has run; after that each check waits 24
// hours, which is 86,400,000 ms.
constexpr int kFirstBackgroundCheckMs = 60 * 1000;
constexpr int kBackgroundCheckIntervalMs = 24 * 60 * 60 * 1000;
constexpr int kTransferTimeoutMs = 30 * 1000;
// 4 << 20 is 4 MiB. It is passed as the request's maxBytes.
constexpr qint64 kMaxFeedBytes = 4 << 20;

bool isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QByteArray text = host.toLatin1();
    in_addr v4{};
    if (inet_pton(AF_INET, text.constData(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return inet_pton(AF_INET6, text.constData(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

// Gives nothing when the bytes are not valid UTF-8, and callers treat that as an unreadable feed.
// Stateless keeps nothing between calls, so this single call judges the whole body.
std::optional<QString> decodeUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// A plain text test run before any XML parsing. A feed with no item start tag, with or without
// attributes, has nothing to offer.
bool listsAnItem(const QString& text)
{
    return text.contains(QLatin1String("<item>")) || text.contains(QLatin1String("<item "));
}

}  // namespace

namespace UpdateFeed {

// Invalid addresses and addresses without a host fail first. After that, https passes for any
// host, while http passes only when the caller allows it and the host is loopback.
bool isAcceptableFeedUrl(const QUrl& url, bool allowLoopbackHttp)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    return allowLoopbackHttp && url.scheme() == QLatin1String("http") && isLoopbackHost(url.host());
}

int compareVersions(const QString& a, const QString& b)
{
    // "1.2" and "1.2.0" name the same release.
    return QVersionNumber::compare(QVersionNumber::fromString(a.trimmed()).normalized(),
                                   QVersionNumber::fromString(b.trimmed()).normalized());
}

// Walks the XML token by token and fills an UpdateRelease between each item's start and end tags.
// Child elements outside an item are ignored because item is empty there.
std::optional<UpdateRelease> newestRelease(const QByteArray& feed)
{
    QXmlStreamReader xml(feed);
    std::optional<UpdateRelease> newest;
    std::optional<UpdateRelease> item;
    QString shortVersion;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QStringView name = xml.name();
            if (name == QLatin1String("item")) {
                // Each new item starts from empty fields, so nothing carries over from the
                // previous item.
                item = UpdateRelease{};
                shortVersion.clear();
            } else if (item) {
                if (name == QLatin1String("title"))
                    item->title = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                else if (name == QLatin1String("version"))
                    item->version = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                else if (name == QLatin1String("shortVersionString"))
                    shortVersion = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                else if (name == QLatin1String("description"))
                    item->notes = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                else if (name == QLatin1String("link")) {
                    // StrictMode leaves a malformed link invalid, and isAcceptableFeedUrl then
                    // rejects it. The default allowLoopbackHttp is false here, so only https links
                    // are kept and downloadPage otherwise stays empty.
                    const QUrl link(xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed(), QUrl::StrictMode);
                    // Only a web page is ever opened from the feed.
                    if (UpdateFeed::isAcceptableFeedUrl(link))
                        item->downloadPage = link;
                }
            }
        } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("item") && item) {
            // shortVersionString is applied only at the item's end, so it wins over version
            // whichever comes first in the item.
            if (!shortVersion.isEmpty())
                item->version = shortVersion;
            // An item whose version parses to no number is dropped. A later item replaces newest
            // only when strictly newer, so on a tie the first listed item stays.
            if (!QVersionNumber::fromString(item->version).isNull() &&
                (!newest || compareVersions(item->version, newest->version) > 0))
                newest = item;
            item.reset();
        }
    }
    // Any XML error, even one after good items, discards everything read so far.
    if (xml.hasError())
        return std::nullopt;
    return newest;
}

}  // namespace UpdateFeed

// Passes the build's feed address, name and version to the full constructor. The other Options
// keep their defaults: no loopback http, and automatic checks on.
UpdaterController::UpdaterController(UserDefaults& defaults, QObject* parent)
    : UpdaterController(defaults, Options{QUrl(BuildInfo::feedUrl()), BuildInfo::name(), BuildInfo::version()}, parent)
{
}

UpdaterController::UpdaterController(UserDefaults& defaults, Options options, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_options(std::move(options))
{
    // Registering true first means a user who never chose counts as wanting automatic checks. The
    // setter then stores the value and starts or stops the timer.
    defaults.registerDefaults({{automaticDownloadKey, true}});
    setAutomaticallyDownloadsUpdates(defaults.boolValue(automaticDownloadKey).value_or(true));
    // A check may start once the event loop runs.
    QTimer::singleShot(0, this, [this] { setCanCheckForUpdates(m_checksRunning == 0); });

    // The timer is single-shot and re-armed from its own timeout, which lets the wait switch from
    // the first-check delay to the daily interval.
    m_backgroundTimer.setSingleShot(true);
    connect(&m_backgroundTimer, &QTimer::timeout, this, [this] {
        // Set before rescheduling so the re-armed timer uses the daily interval.
        m_backgroundChecked = true;
        startCheck(CheckKind::background);
        scheduleBackgroundChecks();
    });
    scheduleBackgroundChecks();
}

UpdaterController::~UpdaterController() = default;

void UpdaterController::setAutomaticallyDownloadsUpdates(bool value)
{
    // The signal fires only on a real change, but every call writes the value to the defaults and
    // rechecks the schedule.
    if (m_automaticallyDownloadsUpdates != value) {
        m_automaticallyDownloadsUpdates = value;
        emit automaticallyDownloadsUpdatesChanged();
    }
    m_defaults.setBool(automaticDownloadKey, value);
    scheduleBackgroundChecks();
}

void UpdaterController::setCanCheckForUpdates(bool value)
{
    if (m_canCheckForUpdates == value)
        return;
    m_canCheckForUpdates = value;
    emit canCheckForUpdatesChanged();
}

void UpdaterController::scheduleBackgroundChecks()
{
    // Only a build that has a feed checks by itself, and only while the user wants it to.
    const bool wanted = m_options.automaticChecks && m_automaticallyDownloadsUpdates &&
                        UpdateFeed::isAcceptableFeedUrl(m_options.feedUrl, m_options.allowLoopbackHttp);
    // Turning checks off, or having no acceptable feed, stops any pending wait.
    if (!wanted) {
        m_backgroundTimer.stop();
        return;
    }
    // A wait that is already running is left alone, so repeated calls never postpone a check.
    if (!m_backgroundTimer.isActive())
        m_backgroundTimer.start(m_backgroundChecked ? kBackgroundCheckIntervalMs : kFirstBackgroundCheckMs);
}

void UpdaterController::checkForUpdates() { startCheck(CheckKind::manual); }

void UpdaterController::startCheck(CheckKind kind)
{
    // Without an acceptable feed address, a manual check still answers with the failure alert,
    // while a background check gives up silently.
    if (!UpdateFeed::isAcceptableFeedUrl(m_options.feedUrl, m_options.allowLoopbackHttp)) {
        if (kind == CheckKind::manual)
            showCheckFailedAlert();
        return;
    }
    HttpRequest request;
    request.url = m_options.feedUrl;
    request.timeoutMs = kTransferTimeoutMs;
    request.maxBytes = kMaxFeedBytes;
    // A redirect may only lead to another https address.
    request.allowRedirect = [](const QUrl& target) { return UpdateFeed::isAcceptableFeedUrl(target); };
    // One check at a time: a second press while the feed is on its way would only bring a second alert.
    ++m_checksRunning;
    setCanCheckForUpdates(false);
    // finishCheck receives the reply together with the kind captured here. This object is passed
    // as the callback's context.
    HttpClient::shared().get(request, this, [this, kind](const HttpResponse& reply) { finishCheck(reply, kind); });
}

void UpdaterController::finishCheck(const HttpResponse& reply, CheckKind kind)
{
    // The count drops before anything is presented, so canCheckForUpdates is true again by the
    // time an alert or release appears.
    if (--m_checksRunning == 0)
        setCanCheckForUpdates(true);
    FeedResponse response;
    response.httpStatus = reply.status;
    // An HTTP error status is judged by its status; a failure without one, or one that cut a 200
    // reply short, is a transport error.
    response.transportError = reply.failed && (!response.httpStatus || *response.httpStatus == 200);
    // A body is kept only when an HTTP status came back. A failed reply with 404 gives
    // transportError false and status 404, while a failed reply with 200 counts as a transport
    // error.
    if (response.httpStatus)
        response.body = reply.body;
    if (kind == CheckKind::manual)
        handleFeedProbe(response);
    else
        backgroundCheckFinished(response);
}

void UpdaterController::handleFeedProbe(const FeedResponse& response)
{
    // A transport error, a missing or non-200 status, or an absent or empty body all end in the
    // failure alert.
    if (response.transportError || !response.httpStatus || *response.httpStatus != 200 || !response.body ||
        response.body->isEmpty()) {
        showCheckFailedAlert();
        return;
    }
    const auto text = decodeUtf8(*response.body);
    if (!text) {
        showCheckFailedAlert();
        return;
    }
    // A readable feed with no items means there is nothing newer.
    if (!listsAnItem(*text)) {
        showUpToDateAlert();
        return;
    }
    // Parses the raw bytes, not the decoded text. A parse error or items without versions give
    // nothing, which also leads to the up-to-date answer.
    const auto newest = UpdateFeed::newestRelease(*response.body);
    // Only a version strictly higher than the running build counts; an equal version is up to
    // date.
    if (newest && UpdateFeed::compareVersions(newest->version, m_options.appVersion) > 0)
        presentRelease(*newest);
    else
        showUpToDateAlert();
}

// An empty optional status never equals 200, so a reply with no status is dropped by the status
// test.
void UpdaterController::backgroundCheckFinished(const FeedResponse& response)
{
    // A check nobody asked for stays silent unless there is something new.
    if (response.transportError || response.httpStatus != 200 || !response.body)
        return;
    // A feed that cannot be decoded or has no items ends the check with no message.
    const auto text = decodeUtf8(*response.body);
    if (!text || !listsAnItem(*text))
        return;
    const auto newest = UpdateFeed::newestRelease(*response.body);
    if (newest && UpdateFeed::compareVersions(newest->version, m_options.appVersion) > 0)
        presentRelease(*newest);
}

UpdaterController::Alert UpdaterController::upToDateAlert(const QString& appName, const QString& appVersion)
{
    // Placeholders stand in for a missing name or version; with an empty version, for example, the
    // text shows 1.0.
    const QString name = appName.isEmpty() ? QStringLiteral("This app") : appName;
    const QString version = appVersion.isEmpty() ? QStringLiteral("1.0") : appVersion;
    return {QStringLiteral("You're up to date!"), name + QLatin1Char(' ') + version + QStringLiteral(" is the latest version."),
            false};
}

UpdaterController::Alert UpdaterController::checkFailedAlert()
{
    // Marked as a warning, unlike the up-to-date alert.
    return {QStringLiteral("Update Check Failed"),
            QStringLiteral("Farrowby could not reach the update server. Please try again later."), true};
}

void UpdaterController::showUpToDateAlert() { presentAlert(upToDateAlert(m_options.appName, m_options.appVersion)); }

void UpdaterController::showCheckFailedAlert() { presentAlert(checkFailedAlert()); }

void UpdaterController::presentAlert(const Alert& alert)
{
    // A set presenter replaces the signal, so each alert goes to exactly one of the two.
    if (alertPresenter) {
        alertPresenter(alert);
        return;
    }
    emit alertRequested(alert);
}

void UpdaterController::presentRelease(const UpdateRelease& release)
{
    // As with alerts, a set presenter means releaseFound is not emitted.
    if (releasePresenter) {
        releasePresenter(release);
        return;
    }
    emit releaseFound(release);
}
