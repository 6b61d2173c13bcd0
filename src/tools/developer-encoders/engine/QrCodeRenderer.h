#pragma once

#include "tools/developer-encoders/engine/LatestOnlyWork.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>

namespace QrCode {

// Renders the QR code generator's image off the UI thread. A request waits for a pause in typing,
// then renders the text and size of that moment on the global thread pool. Only the newest request
// publishes: an older render that ends late is dropped, and once the text is empty nothing from
// before publishes again. Destroying the renderer drops whatever is still on its way.
class Renderer : public QObject {
public:
    static constexpr int defaultPauseMs = 300;

    // `publish` gets the image for the newest request (null: nothing to show) on this thread.
    explicit Renderer(std::function<void(const QImage&)> publish, QObject* parent = nullptr,
                      int pauseMs = defaultPauseMs);

    // An empty text publishes a null image at once; any other text renders after the pause.
    void scheduleRender(const QString& text, int pixelSize);
    bool isBusy() const { return m_work.isBusy(); }

private:
    std::function<void(const QImage&)> m_publish;
    int m_pauseMs;
    LatestOnlyWork m_work;
};

}  // namespace QrCode
