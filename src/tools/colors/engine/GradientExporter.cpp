/*
 * Renders and encodes a gradient PNG on the shared work pool. The job queues its result through
 * the application object to the main thread. There, finished runs only if this exporter still
 * exists and the generation matches. finished then clears the busy flag and emits either pngReady
 * or failed.
 */
#include "tools/colors/engine/GradientExporter.h"

#include "common/WorkPool.h"
#include "tools/colors/engine/GradientGenerator.h"

#include <QCoreApplication>
#include <QPointer>

GradientExporter::GradientExporter(QObject* parent) : QObject(parent) {}

bool GradientExporter::start(const Request& request)
{
    if (m_busy)
        return false;
    m_busy = true;
    // The request is captured by value, and the generation is bumped here, so each job carries its
    // own copy and its own tag.
    common::workPool().start([self = QPointer<GradientExporter>(this), generation = ++m_generation, request] {
        std::optional<QByteArray> png = renderGradientPng(request.color1, request.color2, request.angle, request.size);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, generation, png = std::move(png), size = request.size] {
                // self is null once the exporter has been destroyed, so a late answer is dropped
                // without touching it.
                if (self)
                    self->finished(generation, png, size);
            },
            Qt::QueuedConnection);
    });
    return true;
}

void GradientExporter::finished(std::uint64_t generation, const std::optional<QByteArray>& png, QSize size)
{
    if (generation != m_generation)
        return;
    m_busy = false;
    if (png)
        emit pngReady(*png, size);
    else
        emit failed();
}
