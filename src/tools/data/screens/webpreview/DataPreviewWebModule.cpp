#include "tools/data/engine/HtmlPreviewDocument.h"
#include "tools/data/screens/DataPreviewWebBackend.h"

#include <QBuffer>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

namespace {

// The scheme must be known to the engine before its first object is made; the module is loaded just
// before that, so this is the place.
void registerScheme()
{
    static const bool registered = [] {
        QWebEngineUrlScheme scheme(HtmlPreview::documentScheme().toUtf8());
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
        QWebEngineUrlScheme::registerScheme(scheme);
        return true;
    }();
    (void)registered;
}

// Holds what the page is allowed to load: the current document, nothing else.
struct DocumentState {
    QUrl url;
    QByteArray html;
    int blocked = 0;
    int refused = 0;
};

// Serves the current document under the preview's scheme; any other address of the scheme fails.
class DocumentSchemeHandler final : public QWebEngineUrlSchemeHandler {
public:
    DocumentSchemeHandler(std::shared_ptr<DocumentState> state, QObject* parent)
        : QWebEngineUrlSchemeHandler(parent), m_state(std::move(state))
    {
    }

    void requestStarted(QWebEngineUrlRequestJob* job) override
    {
        if (job->requestUrl().adjusted(QUrl::RemoveFragment) != m_state->url) {
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        auto* body = new QBuffer(job);
        body->setData(m_state->html);
        body->open(QIODevice::ReadOnly);
        job->reply(QByteArrayLiteral("text/html;charset=utf-8"), body);
    }

private:
    std::shared_ptr<DocumentState> m_state;
};

// Turns away every request but the document itself: images, style sheets, fonts, frames, remote or
// file: alike. Untrusted HTML never reaches the network or the user's files.
class RequestGate final : public QWebEngineUrlRequestInterceptor {
public:
    RequestGate(std::shared_ptr<DocumentState> state, QObject* parent)
        : QWebEngineUrlRequestInterceptor(parent), m_state(std::move(state))
    {
    }

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        if (HtmlPreview::allowsRequest(info.requestUrl(), m_state->url))
            return;
        info.block(true);
        ++m_state->blocked;
    }

private:
    std::shared_ptr<DocumentState> m_state;
};

class PreviewPage final : public QWebEnginePage {
public:
    PreviewPage(std::shared_ptr<DocumentState> state, QWebEngineProfile* profile, QObject* parent)
        : QWebEnginePage(profile, parent), m_state(std::move(state))
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override
    {
        if (HtmlPreview::allowsNavigation(url, m_state->url))
            return true;
        ++m_state->refused;
        return false;
    }
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}

private:
    std::shared_ptr<DocumentState> m_state;
};

// The view with an "Inspect Element" entry that opens the developer tools in a window of this process;
// they are never served on a debugging port.
class PreviewView final : public QWebEngineView {
public:
    explicit PreviewView(QWidget* parent) : QWebEngineView(parent) {}

protected:
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        auto* menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addAction(QStringLiteral("Inspect Element"), this, [this] { inspect(); });
        menu->popup(event->globalPos());
    }

private:
    void inspect()
    {
        if (!m_tools) {
            m_tools = new QWebEngineView;  // a window of its own, closed with the preview
            m_tools->setAttribute(Qt::WA_DeleteOnClose);
            m_tools->resize(900, 600);
            m_tools->setWindowTitle(QStringLiteral("Developer Tools"));
            connect(this, &QObject::destroyed, m_tools, &QWidget::close);
            page()->setDevToolsPage(m_tools->page());
        }
        page()->triggerAction(QWebEnginePage::InspectElement);
        m_tools->show();
        m_tools->raise();
    }
    QPointer<QWebEngineView> m_tools;
};

class WebBackend final : public DataPreviewWebBackend {
public:
    explicit WebBackend(QWidget* parent)
    {
        registerScheme();
        // Off the record: nothing the page does is kept on disk.
        m_profile = new QWebEngineProfile(parent);
        m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        m_profile->setSpellCheckEnabled(false);
        m_profile->installUrlSchemeHandler(HtmlPreview::documentScheme().toUtf8(),
                                           new DocumentSchemeHandler(m_state, m_profile));
        m_profile->setUrlRequestInterceptor(new RequestGate(m_state, m_profile));

        m_view = new PreviewView(parent);
        m_view->setContextMenuPolicy(Qt::DefaultContextMenu);
        auto* page = new PreviewPage(m_state, m_profile, m_view);
        QWebEngineSettings* settings = page->settings();
        using S = QWebEngineSettings;
        for (S::WebAttribute off : {S::JavascriptEnabled, S::JavascriptCanOpenWindows, S::JavascriptCanAccessClipboard,
                                    S::JavascriptCanPaste, S::PluginsEnabled, S::LocalContentCanAccessRemoteUrls,
                                    S::LocalContentCanAccessFileUrls, S::LocalStorageEnabled, S::WebGLEnabled,
                                    S::Accelerated2dCanvasEnabled, S::AutoLoadIconsForPage, S::HyperlinkAuditingEnabled,
                                    S::DnsPrefetchEnabled, S::PdfViewerEnabled, S::NavigateOnDropEnabled,
                                    S::ScreenCaptureEnabled, S::AllowRunningInsecureContent,
                                    S::AllowGeolocationOnInsecureOrigins, S::AllowWindowActivationFromJavaScript,
                                    S::FullScreenSupportEnabled, S::ErrorPageEnabled})
            settings->setAttribute(off, false);
        settings->setAttribute(S::PlaybackRequiresUserGesture, true);
        m_view->setPage(page);
        QObject::connect(page, &QWebEnginePage::loadFinished, m_view, [this](bool) { ++m_finished; });
    }

    ~WebBackend() override
    {
        // The page must go before its profile; both belong to widgets that may outlive this object
        // only briefly, so they go now, in that order.
        delete m_view;
        delete m_profile;
    }

    QWidget* view() override { return m_view; }

    void load(const QString& html) override
    {
        // Each document gets an address of its own, so nothing earlier is served from a cache.
        m_state->url = HtmlPreview::documentUrl(++m_generation);
        m_state->html = html.toUtf8();
        m_view->page()->load(m_state->url);
    }

    int finishedLoads() const override { return m_finished; }
    int blockedRequests() const override { return m_state->blocked; }
    int refusedNavigations() const override { return m_state->refused; }
    QUrl currentUrl() const override { return m_view->page()->url(); }
    QString title() const override { return m_view->page()->title(); }

    void readText(QObject* context, std::function<void(const QString&)> done) override
    {
        QPointer<QObject> guard(context);
        m_view->page()->toPlainText([guard, done = std::move(done)](const QString& text) {
            if (guard)
                done(text);
        });
    }

private:
    std::shared_ptr<DocumentState> m_state = std::make_shared<DocumentState>();
    QWebEngineProfile* m_profile = nullptr;
    PreviewView* m_view = nullptr;
    std::uint64_t m_generation = 0;
    int m_finished = 0;
};

}  // namespace

extern "C" Q_DECL_EXPORT DataPreviewWebBackend* farrowby_create_web_preview(QWidget* parent)
{
    return new WebBackend(parent);
}
