#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

// The first-run flow's sense of time: seconds since the clock was made, and delayed calls bound to a
// context object so that a call whose widget is gone never runs. Every entrance, film step and
// animated value of the flow reads this clock, so tests step it by hand.
class FlowClock {
public:
    virtual ~FlowClock() = default;
    virtual double now() const = 0;
    // Runs `call` once, `seconds` from now, unless `context` has been destroyed by then.
    virtual void after(double seconds, QObject* context, std::function<void()> call) = 0;
    // The clock of the running program (monotonic).
    static FlowClock& system();
};

class SystemFlowClock final : public FlowClock {
public:
    SystemFlowClock();
    double now() const override;
    void after(double seconds, QObject* context, std::function<void()> call) override;

private:
    QElapsedTimer m_timer;
};

// Stands still until advanced; delayed calls run in deadline order (then in order of posting) as the
// time passes them.
class ManualFlowClock final : public FlowClock {
public:
    double now() const override { return m_now; }
    void after(double seconds, QObject* context, std::function<void()> call) override;
    void advance(double seconds);
    // Calls still waiting whose context is alive.
    int pendingCalls() const;

private:
    struct Pending {
        double due;
        quint64 order;
        QPointer<QObject> context;
        std::function<void()> call;
    };
    double m_now = 0;
    quint64 m_order = 0;
    std::vector<Pending> m_pending;
};
