#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>

// Five-field cron expressions (minute, hour, day of month, month, day of week): splitting, matching
// a field against a value, and the English sentence that explains a schedule.
//
// A field matches by the first of these forms that applies: "*" (every value); "*/n" (every value
// divisible by n, counting from 0; n below 1 matches nothing); a list "a,b,c" of single numbers
// (pieces that are not numbers, ranges among them, are dropped); a range "a-b" (both ends included);
// a single number. Numbers are an optional sign and ASCII digits within 64 bits ("05" and "+5" are 5).
// Anything else (names, "L", "W", "#", steps after a range) matches nothing.
namespace cron {

// The fields of an expression: it is trimmed of spaces and tabs (any Unicode space separator) and
// split at runs of them; a line break is no separator. Empty when fewer than five fields; the first
// five when there are more.
QStringList fields(QStringView expression);

// Whether the orange "Enter exactly 5 fields" warning shows: something other than spaces is typed,
// yet there are fewer than five fields.
bool showsFieldWarning(QStringView expression);

// Whether a field matches a value, by the forms above.
bool fieldMatches(QStringView field, std::int64_t value);

// The day fields add to the plain matcher: "?" stands for every day in both, and in the day of week
// 7 is Sunday as well as 0. `weekday` is 0 (Sunday) to 6.
bool dayOfMonthMatches(QStringView field, int day);
bool weekdayMatches(QStringView field, int weekday);
// A day field that starts with "*" or "?" leaves the day unrestricted.
bool isUnrestrictedDayField(QStringView field);
// When both day fields restrict the day, a day matches when either of them matches, as cron does;
// otherwise both must match.
bool dayMatches(QStringView dayOfMonthField, QStringView weekdayField, int day, int weekday);

// Whether a local time matches all five fields (minute 0–59, hour 0–23, day 1–31, month 1–12,
// weekday 0–6 with 0 for Sunday). `fields` must have five entries.
bool timeMatches(const QStringList& fields, int minute, int hour, int day, int month, int weekday);

// "noon (12:00)", "midnight (00:00)", "9:00 AM", "1:00 PM"; any number, without a range test.
QString hourLabel(std::int64_t hour);

QString minutePhrase(QStringView field);
QString hourPhrase(QStringView field);
QString dayPhrase(QStringView field);
QString monthPhrase(QStringView field);
QString weekdayPhrase(QStringView field);

// "Runs <minute>, <hour>, <day>, <month>, <weekday>." or empty when the expression has no five fields.
QString explanation(QStringView expression);

// Index 0 is empty, then "January" … "December".
extern const std::array<QStringView, 13> monthNames;
// "Sunday" … "Saturday".
extern const std::array<QStringView, 7> weekdayNames;

struct Preset {
    QStringView label;
    QStringView expression;
};
// The preset chips, in order: "Every min", "Hourly", "Daily", "Weekly", "Monthly", "Every 6h", "Weekdays".
extern const std::array<Preset, 7> presets;
// The expression a newly opened explainer starts with.
inline constexpr QStringView initialExpression = u"0 */6 * * *";

}  // namespace cron
