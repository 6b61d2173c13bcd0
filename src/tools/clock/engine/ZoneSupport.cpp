/*
 * Bridges Qt and ICU for zone-aware formatting. Text passes between QString and icu::UnicodeString
 * as the same UTF-16 units. An id counts as known only when both Qt and ICU accept it.
 * formatMoment builds its zone through icuZone, so an unknown id is formatted in the system zone
 * or, failing that, in GMT.
 */
#include "tools/clock/engine/ZoneSupport.h"

#include "common/IcuLocale.h"

#include <QTimeZone>

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace {

// For an id it does not recognise, ICU's createTimeZone returns a zone named "Etc/Unknown" rather
// than null, so the id is the only sign of failure.
bool icuKnows(const icu::TimeZone& zone)
{
    icu::UnicodeString id;
    zone.getID(id);
    return id != icu::UnicodeString(u"Etc/Unknown");
}

}  // namespace

icu::UnicodeString toIcu(const QString& text)
{
    return icu::UnicodeString(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<int32_t>(text.size()));
}

QString fromIcu(const icu::UnicodeString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

bool isKnownZone(const QByteArray& id)
{
    if (id.isEmpty())
        return false;
    // Qt's list of available ids leaves out the tzdata aliases such as "Etc/UTC", the zone of many
    // servers and containers, although it loads them; a zone that loads counts as known.
    if (!QTimeZone::isTimeZoneIdAvailable(id) && !QTimeZone(id).isValid())
        return false;
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id.toStdString())));
    return zone && icuKnows(*zone);
}

std::unique_ptr<icu::TimeZone> icuZone(const QByteArray& id)
{
    if (isKnownZone(id))
        return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id.toStdString())));
    const QByteArray system = QTimeZone::systemTimeZoneId();
    if (isKnownZone(system))
        return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(system.toStdString())));
    // getGMT returns an object that ICU owns, so the unique_ptr gets its own clone.
    return std::unique_ptr<icu::TimeZone>(icu::TimeZone::getGMT()->clone());
}

QString formatMoment(const QDateTime& moment, const QByteArray& zoneId, const QString& pattern)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(toIcu(pattern), icu_locale::locale(), status);
    if (U_FAILURE(status))
        return QString();
    // The formatter takes ownership of the zone, so the pointer is released here, not freed.
    format.adoptTimeZone(icuZone(zoneId).release());
    icu::UnicodeString text;
    format.format(static_cast<UDate>(moment.toMSecsSinceEpoch()), text);
    return fromIcu(text);
}
