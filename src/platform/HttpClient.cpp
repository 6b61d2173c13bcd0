#include "platform/HttpClient.h"

#include "platform/core/ModuleLoader.h"

#include <QTimer>

namespace {

HttpClient* g_override = nullptr;

// Stands in when the network module cannot be loaded: every request fails, politely.
class UnavailableHttpClient final : public HttpClient {
public:
    void get(const HttpRequest&, QObject* context, std::function<void(const HttpResponse&)> done) override
    {
        // Answers from the event loop rather than inside get, so callers see the same asynchronous
        // order as with a real client.
        QTimer::singleShot(0, context, [done = std::move(done)] {
            done({true, QStringLiteral("Network support is not available."), std::nullopt, {}, HttpErrorKind::other});
        });
    }
};

HttpClient* loadModule()
{
    if (auto factory = reinterpret_cast<HttpClientFactory>(
            loadModuleEntry(QStringLiteral("libfarrowby_network"), httpClientFactoryName)))
        if (HttpClient* client = factory())
            return client;
    return new UnavailableHttpClient;
}

}  // namespace

HttpClient& HttpClient::shared()
{
    if (g_override)
        return *g_override;
    // Loaded only on the first call and kept afterwards. Clearing the override falls back to it.
    static HttpClient* loaded = loadModule();
    return *loaded;
}

void HttpClient::setShared(HttpClient* client) { g_override = client; }
