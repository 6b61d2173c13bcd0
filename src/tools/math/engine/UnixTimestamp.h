#pragma once

#include "tools/math/engine/CalendarMath.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <optional>

class Clock;

// The Unix Timestamp tool: seconds since 1970-01-01 00:00:00 UTC to dates and back.
namespace unix_time {

// The typed text as seconds: the whole text as one C-locale strtod number, unscaled ("1e9", "0x10",
// "-86400.5", "inf" and "nan" all count).
std::optional<double> parseTimestamp(QStringView text);

// The moment in whole milliseconds, or nothing when it is not finite or lies more than 100 million days
// from 1970 (about 273,790 years), beyond which no calendar text is made. The seconds are taken to the
// microsecond first, so "1.001" lands on 1001 ms and not on the 1000.9999… ms of its double.
std::optional<std::int64_t> millisecondsFromSeconds(double seconds);

// "1970-01-01T00:00:00.000Z": UTC with milliseconds, written by hand so that it exists for every
// year; a year outside 0000–9999 is written with its sign and six digits ("+055841", "-000001").
QString isoText(std::int64_t millisSinceEpoch);

// The three formatters of the date rows, made once for a locale and the user's zone: the local full
// date with the long time, the same in UTC (shared per locale for the whole process), and the relative
// phrase (likewise shared). For use on one thread.
class TimestampFormatters {
public:
    TimestampFormatters(QByteArrayView localeId, QByteArrayView zoneId);
    ~TimestampFormatters();

    QString local(std::int64_t millis) const;
    QString utc(std::int64_t millis) const;
    // "in 3 days", "2 hours ago", "in 0 seconds": the largest whole unit from `now` to the moment.
    QString relative(std::int64_t millis, const QDateTime& now) const;

private:
    struct Shared;
    QByteArray m_zoneId;
    calendar_math::DateFormatter m_local;
    std::shared_ptr<Shared> m_shared;
};

struct TimestampRow {
    QString label;
    QString value;
};

// "Local", "UTC", "ISO 8601", "Relative" for the moment `seconds` after 1970; each value is "-" for a
// moment that has no calendar text (infinite, NaN or too far away).
QList<TimestampRow> dateRows(double seconds, const QDateTime& now, const TimestampFormatters& formatters);
// "Unix (s)", "Unix (ms)", "ISO 8601" for the picked moment.
QList<TimestampRow> timestampRows(const QDateTime& picked);
// The live clock's number: the whole seconds of the moment.
QString liveClockText(const QDateTime& now);

inline const QString kInvalidTimestampMessage = QStringLiteral("Enter a valid Unix timestamp (seconds since 1970-01-01)");

}  // namespace unix_time

// The state of the Unix Timestamp screen: the typed timestamp and the picked moment (kept to the
// millisecond). The texts come from the functions above.
class UnixTimestampModel : public QObject {
    Q_OBJECT

public:
    // The picker starts at the moment the screen opens.
    explicit UnixTimestampModel(const QDateTime& openedAt, QObject* parent = nullptr);

    const QString& tsInput() const { return m_tsInput; }
    const QDateTime& pickedDate() const { return m_pickedDate; }

    void setTsInput(const QString& text);
    void setPickedDate(const QDateTime& moment);
    // "Now": the field gets the whole seconds of one reading of the clock, the picker a second reading.
    void setToNow(const Clock& clock);

    std::optional<double> parsedSeconds() const { return unix_time::parseTimestamp(m_tsInput); }
    // The message shows for text that is not a timestamp; an empty field shows nothing.
    bool showsMessage() const { return !m_tsInput.isEmpty() && !parsedSeconds(); }

signals:
    void tsInputChanged();
    void pickedDateChanged();

private:
    QString m_tsInput;
    QDateTime m_pickedDate;
};
