/*
 * Turns typed Unix seconds into calendar texts, and picked moments back into Unix numbers. The
 * seconds are first reduced to whole milliseconds by millisecondsFromSeconds, and only that value
 * reaches the formatters and the hand-written ISO text. The ISO text splits the milliseconds into
 * a day count and a time within the day, then turns the days into a date with a civil-calendar
 * algorithm. TimestampFormatters owns a local formatter for the user's zone and shares a
 * per-locale pair of UTC and relative formatters, kept in a process-wide map under a mutex.
 * UnixTimestampModel only stores the typed text and the picked moment in UTC.
 */
#include "tools/math/engine/UnixTimestamp.h"

#include "common/Numbers.h"
#include "platform/core/Clock.h"
#include "tools/math/engine/ModelField.h"

#include <unicode/ureldatefmt.h>

#include <cmath>
#include <map>
#include <mutex>

namespace unix_time {

namespace {

constexpr std::int64_t kMillisPerDay = 86'400'000;
// ±100 million days, in seconds.
constexpr double kLimitSeconds = 8.64e12;

// Division that rounds toward negative infinity, where C++ truncates toward zero: floorDivide(-1,
// 1000) is -1, not 0, so the millisecond before the epoch falls on 1969-12-31.
std::int64_t floorDivide(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// Proleptic Gregorian year, month, day of a day count since 1970-01-01.
void civilFromDays(std::int64_t days, std::int64_t& year, int& month, int& day)
{
    // Moves the origin 719468 days back to 0000-03-01, so that each year starts in March and the
    // leap day ends it; an era is a 400-year cycle of 146097 days. Day 0 gives era 4, day of era
    // 135080, year of era 369, day of year 306 and month index 10, which is 1970-01-01.
    days += 719468;
    const std::int64_t era = floorDivide(days, 146097);
    const std::int64_t dayOfEra = days - era * 146097;
    // Removes the leap days counted so far (one every 4 years, none every 100, one every 400)
    // before dividing by 365, which gives the year within the era, 0 to 399.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months are counted from March in groups of five months of 153 days; indices 10 and 11 are
    // January and February, which belong to the next calendar year.
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = int(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = int(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

URelativeDateTimeUnit icuUnit(calendar_math::RelativeUnit unit)
{
    using calendar_math::RelativeUnit;
    switch (unit) {
    case RelativeUnit::year: return UDAT_REL_UNIT_YEAR;
    case RelativeUnit::month: return UDAT_REL_UNIT_MONTH;
    case RelativeUnit::week: return UDAT_REL_UNIT_WEEK;
    case RelativeUnit::day: return UDAT_REL_UNIT_DAY;
    case RelativeUnit::hour: return UDAT_REL_UNIT_HOUR;
    case RelativeUnit::minute: return UDAT_REL_UNIT_MINUTE;
    case RelativeUnit::second: return UDAT_REL_UNIT_SECOND;
    }
    // Reached only for a value that is none of the enumerators.
    return UDAT_REL_UNIT_SECOND;
}

}  // namespace

std::optional<double> parseTimestamp(QStringView text) { return numbers::readDecimal(text); }

std::optional<std::int64_t> millisecondsFromSeconds(double seconds)
{
    if (!(std::fabs(seconds) <= kLimitSeconds))  // also false for NaN
        return std::nullopt;
    // Within the limit the microseconds stay below 2^63.
    const auto micros = static_cast<std::int64_t>(std::llround(seconds * 1e6));
    return floorDivide(micros, 1000);
}

QString isoText(std::int64_t millisSinceEpoch)
{
    // Because days is floored, inDay always lies between 0 and 86,399,999, so the hour, minute and
    // second fields are never negative, even before 1970.
    const std::int64_t days = floorDivide(millisSinceEpoch, kMillisPerDay);
    const std::int64_t inDay = millisSinceEpoch - days * kMillisPerDay;
    std::int64_t year = 0;
    int month = 0, day = 0;
    civilFromDays(days, year, month, day);
    const QString yearText = (year >= 0 && year <= 9999)
        ? numbers::format("%04lld", static_cast<long long>(year))
        : numbers::format("%+07lld", static_cast<long long>(year));
    return yearText
        + numbers::format("-%02d-%02dT%02d:%02d:%02d.%03dZ", month, day, int(inDay / 3'600'000), int(inDay / 60'000 % 60),
                          int(inDay / 1000 % 60), int(inDay % 1000));
}

// The UTC and relative formatters, one pair per locale for the whole process.
struct TimestampFormatters::Shared {
    // The UTC formatter uses the same full date and long time styles as the local one, fixed to
    // the zone "UTC".
    explicit Shared(QByteArrayView localeId)
        : utc(calendar_math::DateFormatter::Style::fullStyle, calendar_math::DateFormatter::Style::longStyle, "UTC",
              localeId)
    {
        // The locale is copied into a QByteArray so that ICU gets a null-terminated C string.
        const QByteArray locale(localeId.data(), localeId.size());
        UErrorCode status = U_ZERO_ERROR;
        relative = ureldatefmt_open(locale.constData(), nullptr, UDAT_STYLE_LONG, UDISPCTX_CAPITALIZATION_NONE, &status);
        // On failure the handle is closed and left null; relative() then returns an empty text
        // instead of formatting.
        if (U_FAILURE(status)) {
            ureldatefmt_close(relative);
            relative = nullptr;
        }
    }
    ~Shared() { ureldatefmt_close(relative); }

    calendar_math::DateFormatter utc;
    URelativeDateTimeFormatter* relative = nullptr;
};

TimestampFormatters::TimestampFormatters(QByteArrayView localeId, QByteArrayView zoneId)
    : m_zoneId(zoneId.data(), zoneId.size()),
      m_local(calendar_math::DateFormatter::Style::fullStyle, calendar_math::DateFormatter::Style::longStyle, zoneId,
              localeId)
{
    // Made on first use for each locale and never released.
    static std::mutex mutex;
    static std::map<QByteArray, std::shared_ptr<Shared>>* shared = new std::map<QByteArray, std::shared_ptr<Shared>>;
    const std::lock_guard lock(mutex);
    // operator[] inserts an empty pointer for a locale seen for the first time, and the check
    // below fills it, so each locale builds its Shared only once.
    std::shared_ptr<Shared>& entry = (*shared)[QByteArray(localeId.data(), localeId.size())];
    if (!entry)
        entry = std::make_shared<Shared>(localeId);
    m_shared = entry;
}

TimestampFormatters::~TimestampFormatters() = default;

QString TimestampFormatters::local(std::int64_t millis) const { return m_local.format(double(millis)); }

QString TimestampFormatters::utc(std::int64_t millis) const { return m_shared->utc.format(double(millis)); }

QString TimestampFormatters::relative(std::int64_t millis, const QDateTime& now) const
{
    // The unit and count are worked out in the user's zone; if there is no offset, or no relative
    // formatter, the row gets an empty text.
    const auto offset = calendar_math::largestWholeUnit(double(now.toMSecsSinceEpoch()), double(millis), m_zoneId);
    if (!offset || !m_shared->relative)
        return QString();
    UErrorCode status = U_ZERO_ERROR;
    UChar buffer[128];
    const int32_t length =
        ureldatefmt_formatNumeric(m_shared->relative, offset->count, icuUnit(offset->unit), buffer, 128, &status);
    // A phrase that does not fit the 128-unit buffer gives an empty text rather than a cut-off
    // one.
    if (U_FAILURE(status) || length > 128)
        return QString();
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer), length);
}

QList<TimestampRow> dateRows(double seconds, const QDateTime& now, const TimestampFormatters& formatters)
{
    const std::optional<std::int64_t> millis = millisecondsFromSeconds(seconds);
    // A lambda is called only when millis holds a value, so *millis is never read while empty;
    // otherwise every row reads "-".
    const auto shown = [&](auto&& text) { return millis ? text() : QStringLiteral("-"); };
    return {
        {QStringLiteral("Local"), shown([&] { return formatters.local(*millis); })},
        {QStringLiteral("UTC"), shown([&] { return formatters.utc(*millis); })},
        {QStringLiteral("ISO 8601"), shown([&] { return isoText(*millis); })},
        {QStringLiteral("Relative"), shown([&] { return formatters.relative(*millis, now); })},
    };
}

QList<TimestampRow> timestampRows(const QDateTime& picked)
{
    // The picked moment is whole milliseconds already: the seconds are those truncated toward zero,
    // and the millisecond count is exact rather than a double multiplied back up.
    const std::int64_t millis = picked.toMSecsSinceEpoch();
    return {
        {QStringLiteral("Unix (s)"), numbers::format("%lld", static_cast<long long>(millis / 1000))},
        {QStringLiteral("Unix (ms)"), numbers::format("%lld", static_cast<long long>(millis))},
        {QStringLiteral("ISO 8601"), isoText(millis)},
    };
}

QString liveClockText(const QDateTime& now)
{
    // Integer division truncates toward zero, so a moment 1.5 s before 1970 shows -1.
    return numbers::format("%lld", static_cast<long long>(now.toMSecsSinceEpoch() / 1000));
}

}  // namespace unix_time

UnixTimestampModel::UnixTimestampModel(const QDateTime& openedAt, QObject* parent)
    : QObject(parent), m_pickedDate(openedAt.toUTC())
{
}

void UnixTimestampModel::setTsInput(const QString& text)
{
    math::assignField(this, m_tsInput, text, &UnixTimestampModel::tsInputChanged);
}

void UnixTimestampModel::setPickedDate(const QDateTime& moment)
{
    math::assignField(this, m_pickedDate, moment.toUTC(), &UnixTimestampModel::pickedDateChanged);
}

void UnixTimestampModel::setToNow(const Clock& clock)
{
    setTsInput(unix_time::liveClockText(clock.now()));
    setPickedDate(clock.now());
}
