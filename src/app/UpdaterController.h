#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <optional>

struct HttpResponse;
class UserDefaults;

// One release listed in the update feed.
struct UpdateRelease {
    QString version;
    QString title;
    QString notes;        // plain text
    QUrl downloadPage;    // https only; empty when the feed gave none we would open
};

// The update feed: an RSS-style document whose <item>s each carry a <version> (or
// <shortVersionString>), a <title>, a <link> to the release's download page and a <description>
// holding its notes.
namespace UpdateFeed {
// Whether the program may fetch the feed from `url`: https, or, for tests only, http on loopback.
bool isAcceptableFeedUrl(const QUrl& url, bool allowLoopbackHttp = false);
// The item with the highest version; nothing when the document is not well-formed XML or no item
// carries a version.
std::optional<UpdateRelease> newestRelease(const QByteArray& feed);
// Dotted versions compared numerically ("1.10" is newer than "1.9"); negative, zero or positive.
int compareVersions(const QString& a, const QString& b);
}  // namespace UpdateFeed

// The program's updater: the user's choice of automatic checks (kept in the preferences), whether a
// check may start now, and the manual check. It only tells the user about a newer release and opens
// its download page; it never downloads or runs code itself.
class UpdaterController : public QObject {
    Q_OBJECT
public:
    static inline const QString automaticDownloadKey = QStringLiteral("automaticallyDownloadsUpdates");

    struct Alert {
        QString title;
        QString informativeText;
        bool isWarning = false;
    };

    struct Options {
        QUrl feedUrl;
        QString appName;
        QString appVersion;
        bool allowLoopbackHttp = false;  // tests talk to a server on 127.0.0.1
        bool automaticChecks = true;     // tests turn the timed background checks off
    };

    // The running program's updater: the feed address, name and version of the build.
    explicit UpdaterController(UserDefaults& defaults, QObject* parent = nullptr);
    UpdaterController(UserDefaults& defaults, Options options, QObject* parent = nullptr);
    ~UpdaterController() override;

    // False until the event loop first turns, and while a check is on its way.
    bool canCheckForUpdates() const { return m_canCheckForUpdates; }
    bool automaticallyDownloadsUpdates() const { return m_automaticallyDownloadsUpdates; }
    void setAutomaticallyDownloadsUpdates(bool value);

    // The manual check: fetches the feed and ends in an alert or in the release window. Returns at once.
    void checkForUpdates();

    // What the feed request brought back.
    struct FeedResponse {
        bool transportError = false;
        std::optional<int> httpStatus;    // none: no HTTP response at all
        std::optional<QByteArray> body;
    };
    void handleFeedProbe(const FeedResponse& response);

    void showUpToDateAlert();
    void showCheckFailedAlert();

    // How alerts and the release window are shown; tests record them instead. Without a presenter the
    // controller asks through alertRequested and releaseFound, and the program's shell shows them.
    std::function<void(const Alert&)> alertPresenter;
    std::function<void(const UpdateRelease&)> releasePresenter;

    static Alert upToDateAlert(const QString& appName, const QString& appVersion);
    static Alert checkFailedAlert();

signals:
    void canCheckForUpdatesChanged();
    void automaticallyDownloadsUpdatesChanged();
    void alertRequested(const Alert& alert);
    void releaseFound(const UpdateRelease& release);

protected:
    void setCanCheckForUpdates(bool value);
    UserDefaults& m_defaults;

private:
    enum class CheckKind { manual, background };
    void startCheck(CheckKind kind);
    void finishCheck(const HttpResponse& reply, CheckKind kind);
    void backgroundCheckFinished(const FeedResponse& response);
    void scheduleBackgroundChecks();
    void presentAlert(const Alert& alert);
    void presentRelease(const UpdateRelease& release);

    Options m_options;
    QTimer m_backgroundTimer;
    bool m_backgroundChecked = false;
    bool m_canCheckForUpdates = false;
    bool m_automaticallyDownloadsUpdates = true;
    int m_checksRunning = 0;
};
