/*
 * Makes version-4 UUIDs from secure random bytes, keeps the most recent ones in a short history,
 * and words how long ago one was made. `makeUuid` fills 16 bytes and formats them through
 * `uuidFromBytes`, falling back to `QUuid` when the fill reports failure. Both public History
 * calls insert at the front through `add` and only then `trim`, so after each call the list is
 * newest first and at most `limit` long. `relativeTime` pairs an ICU calendar in the given zone
 * with an ICU relative-date formatter.
 */
#include "tools/developer-encoders/engine/UuidGenerator.h"

#include "tools/developer-encoders/engine/IcuLocale.h"

#include "common/IcuLocale.h"
#include "platform/core/Clock.h"
#include "platform/core/SecureRandom.h"

#include <QUuid>

#include <unicode/calendar.h>
#include <unicode/reldatefmt.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace UuidGenerator {

QString uuidFromBytes(const std::uint8_t (&bytes)[16])
{
    static constexpr char digits[] = "0123456789abcdef";
    std::uint8_t b[16];
    std::copy(std::begin(bytes), std::end(bytes), b);
    // Keeps the low nibble and forces the high one to 4; for example, 0xAB becomes 0x4B.
    b[6] = std::uint8_t((b[6] & 0x0F) | 0x40);  // version 4: random
    // Forces the top two bits to 10, so this byte's first hex digit is always 8, 9, a or b.
    b[8] = std::uint8_t((b[8] & 0x3F) | 0x80);  // the variant of RFC 4122
    QString text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 groups: 32 digits and 4 dashes,
        // 36 characters.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += u'-';
        text += QLatin1Char(digits[b[i] >> 4]);
        text += QLatin1Char(digits[b[i] & 0xF]);
    }
    return text;
}

QString makeUuid(SecureRandom& random)
{
    std::uint8_t bytes[16];
    if (random.fill(bytes, sizeof bytes))
        return uuidFromBytes(bytes);
    // The system source has failed; Qt's own generator still gives a random UUID.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

void History::add(const Clock& clock, SecureRandom& random)
{
    // Inserting at the front keeps the list newest first; the oldest entries sit at the tail,
    // where `trim` cuts.
    m_entries.insert(m_entries.begin(), Entry{makeUuid(random), clock.now()});
}

void History::trim()
{
    // Only the tail, the oldest entries, is dropped.
    if (m_entries.size() > limit)
        m_entries.resize(limit);
}

void History::generateOne(const Clock& clock, SecureRandom& random)
{
    add(clock, random);
    trim();
}

void History::generateFive(const Clock& clock, SecureRandom& random)
{
    // Each add goes to the front, so the fifth one made ends up first. From eight entries, this
    // gives thirteen before the trim to ten.
    for (int i = 0; i < 5; ++i)
        add(clock, random);
    trim();
}

QString relativeTime(const QDateTime& timestamp, const QDateTime& now, const QByteArray& zoneId)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu_locale::locale();
    // The zone is released so the calendar can adopt it, as ICU's adopting overload of
    // `createInstance` expects.
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(IcuLocale::zone(zoneId).release(), locale, status));
    icu::RelativeDateTimeFormatter formatter(locale, nullptr, UDAT_STYLE_SHORT, UDISPCTX_CAPITALIZATION_NONE, status);
    // One status covers both constructions; any failure gives an empty string rather than a
    // partial text.
    if (U_FAILURE(status) || !calendar)
        return {};

    // Walk from now to the timestamp one unit size at a time, as a calendar counts: whole years,
    // then months, weeks, days, hours, minutes and seconds. The first that is not zero is shown.
    static constexpr struct {
        UCalendarDateFields field;
        URelativeDateTimeUnit unit;
    } units[] = {
        {UCAL_YEAR, UDAT_REL_UNIT_YEAR},     {UCAL_MONTH, UDAT_REL_UNIT_MONTH},   {UCAL_WEEK_OF_YEAR, UDAT_REL_UNIT_WEEK},
        {UCAL_DATE, UDAT_REL_UNIT_DAY},      {UCAL_HOUR_OF_DAY, UDAT_REL_UNIT_HOUR}, {UCAL_MINUTE, UDAT_REL_UNIT_MINUTE},
        {UCAL_SECOND, UDAT_REL_UNIT_SECOND},
    };
    const UDate target = UDate(timestamp.toMSecsSinceEpoch());
    calendar->setTime(UDate(now.toMSecsSinceEpoch()), status);
    // When every unit difference is zero, this signed zero is what gets formatted. The formatter
    // takes past or future from the sign, so a moment at or before now reads as past.
    double offset = target <= UDate(now.toMSecsSinceEpoch()) ? -0.0 : 0.0;
    URelativeDateTimeUnit unit = UDAT_REL_UNIT_SECOND;
    for (const auto& candidate : units) {
        // ICU's `fieldDifference` also moves the calendar toward the target by the amount it
        // counts. The loop stops at the first non-zero unit, so a target 90 seconds ago gives zero
        // for year through hour and -1 for minute, which reads "1 min. ago".
        const int32_t difference = calendar->fieldDifference(target, candidate.field, status);
        if (U_FAILURE(status))
            return {};
        if (difference != 0) {
            offset = difference;
            unit = candidate.unit;
            break;
        }
    }
    icu::UnicodeString text;
    formatter.formatNumeric(offset, unit, text, status);
    if (U_FAILURE(status))
        return {};
    // ICU's UnicodeString is UTF-16, so its buffer copies directly into QChars.
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

}  // namespace UuidGenerator
