#include "platform/HttpClient.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QTimer>

namespace {

HttpClient* g_override = nullptr;

// Stands in when the network module cannot be loaded: every request fails, politely.
class UnavailableHttpClient final : public HttpClient {
public:
    void get(const HttpRequest&, QObject* context, std::function<void(const HttpResponse&)> done) override
    {
        QTimer::singleShot(0, context, [done = std::move(done)] {
            done({true, QStringLiteral("Network support is not available."), std::nullopt, {}, HttpErrorKind::other});
        });
    }
};

HttpClient* loadModule()
{
    QStringList folders{QCoreApplication::applicationDirPath()};
#ifdef FARROWBY_MODULE_DIR
    folders.append(QStringLiteral(FARROWBY_MODULE_DIR));
#endif
    for (const QString& folder : folders) {
        QLibrary library(folder + QStringLiteral("/libfarrowby_network"));
        // The module stays loaded for the life of the process.
        if (!library.load())
            continue;
        if (auto factory = reinterpret_cast<HttpClientFactory>(library.resolve(httpClientFactoryName)))
            if (HttpClient* client = factory())
                return client;
    }
    return new UnavailableHttpClient;
}

}  // namespace

HttpClient& HttpClient::shared()
{
    if (g_override)
        return *g_override;
    static HttpClient* loaded = loadModule();
    return *loaded;
}

void HttpClient::setShared(HttpClient* client) { g_override = client; }
