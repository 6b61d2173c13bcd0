#pragma once

#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// Long work of a screen (decoding a photo, a filter, an encode) on the thread pool, newest request
// wins. Each run gets a cancel check that turns true once a newer run starts, cancel() is called or
// the task is destroyed; the work should ask it now and then and give up. The result reaches `apply`
// on the UI thread only if the run is still the newest and the task still exists, so a screen that
// went away or moved on is never touched. The worker holds only the work itself (which must capture
// what it needs by value) and a guarded pointer: `apply` stays here, on the UI side.
class LatestTask : public QObject {
public:
    using CancelCheck = std::function<bool()>;

    explicit LatestTask(QObject* parent = nullptr);
    ~LatestTask() override;

    // `work(cancelled)` runs on a pool thread; `apply(result)` on the UI thread.
    template <typename Work, typename Apply>
    void run(Work work, Apply apply)
    {
        using Result = std::decay_t<std::invoke_result_t<Work&, const CancelCheck&>>;
        Delivery deliver = [apply = std::move(apply)](void* result) mutable {
            apply(std::move(*static_cast<Result*>(result)));
        };
        start(std::move(deliver), [work = std::move(work)](const CancelCheck& cancelled) mutable -> std::shared_ptr<void> {
            return std::make_shared<Result>(work(cancelled));
        });
    }

    // The running work is asked to stop and its result will be dropped.
    void cancel();
    // Whether a run was started whose result has not arrived yet.
    bool isBusy() const { return static_cast<bool>(m_deliver); }

private:
    using Delivery = std::function<void(void*)>;
    using Job = std::function<std::shared_ptr<void>(const CancelCheck&)>;

    void start(Delivery deliver, Job job);
    void finished(std::uint64_t generation, const std::shared_ptr<void>& result);

    std::uint64_t m_generation = 0;
    std::shared_ptr<std::atomic<bool>> m_cancelled;
    Delivery m_deliver;
};
