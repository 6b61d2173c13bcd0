/*
 * An empty text supersedes anything pending and publishes a null image at once; any other text
 * waits for the pause, then renders on the shared work pool.
 */
#include "tools/developer-encoders/engine/QrCodeRenderer.h"

#include "common/WorkPool.h"
#include "tools/developer-encoders/engine/QrCode.h"

namespace QrCode {

Renderer::Renderer(std::function<void(const QImage&)> publish, QObject* parent, int pauseMs)
    : QObject(parent), m_publish(std::move(publish)), m_pauseMs(pauseMs), m_work(&common::workPool())
{
}

void Renderer::scheduleRender(const QString& text, int pixelSize)
{
    if (text.isEmpty()) {
        // Superseding first keeps an older render from publishing after the null image.
        m_work.supersede();
        m_publish(QImage());
        return;
    }
    m_work.requestAfterPause(m_pauseMs, [this, text, pixelSize] {
        m_work.start([text, pixelSize](const std::atomic<bool>&) { return renderQRCode(text, pixelSize); },
                     [this](QImage image) { m_publish(image); });
    });
}

}  // namespace QrCode
