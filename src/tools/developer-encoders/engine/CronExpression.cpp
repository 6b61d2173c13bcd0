/*
 * Reads five-field cron expressions in two ways: as a matcher that tests a field against a number,
 * and as an English sentence built one phrase per field. fields trims and splits the text.
 * fieldMatches and the day helpers decide matches. read sorts a field into one of five shapes,
 * testing them in the same order as fieldMatches, and each phrase builder turns a shape into
 * words. The month and weekday tables and the presets are shared constants; the phrase builders
 * use the name tables for their wording.
 */
#include "tools/developer-encoders/engine/CronExpression.h"

#include "common/Numbers.h"
#include "common/Unicode.h"

#include <optional>
#include <vector>

namespace cron {

// Index 0 is empty so that a month number indexes its name directly: 1 is January.
const std::array<QStringView, 13> monthNames = {
    u"",     u"January", u"February", u"March",     u"April",   u"May",      u"June",
    u"July", u"August",  u"September", u"October", u"November", u"December",
};

const std::array<QStringView, 7> weekdayNames = {
    u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday",
};

const std::array<Preset, 7> presets = {{
    {u"Every min", u"* * * * *"},
    {u"Hourly", u"0 * * * *"},
    {u"Daily", u"0 0 * * *"},
    {u"Weekly", u"0 0 * * 0"},
    {u"Monthly", u"0 0 1 * *"},
    {u"Every 6h", u"0 */6 * * *"},
    {u"Weekdays", u"0 9 * * 1-5"},
}};

namespace {

std::optional<std::int64_t> number(QStringView text) { return numbers::readWholeNumber(text); }

// Qt 6.4 has no QString + QStringView: the phrases are put together from their pieces here.
QString concat(std::initializer_list<QStringView> parts)
{
    QString out;
    for (const QStringView part : parts)
        out += part;
    return out;
}

QString decimal(std::int64_t n) { return numbers::format("%lld", static_cast<long long>(n)); }

// The pieces between `separator`s that read as numbers, in typed order.
std::vector<std::int64_t> numbersBetween(QStringView field, char16_t separator)
{
    std::vector<std::int64_t> kept;
    // Pieces that are not numbers are dropped, including empty pieces from doubled separators, so
    // "1,,x,5" keeps 1 and 5.
    for (const QStringView piece : field.split(separator)) {
        if (const auto n = number(piece))
            kept.push_back(*n);
    }
    return kept;
}

// What a day of week number names: its non-negative remainder by 7, so 7 is Sunday and -1 Saturday.
// (A plain % would give -1 for -1 and index before the table.)
QStringView weekdayName(std::int64_t n)
{
    const std::int64_t r = n % 7;
    return weekdayNames[std::size_t(r < 0 ? r + 7 : r)];
}

// A month name in a list: 0 to 12 by the table (0 is the empty name), anything else the empty name.
QStringView listedMonthName(std::int64_t n) { return n >= 0 && n <= 12 ? monthNames[std::size_t(n)] : QStringView(); }

// A month name in a range: numbers above 12 are lowered to 12.
QStringView rangeMonthName(std::int64_t n) { return n < 0 ? QStringView() : monthNames[std::size_t(n > 12 ? 12 : n)]; }

template <typename Name>
QString joined(const std::vector<std::int64_t>& values, Name name)
{
    QString out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += u", ";
        out += name(values[i]);
    }
    return out;
}

// The shape of a field as the phrase builders see it.
enum class Shape { wildcard, step, list, range, single };

struct Reading {
    Shape shape;
    QStringView step;                  // after "*/", as typed
    std::vector<std::int64_t> values;  // list: the numbers; range: the two ends
    std::optional<std::int64_t> single;
};

Reading read(QStringView field, bool questionMarkIsWildcard)
{
    // The day phrases pass true so that "?" reads as every value. In the minute, hour and month
    // phrases, "?" is a single with no number.
    if (field == u"*" || (questionMarkIsWildcard && field == u"?"))
        return {Shape::wildcard, {}, {}, {}};
    if (field.startsWith(u"*/"))
        return {Shape::step, field.sliced(2), {}, {}};
    if (field.contains(u','))
        return {Shape::list, {}, numbersBetween(field, u','), {}};
    if (field.contains(u'-')) {
        std::vector<std::int64_t> ends = numbersBetween(field, u'-');
        if (ends.size() == 2)
            return {Shape::range, {}, std::move(ends), {}};
    }
    return {Shape::single, {}, {}, number(field)};
}

QString stepPhrase(QStringView step, QStringView unit)
{
    return concat({u"every ", step, u" ", unit, (step == u"1" ? u"" : u"s")});
}

}  // namespace

QStringList fields(QStringView expression)
{
    const QStringView trimmed = unicode::trimHorizontalWhiteSpace(expression);
    QStringList pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= trimmed.size() && pieces.size() < 5; ++i) {
        // Every space separator lies in the Basic Multilingual Plane, so code units are enough here.
        if (i < trimmed.size() && !unicode::isHorizontalWhiteSpace(trimmed[i].unicode()))
            continue;
        if (i > start)
            pieces.append(trimmed.sliced(start, i - start).toString());
        start = i + 1;
    }
    if (pieces.size() < 5)
        return {};
    return pieces;
}

bool showsFieldWarning(QStringView expression)
{
    // Blank input shows no warning, even though fields returns nothing for it.
    return !unicode::trimHorizontalWhiteSpace(expression).isEmpty() && fields(expression).size() != 5;
}

bool fieldMatches(QStringView field, std::int64_t value)
{
    if (field == u"*")
        return true;
    if (field.startsWith(u"*/")) {
        if (const auto step = number(field.sliced(2)))
            return *step >= 1 && value % *step == 0;
    }
    if (field.contains(u',')) {
        // Only exact list members match, so "1-5,7" matches 7 alone.
        for (const std::int64_t n : numbersBetween(field, u','))
            if (n == value)
                return true;
        return false;
    }
    if (field.contains(u'-')) {
        const std::vector<std::int64_t> ends = numbersBetween(field, u'-');
        if (ends.size() == 2)
            return ends[0] <= value && value <= ends[1];
    }
    const auto n = number(field);
    return n && *n == value;
}

bool dayOfMonthMatches(QStringView field, int day) { return field == u"?" || fieldMatches(field, day); }

bool weekdayMatches(QStringView field, int weekday)
{
    // Weekday 0 also tries the number 7, so "7", "5-7" and "0,7" all match Sunday.
    return field == u"?" || fieldMatches(field, weekday) || (weekday == 0 && fieldMatches(field, 7));
}

bool isUnrestrictedDayField(QStringView field) { return field.startsWith(u'*') || field.startsWith(u'?'); }

bool dayMatches(QStringView dayOfMonthField, QStringView weekdayField, int day, int weekday)
{
    const bool byDay = dayOfMonthMatches(dayOfMonthField, day);
    const bool byWeekday = weekdayMatches(weekdayField, weekday);
    if (!isUnrestrictedDayField(dayOfMonthField) && !isUnrestrictedDayField(weekdayField))
        return byDay || byWeekday;
    return byDay && byWeekday;
}

bool timeMatches(const QStringList& fields, int minute, int hour, int day, int month, int weekday)
{
    // The fields go in the order minute, hour, day of month, month, weekday, and the two day
    // fields go to dayMatches together.
    return fieldMatches(fields[0], minute) && fieldMatches(fields[1], hour) && fieldMatches(fields[3], month) &&
           dayMatches(fields[2], fields[4], day, weekday);
}

QString hourLabel(std::int64_t hour)
{
    if (hour == 12)
        return QStringLiteral("noon (12:00)");
    if (hour == 0)
        return QStringLiteral("midnight (00:00)");
    // Hours from 13 up lose 12 and take PM: 15 gives "3:00 PM" and 9 gives "9:00 AM".
    return numbers::format("%lld:00 %s", static_cast<long long>(hour < 13 ? hour : hour - 12), hour < 12 ? "AM" : "PM");
}

QString minutePhrase(QStringView field)
{
    const Reading r = read(field, false);
    switch (r.shape) {
    case Shape::wildcard: return QStringLiteral("every minute");
    case Shape::step: return stepPhrase(r.step, u"minute");
    case Shape::list:
        if (r.values.empty())
            return concat({u"at minute ", field});
        return concat({u"at minutes ", joined(r.values, decimal)});
    case Shape::range: return concat({u"from minute ", decimal(r.values[0]), u" through ", decimal(r.values[1])});
    case Shape::single:
        // An absent optional never equals 0, so a field like "x" reaches "at minute x" instead of
        // the start-of-hour phrase.
        if (r.single == 0)
            return QStringLiteral("at the start of the hour");
        return concat({u"at minute ", (r.single ? decimal(*r.single) : field.toString())});
    }
    return {};
}

QString hourPhrase(QStringView field)
{
    const Reading r = read(field, false);
    switch (r.shape) {
    case Shape::wildcard: return QStringLiteral("every hour");
    case Shape::step: return stepPhrase(r.step, u"hour");
    case Shape::list:
        if (r.values.empty())
            return concat({u"at hour ", field});
        // Example: "9,17" gives "at 9:00 AM, 5:00 PM".
        return concat({u"at ", joined(r.values, hourLabel)});
    case Shape::range: return concat({u"from ", hourLabel(r.values[0]), u" through ", hourLabel(r.values[1])});
    case Shape::single:
        return r.single ? concat({u"at ", hourLabel(*r.single)}) : concat({u"at hour ", field});
    }
    return {};
}

QString dayPhrase(QStringView field)
{
    const Reading r = read(field, true);
    switch (r.shape) {
    case Shape::wildcard: return QStringLiteral("every day");
    case Shape::step: return stepPhrase(r.step, u"day");
    // The list is echoed as typed, not rebuilt from the parsed numbers, so pieces that could not
    // be read show as well.
    case Shape::list: return concat({u"on days ", field, u" of the month"});
    case Shape::range:
        // Example: "1-15" gives "on days 1–15 of the month", with an en dash between the ends.
        return concat({u"on days ", decimal(r.values[0]), u"\u2013", decimal(r.values[1]), u" of the month"});
    case Shape::single:
        return concat({u"on day ", (r.single ? decimal(*r.single) : field.toString()), u" of the month"});
    }
    return {};
}

QString monthPhrase(QStringView field)
{
    const Reading r = read(field, false);
    switch (r.shape) {
    case Shape::wildcard: return QStringLiteral("every month");
    case Shape::step: return stepPhrase(r.step, u"month");
    case Shape::list:
        if (r.values.empty())
            return concat({u"in month ", field});
        return concat({u"in ", joined(r.values, listedMonthName)});
    case Shape::range:
        return concat({u"from ", rangeMonthName(r.values[0]), u" through ", rangeMonthName(r.values[1])});
    case Shape::single:
        // Only 1 to 12 have names; "0" or "13" is echoed as "in month 0" or "in month 13".
        if (r.single && *r.single >= 1 && *r.single <= 12)
            return concat({u"in ", monthNames[std::size_t(*r.single)]});
        return concat({u"in month ", field});
    }
    return {};
}

QString weekdayPhrase(QStringView field)
{
    const Reading r = read(field, true);
    switch (r.shape) {
    case Shape::wildcard: return QStringLiteral("every day of the week");
    case Shape::step: return concat({stepPhrase(r.step, u"day"), u" of the week"});
    case Shape::list:
        if (r.values.empty())
            return concat({u"on weekday ", field});
        return concat({u"on ", joined(r.values, weekdayName)});
    // Both ends go through weekdayName, so "1-5" reads "from Monday through Friday" and "5-7" ends
    // on Sunday.
    case Shape::range: return concat({u"from ", weekdayName(r.values[0]), u" through ", weekdayName(r.values[1])});
    case Shape::single:
        return r.single ? concat({u"on ", weekdayName(*r.single)}) : concat({u"on weekday ", field});
    }
    return {};
}

QString explanation(QStringView expression)
{
    const QStringList f = fields(expression);
    if (f.size() != 5)
        return {};
    return concat({u"Runs ", minutePhrase(f[0]), u", ", hourPhrase(f[1]), u", ", dayPhrase(f[2]), u", ",
                   monthPhrase(f[3]), u", ", weekdayPhrase(f[4]), u"."});
}

}  // namespace cron
