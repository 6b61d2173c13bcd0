/*
 * Each request raises a generation counter, sets the stop flag of the previous work and drops its
 * delivery callback. A worker posts its result, tagged with the generation it started under, to
 * the shared mailbox, which queues it onto this object's thread; receive hands it on only when
 * that generation is still current and a delivery is waiting.
 */
#include "tools/developer-encoders/engine/LatestOnlyWork.h"

LatestOnlyWork::LatestOnlyWork(QThreadPool* pool, QObject* parent)
    : QObject(parent), m_pool(pool), m_mailbox(std::make_shared<Mailbox>())
{
    m_mailbox->receiver = this;
    m_pause.setSingleShot(true);
    connect(&m_pause, &QTimer::timeout, this, [this] {
        // Taken out and cleared before the call, so a callback that makes a new request keeps the
        // pause it sets.
        auto afterPause = std::move(m_afterPause);
        m_afterPause = nullptr;
        if (afterPause)
            afterPause();
    });
}

LatestOnlyWork::~LatestOnlyWork()
{
    supersede();
    // Under the lock, a worker that is posting either finishes queuing first, and Qt drops that
    // call along with this object, or finds no receiver.
    std::lock_guard lock(m_mailbox->mutex);
    m_mailbox->receiver = nullptr;
}

void LatestOnlyWork::supersede()
{
    ++m_generation;
    m_pause.stop();
    m_afterPause = nullptr;
    if (m_stop)
        m_stop->store(true, std::memory_order_relaxed);
    m_stop.reset();
    m_deliver = nullptr;
}

void LatestOnlyWork::requestAfterPause(int pauseMs, std::function<void()> afterPause)
{
    supersede();
    m_afterPause = std::move(afterPause);
    m_pause.start(pauseMs);
}

void LatestOnlyWork::startErased(ErasedWork work, ErasedDelivery deliver)
{
    supersede();
    // Example: this work captures generation 7; any later request raises the counter to 8, so
    // receive ignores this result.
    const std::uint64_t generation = m_generation;
    auto stop = std::make_shared<std::atomic<bool>>(false);
    m_stop = stop;
    m_deliver = std::move(deliver);
    m_pool->start([mailbox = m_mailbox, generation, stop, work = std::move(work)]() mutable {
        // The result is posted even after a stop and is filtered when it arrives.
        mailbox->post(generation, work(*stop));
    });
}

void LatestOnlyWork::Mailbox::post(std::uint64_t generation, std::shared_ptr<void> result)
{
    std::lock_guard lock(mutex);
    if (!receiver)
        return;
    // Queued with the receiver as context: Qt runs it on the receiver's thread, and drops it if the
    // receiver is destroyed before it runs.
    LatestOnlyWork* target = receiver;
    QMetaObject::invokeMethod(
        target, [target, generation, result = std::move(result)] { target->receive(generation, result); },
        Qt::QueuedConnection);
}

void LatestOnlyWork::receive(std::uint64_t generation, const std::shared_ptr<void>& result)
{
    // A stale generation, or a supersede that cleared m_deliver, discards the result.
    if (generation != m_generation || !m_deliver)
        return;
    // Cleared before the call, so deliver can start new work.
    auto deliver = std::move(m_deliver);
    m_deliver = nullptr;
    m_stop.reset();
    deliver(result);
}
