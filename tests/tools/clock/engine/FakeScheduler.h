#pragma once

#include "platform/core/Clock.h"
#include "tools/clock/engine/Scheduler.h"

#include <QDateTime>
#include <QList>

#include <algorithm>
#include <functional>

// A scheduler that runs its jobs only when the test moves its clock on.
class FakeScheduler final : public Scheduler {
public:
    explicit FakeScheduler(FixedClock& clock) : m_clock(&clock) {}

    void schedule(qint64 delayMs, std::function<void()> job) override
    {
        m_jobs.append({m_clock->now().addMSecs(delayMs), m_order++, std::move(job)});
    }

    // Moves the clock on by `ms`, running each job due on the way at its own moment.
    void advance(qint64 ms)
    {
        const QDateTime end = m_clock->now().addMSecs(ms);
        for (;;) {
            auto next = std::min_element(m_jobs.begin(), m_jobs.end(), [](const Job& a, const Job& b) {
                return a.due != b.due ? a.due < b.due : a.order < b.order;
            });
            if (next == m_jobs.end() || next->due > end)
                break;
            Job job = std::move(*next);
            m_jobs.erase(next);
            if (job.due > m_clock->now())
                m_clock->setNow(job.due);
            job.run();
        }
        m_clock->setNow(end);
    }

    qsizetype pending() const { return m_jobs.size(); }

private:
    struct Job {
        QDateTime due;
        int order;
        std::function<void()> run;
    };
    FixedClock* m_clock;
    QList<Job> m_jobs;
    int m_order = 0;
};

// The moment every clock test starts from.
inline QDateTime start() { return QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC); }
