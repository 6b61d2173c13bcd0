#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

// Works out a tool screen's result for the newest input only. A small input is worked out at once,
// inside the edit. A large one waits until typing pauses for a moment (showing a large result costs
// the UI thread too), then goes to the thread pool, one run at a time; its result reaches `apply` on
// the UI thread only if no newer request came in meanwhile and the owner still exists. So a screen
// holding megabytes never freezes, and an older result never overwrites a newer one.
class DeferredComputation : public QObject {
public:
    // Inputs at least this long (in UTF-16 code units) are worked on off the UI thread.
    static constexpr qsizetype workerThreshold = 200'000;
    static constexpr int pauseMs = 150;

    explicit DeferredComputation(QObject* parent = nullptr);

    static bool isLarge(qsizetype inputSize) { return inputSize >= workerThreshold; }

    // Asks for the result of an input of `inputSize` code units. `compute` may run on another thread,
    // so it must capture everything it needs by value; `apply` runs on the UI thread.
    template <typename Compute, typename Apply>
    void run(qsizetype inputSize, Compute compute, Apply apply)
    {
        using Result = std::decay_t<std::invoke_result_t<Compute&>>;
        const qsizetype change = inputSize - std::exchange(m_lastSize, inputSize);
        if (!isLarge(inputSize)) {
            supersede();
            apply(compute());
            setStale(false);
            return;
        }
        schedule(
            [compute = std::move(compute), apply = std::move(apply)]() -> Delivery {
                return [apply, result = Result(compute())]() mutable { apply(std::move(result)); };
            },
            m_largeChangesAtOnce && isLarge(change < 0 ? -change : change));
    }

    // Whether a request whose input is at least workerThreshold longer or shorter than the one
    // before (a paste or a clear, never typing) goes to a worker at once rather than after the
    // pause: nobody is typing, so waiting would only delay the result. Off unless asked for.
    void setStartsLargeChangesAtOnce(bool atOnce) { m_largeChangesAtOnce = atOnce; }

    // Whether a result is still waiting for a pause in typing or being worked out on a worker.
    bool isBusy() const { return m_pause.isActive() || m_running; }

    // The widgets that show or copy the result. While a newer input waits or is being worked out they
    // are disabled (drawn dimmed, announced as unavailable, nothing to copy), so neither the screen nor
    // the clipboard offers a result that belongs to older input. Hand in containers rather than
    // controls that enable or disable themselves: enabling a container gives them back their own state.
    void holdWhileStale(std::initializer_list<QWidget*> widgets);
    // Whether the result on screen belongs to older input.
    bool isStale() const { return m_stale; }

private:
    // What a worker hands back to the UI thread: the result, bound to what shows it.
    using Delivery = std::function<void()>;
    using Job = std::function<Delivery()>;

    // Makes every request still pending or running out of date.
    void supersede();
    void schedule(Job job, bool atOnce);
    void startWorker();
    void finished(std::uint64_t generation, const Delivery& delivery);
    void setStale(bool stale);

    std::uint64_t m_generation = 0;  // bumped by every request
    qsizetype m_lastSize = 0;        // of the newest request
    bool m_largeChangesAtOnce = false;
    Job m_pending;                   // the newest large request, until a worker takes it
    bool m_running = false;
    QTimer m_pause;
    bool m_stale = false;
    QList<QPointer<QWidget>> m_held;
};
