/*
 * Each start cancels the previous run by raising the generation and setting that run's shared
 * flag, then queues the job on the work pool with a new flag. The result returns through a queued
 * call and is delivered only if the task exists, the generation matches and a delivery is still
 * pending.
 */
#include "toolkit/LatestTask.h"

#include "common/WorkPool.h"

#include <QCoreApplication>
#include <QPointer>

LatestTask::LatestTask(QObject* parent) : QObject(parent) {}

LatestTask::~LatestTask() { cancel(); }

void LatestTask::cancel()
{
    ++m_generation;
    if (m_cancelled)
        m_cancelled->store(true);
    m_cancelled.reset();
    m_deliver = nullptr;
}

void LatestTask::start(Delivery deliver, Job job)
{
    cancel();
    auto flag = std::make_shared<std::atomic<bool>>(false);
    m_cancelled = flag;
    m_deliver = std::move(deliver);
    const std::uint64_t generation = m_generation;
    common::workPool().start([self = QPointer<LatestTask>(this), generation, flag, job = std::move(job)] {
        const CancelCheck cancelled = [flag] { return flag->load(); };
        std::shared_ptr<void> result = job(cancelled);
        // A cancelled run posts nothing.
        if (flag->load())
            return;
        // Through the application object, which outlives every screen; the task is checked there, on
        // the UI thread, since it may be gone by then.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, generation, result = std::move(result)] {
                if (self)
                    self->finished(generation, result);
            },
            Qt::QueuedConnection);
    });
}

void LatestTask::finished(std::uint64_t generation, const std::shared_ptr<void>& result)
{
    if (generation != m_generation || !m_deliver)
        return;
    // Taken before calling, so isBusy() is false inside the delivery and a run started from it is
    // kept.
    Delivery deliver = std::exchange(m_deliver, nullptr);
    m_cancelled.reset();
    deliver(result.get());
}
