#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// Date arithmetic in the user's calendar and zone (ICU's calendar for the locale).
enum class DateUnit { days, weeks, months, years };
QString dateUnitText(DateUnit unit);
std::optional<DateUnit> dateUnitFromText(const QString& text);

// `start` moved by the typed amount. Nothing for an amount that is not a whole number of at least 0,
// for weeks whose days overflow, and for a date the calendar cannot reach.
std::optional<QDateTime> movedDate(const QDateTime& start, bool subtract, const QString& amount, DateUnit unit,
                                   const QByteArray& zoneId);
// The moved date in the locale's full date style, or "-" for none.
QString movedDateText(const std::optional<QDateTime>& moved, const QByteArray& zoneId);

// Whole days between two moments, never negative.
qint64 wholeDaysBetween(const QDateTime& start, const QDateTime& end, const QByteArray& zoneId);
// "1 year, 2 months, 3 days" from the earlier to the later moment, or "Same day".
QString breakdownText(const QDateTime& start, const QDateTime& end, const QByteArray& zoneId);
// Below 1: three decimals; else up to four, trailing zeros (and a bare point) removed.
QString decimalText(double value);
// The five lines the Difference copy button puts on the clipboard.
QString differenceCopyText(const QDateTime& start, const QDateTime& end, const QByteArray& zoneId);

// `moment` moved to another day, keeping its time of day in the zone (what a date-only picker edits).
QDateTime withDate(const QDateTime& moment, const QDate& date, const QByteArray& zoneId);
// The calendar day of `moment` in the zone.
QDate dayOf(const QDateTime& moment, const QByteArray& zoneId);
// One calendar month after `now`, or `now` when the calendar has none.
QDateTime oneMonthAfter(const QDateTime& now, const QByteArray& zoneId);
