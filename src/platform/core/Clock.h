#pragma once

#include <QByteArray>
#include <QDateTime>

// The time of day and the user's time zone. Screens and engines that depend on "now" take a Clock,
// so tests pin both the moment and the zone.
class Clock {
public:
    virtual ~Clock() = default;

    // The present instant (the time spec is UTC; convert for display).
    virtual QDateTime now() const = 0;
    // The IANA id of the zone the user lives in, e.g. "Europe/Berlin".
    virtual QByteArray timeZoneId() const = 0;

    static Clock& system();
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override;
    QByteArray timeZoneId() const override;
};

// A clock that stands still until told otherwise.
class FixedClock final : public Clock {
public:
    FixedClock(QDateTime now, QByteArray zoneId) : m_now(now.toUTC()), m_zone(std::move(zoneId)) {}
    QDateTime now() const override { return m_now; }
    QByteArray timeZoneId() const override { return m_zone; }
    void setNow(const QDateTime& now) { m_now = now.toUTC(); }
    void advance(qint64 ms) { m_now = m_now.addMSecs(ms); }
    void setTimeZoneId(QByteArray zone) { m_zone = std::move(zone); }

private:
    QDateTime m_now;
    QByteArray m_zone;
};
