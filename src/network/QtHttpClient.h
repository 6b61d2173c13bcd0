#pragma once

#include "platform/HttpClient.h"

class QNetworkAccessManager;

// HTTP(S) over Qt's network access: redirects only where the request allows, size and time limits.
class QtHttpClient final : public HttpClient {
public:
    QtHttpClient();
    ~QtHttpClient() override;
    void get(const HttpRequest& request, QObject* context, std::function<void(const HttpResponse&)> done) override;

private:
    QNetworkAccessManager* m_manager;
};
