#include "toolkit/DeferredComputation.h"

#include "common/WorkPool.h"

#include <QCoreApplication>
#include <QPointer>

DeferredComputation::DeferredComputation(QObject* parent) : QObject(parent)
{
    m_pause.setSingleShot(true);
    m_pause.setInterval(pauseMs);
    connect(&m_pause, &QTimer::timeout, this, [this] {
        // One worker at a time: if one is running, its end starts the newest request.
        if (!m_running)
            startWorker();
    });
}

void DeferredComputation::supersede()
{
    ++m_generation;
    m_pause.stop();
    m_pending = nullptr;
}

void DeferredComputation::schedule(Job job, bool atOnce)
{
    ++m_generation;
    m_pending = std::move(job);
    setStale(true);
    if (!atOnce) {
        m_pause.start();
        return;
    }
    m_pause.stop();
    if (!m_running)
        startWorker();
}

void DeferredComputation::holdWhileStale(std::initializer_list<QWidget*> widgets)
{
    for (QWidget* widget : widgets) {
        m_held.append(widget);
        widget->setEnabled(!m_stale);
    }
}

void DeferredComputation::setStale(bool stale)
{
    if (m_stale == stale)
        return;
    m_stale = stale;
    for (const QPointer<QWidget>& widget : std::as_const(m_held))
        if (widget)
            widget->setEnabled(!stale);
}

void DeferredComputation::startWorker()
{
    if (!m_pending)
        return;
    m_running = true;
    // The answer goes through the application object, which outlives every screen, and is checked
    // against this object there, on the UI thread: the owner may be gone by the time it arrives.
    common::workPool().start(
        [self = QPointer<DeferredComputation>(this), generation = m_generation, job = std::exchange(m_pending, nullptr)] {
            Delivery delivery = job();
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, generation, delivery = std::move(delivery)] {
                    if (self)
                        self->finished(generation, delivery);
                },
                Qt::QueuedConnection);
            // What the work built on the way to its result (a parsed document, say) is freed by now.
            common::returnFreedMemory();
        });
}

void DeferredComputation::finished(std::uint64_t generation, const Delivery& delivery)
{
    m_running = false;
    if (generation == m_generation) {
        delivery();
        setStale(false);
    }
    else if (!m_pause.isActive())
        startWorker();  // requests came in meanwhile: work on the newest one only
}
