#pragma once

#include <QMetaObject>
#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

// Background work for a screen where only the newest request counts. Every request supersedes the
// ones before it: work still waiting is dropped, running work is told to stop through its flag, and
// a result that arrives late is thrown away. Results reach the caller on this object's thread, and
// only while it exists: a worker never holds a pointer to it, only a shared mailbox that this
// object closes when it goes.
class LatestOnlyWork : public QObject {
public:
    // Work runs on `pool`, which must outlive this object (the global pool, or one the owner keeps).
    explicit LatestOnlyWork(QThreadPool* pool, QObject* parent = nullptr);
    ~LatestOnlyWork() override;

    // Drops whatever is waiting or running; nothing of it will be delivered.
    void supersede();

    // Supersedes, then calls `afterPause` on this thread once `pauseMs` have passed without another
    // request. A burst of requests therefore costs one call, for the last of them.
    void requestAfterPause(int pauseMs, std::function<void()> afterPause);

    // Supersedes, then runs `work(stop)` on the pool. Unless something supersedes it first, its
    // result is handed to `deliver` on this thread. `work` must capture everything by value and
    // should give up early once `stop` turns true.
    template <typename Work, typename Deliver>
    void start(Work work, Deliver deliver)
    {
        using Result = std::decay_t<std::invoke_result_t<Work&, const std::atomic<bool>&>>;
        startErased(
            [work = std::move(work)](const std::atomic<bool>& stop) mutable -> std::shared_ptr<void> {
                return std::make_shared<Result>(work(stop));
            },
            [deliver = std::move(deliver)](const std::shared_ptr<void>& result) mutable {
                deliver(std::move(*std::static_pointer_cast<Result>(result)));
            });
    }

    // Whether a request is waiting for its pause or its work is still running.
    bool isBusy() const { return m_pause.isActive() || m_deliver != nullptr; }

private:
    using ErasedWork = std::function<std::shared_ptr<void>(const std::atomic<bool>&)>;
    using ErasedDelivery = std::function<void(const std::shared_ptr<void>&)>;

    // The one way back from a worker, which carries only the result: what receives it stays on
    // this side. Closed before this object is destroyed.
    struct Mailbox {
        std::mutex mutex;
        LatestOnlyWork* receiver = nullptr;
        void post(std::uint64_t generation, std::shared_ptr<void> result);
    };

    void startErased(ErasedWork work, ErasedDelivery deliver);
    void receive(std::uint64_t generation, const std::shared_ptr<void>& result);

    QThreadPool* m_pool;
    std::shared_ptr<Mailbox> m_mailbox;
    std::shared_ptr<std::atomic<bool>> m_stop;  // of the work started last
    ErasedDelivery m_deliver;                   // of the work started last
    std::uint64_t m_generation = 0;
    QTimer m_pause;
    std::function<void()> m_afterPause;
};
