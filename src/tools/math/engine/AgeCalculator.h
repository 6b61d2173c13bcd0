#pragma once

#include "tools/math/engine/CalendarMath.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

// The Age Calculator's computations. Each takes the birth date, the present moment and the user's
// time zone, so the screen passes its clock's readings and tests pin them.
namespace age {

// The start of 1 January 1990 in the zone (the present moment if the calendar forms no date).
QDateTime defaultBirthDate(const QDateTime& now, QByteArrayView zoneId);
// Whole years, months and days lived.
calendar_math::CalendarComponents ageComponents(const QDateTime& birthDate, const QDateTime& now, QByteArrayView zoneId);
// Whole days lived; 0 when the calendar gives none or less than one.
std::int64_t totalDays(const QDateTime& birthDate, const QDateTime& now, QByteArrayView zoneId);
// The next birthday at the start of its day, today's included; 29 February falls on 1 March in a
// common year.
std::optional<QDateTime> nextBirthday(const QDateTime& birthDate, const QDateTime& now, QByteArrayView zoneId);
// Calendar days from today to the next birthday: 0 on the birthday (and without one).
std::int64_t daysUntilNextBirthday(const QDateTime& birthDate, const QDateTime& now, QByteArrayView zoneId);
// "%.2f" without trailing zeros or a bare point: 2.50 → "2.5", 14.00 → "14".
QString twoDecimalText(double value);

struct AgeStatRow {
    QString label;
    QString value;
};

// Everything the screen shows for one birth date.
struct AgeSummary {
    // The birth date lies after the present moment: only "Date of birth must be in the past" shows.
    bool birthDateInFuture = false;
    // The age row; a missing component or one below 1 shows as 0.
    std::int64_t years = 0;
    std::int64_t months = 0;
    std::int64_t days = 0;
    // "Total days", "Total weeks", "Total months", "Total hours".
    QList<AgeStatRow> totals;
    // The greeting "🎂" "Happy Birthday!" above the age row.
    bool isBirthday = false;
    // The next-birthday card, shown only when the birthday is not today: its date in the locale's long
    // style and "12 days away".
    std::optional<QString> nextBirthdayDate;
    std::optional<QString> daysAwayText;
};

AgeSummary ageSummary(const QDateTime& birthDate, const QDateTime& now, QByteArrayView zoneId, QByteArrayView localeId);

inline const QString kBirthDateInFutureMessage = QStringLiteral("Date of birth must be in the past");

}  // namespace age
