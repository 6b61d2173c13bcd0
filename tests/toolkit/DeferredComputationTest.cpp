/*
 * Checks DeferredComputation, which takes an input size, a compute function and an apply function:
 * below workerThreshold it computes and applies at once on the UI thread; at or above it, it waits
 * for a pause in requests, computes on the shared work pool and applies on the UI thread. The
 * cases check that only the newest request's result is applied, that a large change can start at
 * once when asked, that deleting the owner drops a pending apply, and that held widgets are
 * disabled while stale. Gate holds a worker inside its computation until the case opens it, so
 * work is in flight on demand.
 */
#include "toolkit/DeferredComputation.h"

#include "common/WorkPool.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QWidget>
#include <QThread>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// One below the threshold and one exactly at it, so the tests also pin which side the threshold
// itself falls on.
constexpr qsizetype small = DeferredComputation::workerThreshold - 1;
constexpr qsizetype large = DeferredComputation::workerThreshold;

// A computation a test holds on its worker until it lets go, to have work in flight on demand.
struct Gate {
    std::atomic<bool> entered{false};
    std::atomic<bool> open{false};

    void pass()
    {
        // Set before waiting so the test can see the worker has started; the wait ends when open
        // is set or after hangMs, so a gate never opened does not hold a pool thread for ever.
        entered = true;
        const auto giveUp = Clock::now() + std::chrono::milliseconds(testing_support::hangMs);
        while (!open && Clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

// True on the thread that owns the application object, the UI thread.
bool onUiThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

TEST(DeferredComputation, SmallInputIsWorkedOutAtOnceOnTheUiThread)
{
    DeferredComputation computation;
    std::vector<int> applied;
    bool computedOnUi = false;
    // Small input is computed and applied before run returns, so the checks right after need no
    // waiting.
    computation.run(
        small, [&] { computedOnUi = onUiThread(); return 7; }, [&](int value) { applied.push_back(value); });
    EXPECT_EQ(applied, std::vector<int>{7});
    EXPECT_TRUE(computedOnUi);
    EXPECT_FALSE(computation.isBusy());
}

TEST(DeferredComputation, LargeInputWaitsForAPauseInTypingThenRunsOnAWorker)
{
    DeferredComputation computation;
    std::vector<int> applied;
    std::atomic<int> computed{0};
    std::atomic<bool> computedOffUi{false};
    // Kept as a raw count in an atomic because the worker writes it and the test thread reads it.
    std::atomic<Clock::rep> startedAt{0};
    auto request = [&](int value) {
        computation.run(
            large,
            [&, value] {
                startedAt = Clock::now().time_since_epoch().count();
                computedOffUi = !onUiThread();
                ++computed;
                return value;
            },
            [&](int result) {
                EXPECT_TRUE(onUiThread());
                applied.push_back(result);
            });
    };

    request(1);
    // Busy from the moment a large request is made, before any work has started.
    EXPECT_TRUE(computation.isBusy());
    // Typing goes on before the pause is over: the wait starts again from the newest edit.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    request(2);
    // Taken after the second request, so the wait measured below counts from the newest edit.
    const Clock::time_point lastEdit = Clock::now();
    EXPECT_TRUE(applied.empty());
    ASSERT_TRUE(testing_support::waitUntil([&] { return !computation.isBusy(); }));
    // Drained a little longer so a late apply from the first request would show.
    testing_support::drainEvents(20);

    // Only the second request is computed and applied: the first was replaced before its pause
    // ended.
    EXPECT_EQ(applied, std::vector<int>{2});
    EXPECT_EQ(computed, 1);
    EXPECT_TRUE(computedOffUi);
    // Coarse timers may fire a little early; far earlier would mean the first edit's wait went on.
    const auto waited = Clock::time_point(Clock::duration(startedAt.load())) - lastEdit;
    // Example: a pauseMs of 300 would need a start at least 270 ms after the last edit; a start
    // near 200 ms would mean the first request's wait, begun 100 ms earlier, had run on.
    EXPECT_GE(waited, std::chrono::milliseconds(DeferredComputation::pauseMs * 9 / 10));
}

TEST(DeferredComputation, APasteOrAClearOfALargeTextStartsAtOnceWhenAskedFor)
{
    DeferredComputation computation;
    computation.setStartsLargeChangesAtOnce(true);
    std::atomic<int> computed{0};
    const auto request = [&](qsizetype size) { computation.run(size, [&] { return ++computed; }, [](int) {}); };
    // Without the event loop turning, the pause can never end: only a worker started by the
    // request itself gets anywhere.
    const auto computedWithoutEvents = [&](int count) {
        const auto giveUp = Clock::now() + std::chrono::milliseconds(testing_support::hangMs);
        while (computed < count && Clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return computed >= count;
    };

    request(2 * large);  // pasted into an empty editor
    EXPECT_TRUE(computedWithoutEvents(1));
    ASSERT_TRUE(testing_support::waitUntil([&] { return !computation.isBusy(); }));

    // Only one larger than the last request, which counts as typing and so waits for the pause.
    request(2 * large + 1);  // typed
    // A plain sleep with no events processed, so the pause timer cannot fire and computed stays 1.
    std::this_thread::sleep_for(std::chrono::milliseconds(DeferredComputation::pauseMs));
    EXPECT_EQ(computed, 1);
    ASSERT_TRUE(testing_support::waitUntil([&] { return !computation.isBusy(); }));
    EXPECT_EQ(computed, 2);
}

TEST(DeferredComputation, AnOlderResultNeverOverwritesANewerOne)
{
    DeferredComputation computation;
    std::vector<QString> applied;
    auto apply = [&](QString result) { applied.push_back(result); };
    auto first = std::make_shared<Gate>();
    std::atomic<int> secondRuns{0};

    computation.run(large, [first] { first->pass(); return QStringLiteral("first"); }, apply);
    // Waits until the first computation is inside the gate, so the second request surely meets
    // work in flight.
    ASSERT_TRUE(testing_support::waitUntil([&] { return first->entered.load(); }));

    // A newer large request waits for the running worker, however long the pause has been.
    computation.run(large, [&] { ++secondRuns; return QStringLiteral("second"); }, apply);
    // Three pauses of event processing: long enough for the second request's pause to end, yet it
    // must not start while the first runs.
    testing_support::drainEvents(3 * DeferredComputation::pauseMs);
    EXPECT_EQ(secondRuns, 0);
    EXPECT_TRUE(computation.isBusy());

    first->open = true;
    ASSERT_TRUE(testing_support::waitUntil([&] { return !computation.isBusy(); }));
    testing_support::drainEvents(20);
    // The first request's result is dropped; only the newer one is applied.
    EXPECT_EQ(applied, std::vector<QString>{QStringLiteral("second")});
    EXPECT_EQ(secondRuns, 1);

    // A small request made while a large one is in flight stands too.
    applied.clear();
    auto third = std::make_shared<Gate>();
    computation.run(large, [third] { third->pass(); return QStringLiteral("third"); }, apply);
    ASSERT_TRUE(testing_support::waitUntil([&] { return third->entered.load(); }));
    computation.run(small, [] { return QStringLiteral("small"); }, apply);
    // The small request applies at once even with a large one in flight, and the large one's later
    // result is dropped.
    EXPECT_EQ(applied, std::vector<QString>{QStringLiteral("small")});
    third->open = true;
    ASSERT_TRUE(testing_support::waitUntil([&] { return !computation.isBusy(); }));
    testing_support::drainEvents(20);
    EXPECT_EQ(applied, std::vector<QString>{QStringLiteral("small")});
}

TEST(DeferredComputation, DestroyingTheOwnerWhileWorkIsInFlightIsSafe)
{
    struct Owner : QObject {
        std::vector<int> applied;
        // A child of the owner, so deleting the owner deletes the computation too.
        DeferredComputation* computation = new DeferredComputation(this);
    };
    auto* owner = new Owner;
    auto gate = std::make_shared<Gate>();
    auto appliedAfterwards = std::make_shared<std::atomic<int>>(0);
    owner->computation->run(
        large, [gate] { gate->pass(); return 1; },
        [owner, appliedAfterwards](int value) {
            ++*appliedAfterwards;
            owner->applied.push_back(value);  // would write into freed memory
        });
    ASSERT_TRUE(testing_support::waitUntil([&] { return gate->entered.load(); }));

    // Deleted while the worker is inside the gate, which opens only afterwards, so the result
    // arrives with no owner left.
    delete owner;
    gate->open = true;
    // The pool is waited for and then queued calls run, so an apply that had been queued would
    // have run by now.
    common::workPool().waitForDone();
    testing_support::drainEvents(20);
    EXPECT_EQ(*appliedAfterwards, 0);
}

}  // namespace

TEST(DeferredComputation, ResultWidgetsAreHeldWhileTheyShowAnOlderInput)
{
    DeferredComputation computation;
    QWidget result;
    auto* copy = new QPushButton(&result);
    auto* nothingToCopy = new QPushButton(&result);
    // Turned off on its own before the hold; Qt keeps a child disabled by itself off when its
    // parent is enabled again.
    nothingToCopy->setEnabled(false);
    // Holding the container disables its buttons too, since Qt treats the children of a disabled
    // widget as disabled.
    computation.holdWhileStale({&result});
    EXPECT_TRUE(result.isEnabled());

    auto gate = std::make_shared<Gate>();
    int shown = 0;
    computation.run(large, [gate] { gate->pass(); return 1; }, [&](int value) { shown = value; });
    // Stale from the large request on, before its worker finishes.
    EXPECT_TRUE(computation.isStale());
    EXPECT_FALSE(copy->isEnabled());
    gate->open = true;
    ASSERT_TRUE(testing_support::waitUntil([&] { return shown == 1; }));
    EXPECT_FALSE(computation.isStale());
    EXPECT_TRUE(copy->isEnabled());
    // A control that had turned itself off stays off.
    EXPECT_FALSE(nothingToCopy->isEnabled());

    // A small input that overtakes a large one frees the widgets at once.
    auto second = std::make_shared<Gate>();
    computation.run(large, [second] { second->pass(); return 2; }, [&](int value) { shown = value; });
    EXPECT_FALSE(result.isEnabled());
    // Applied at once, and the container is enabled again although the large request is still
    // running.
    computation.run(small, [] { return 3; }, [&](int value) { shown = value; });
    EXPECT_EQ(shown, 3);
    EXPECT_TRUE(result.isEnabled());
    second->open = true;
    ASSERT_TRUE(testing_support::waitUntil([&] { return !computation.isBusy(); }));
    testing_support::drainEvents(20);
    EXPECT_EQ(shown, 3);
    EXPECT_TRUE(result.isEnabled());
}
