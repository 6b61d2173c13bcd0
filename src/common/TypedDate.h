#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

// What a person means by a date typed whole into a date field, or nothing when the text is not
// clearly a date: never a guess that turns it into another date.
namespace dates {

enum class FieldShows { date, dateAndTime };

// The form of a date field under `locale`: the locale's short date with the year in full, so that dates
// far apart never read alike, and, where the field shows a time too, its short time in hours and minutes.
QString fieldFormat(const QLocale& locale, FieldShows shows);

// Reads `typed` as a date, in these forms, the first that reads winning:
// - the field's own `displayFormat`, with one-digit days, months and hours allowed, and month names
//   short or long;
// - day, month and year as numbers joined by "/", "-" or ".", in the order of the field's own format
//   (month first where the format names the month and the locale is the C locale, as POSIX writes
//   its dates);
// - year-month-day as ISO 8601 writes it.
// Years are written in full (four digits). Where the format shows a time as well, the date may be
// followed by a time in the field's own form, as "22:30" or as "10:30 PM"; a date alone keeps the
// time of `current`. The result is `current` with the date (and time) typed.
std::optional<QDateTime> readTypedDate(const QString& typed, const QString& displayFormat, const QLocale& locale,
                                       const QDateTime& current);

}  // namespace dates
