#pragma once

#include <QObject>
#include <QtGlobal>

#include <functional>

// Runs a job once after a delay. The countdowns queue their later beeps and automatic moves here, so
// tests can move time by hand instead of waiting.
class Scheduler {
public:
    virtual ~Scheduler() = default;
    virtual void schedule(qint64 delayMs, std::function<void()> job) = 0;
};

// The real one: a single-shot timer bound to a context object, so pending jobs die with it.
class ContextScheduler final : public Scheduler {
public:
    explicit ContextScheduler(QObject* context) : m_context(context) {}
    void schedule(qint64 delayMs, std::function<void()> job) override;

private:
    QObject* m_context;
};
