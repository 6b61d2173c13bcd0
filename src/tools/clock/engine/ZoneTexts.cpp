/*
 * Builds the zone and city texts that the converter and world clock show: UTC offset strings, the
 * converter's zone table, the city catalog, case-insensitive searches over both, and each row's
 * time, date and offset. Row texts first pass the id through resolvedZoneId, so an unknown id is
 * shown in the system zone. copyLine instead refuses an unknown id outright. Both tables are
 * static lists built on first use and returned by reference.
 */
#include "tools/clock/engine/ZoneTexts.h"

#include "common/Numbers.h"
#include "tools/clock/engine/ZoneSupport.h"

#include <QTimeZone>

// Example: -12600 gives a magnitude of 12600, which is 3 hours and (12600 % 3600) / 60 = 30
// minutes, so "UTC-3:30". Zero gets a plus sign, "UTC+0", and whole hours drop the minutes part.
QString utcOffsetText(qint64 seconds)
{
    const qint64 magnitude = seconds < 0 ? -seconds : seconds;  // offsets are within a day: no overflow
    const qint64 hours = magnitude / 3600;
    const qint64 minutes = (magnitude % 3600) / 60;
    QString text = QStringLiteral("UTC") + (seconds < 0 ? QLatin1Char('-') : QLatin1Char('+')) + QString::number(hours);
    if (minutes != 0)
        text += numbers::format(":%02lld", static_cast<long long>(minutes));
    return text;
}

QByteArray resolvedZoneId(const QByteArray& id, const QByteArray& systemId)
{
    if (isKnownZone(id))
        return id;
    // The last fallback, Qt's own system id, is returned without a check, so the result may still
    // be unknown; formatMoment then falls back again through icuZone.
    return isKnownZone(systemId) ? systemId : QTimeZone::systemTimeZoneId();
}

qint64 utcOffsetSeconds(const QByteArray& zoneId, const QDateTime& instant)
{
    return QTimeZone(zoneId).offsetFromUtc(instant);
}

bool isDaylightTime(const QByteArray& zoneId, const QDateTime& instant)
{
    return QTimeZone(zoneId).isDaylightTime(instant);
}

const QList<ZoneEntry>& converterZoneTable()
{
    // Built once, on the first call; the returned reference stays valid for the life of the
    // process, and the order here is the order offered.
    static const QList<ZoneEntry> table = {
        {QStringLiteral("US Eastern (ET)"), "America/New_York"},
        {QStringLiteral("US Central (CT)"), "America/Chicago"},
        {QStringLiteral("US Mountain (MT)"), "America/Denver"},
        {QStringLiteral("US Pacific (PT)"), "America/Los_Angeles"},
        {QStringLiteral("US Alaska"), "America/Anchorage"},
        {QStringLiteral("US Hawaii"), "Pacific/Honolulu"},
        {QStringLiteral("London (GMT/BST)"), "Europe/London"},
        {QStringLiteral("Paris (CET/CEST)"), "Europe/Paris"},
        {QStringLiteral("Berlin (CET/CEST)"), "Europe/Berlin"},
        {QStringLiteral("Moscow (MSK)"), "Europe/Moscow"},
        {QStringLiteral("Istanbul (TRT)"), "Europe/Istanbul"},
        {QStringLiteral("Dubai (GST)"), "Asia/Dubai"},
        {QStringLiteral("Mumbai (IST)"), "Asia/Kolkata"},
        {QStringLiteral("Bangkok (ICT)"), "Asia/Bangkok"},
        {QStringLiteral("Singapore (SGT)"), "Asia/Singapore"},
        {QStringLiteral("Hong Kong (HKT)"), "Asia/Hong_Kong"},
        {QStringLiteral("Shanghai (CST)"), "Asia/Shanghai"},
        {QStringLiteral("Seoul (KST)"), "Asia/Seoul"},
        {QStringLiteral("Tokyo (JST)"), "Asia/Tokyo"},
        {QStringLiteral("Sydney (AEST)"), "Australia/Sydney"},
        {QStringLiteral("Auckland (NZST)"), "Pacific/Auckland"},
        {QStringLiteral("São Paulo (BRT)"), "America/Sao_Paulo"},
        {QStringLiteral("Buenos Aires (ART)"), "America/Argentina/Buenos_Aires"},
        {QStringLiteral("Cairo (EET)"), "Africa/Cairo"},
        {QStringLiteral("Nairobi (EAT)"), "Africa/Nairobi"},
        {QStringLiteral("Johannesburg (SAST)"), "Africa/Johannesburg"},
        {QStringLiteral("UTC"), "UTC"},
    };
    return table;
}

QString currentZoneLabel(const QByteArray& systemId, const QDateTime& now)
{
    const QString id = QString::fromUtf8(systemId);
    // Example: "America/Argentina/Buenos_Aires" gives "Buenos Aires"; an id with no slash is kept
    // whole.
    QString city = id.section(QLatin1Char('/'), -1);
    city.replace(QLatin1Char('_'), QLatin1Char(' '));
    // An unknown id gets no abbreviation, which leaves empty parentheses after the city.
    const QString abbreviation = isKnownZone(systemId) ? QTimeZone(systemId).abbreviation(now) : QString();
    return city + QStringLiteral(" (") + abbreviation + QLatin1Char(')');
}

QList<ZoneEntry> offeredZones(const QByteArray& systemId, const QDateTime& now)
{
    const QList<ZoneEntry>& table = converterZoneTable();
    // Ids are compared byte for byte, so a system id spelled differently from the table's id for
    // the same zone still gets its own entry in front.
    for (const ZoneEntry& entry : table)
        if (entry.id == systemId)
            return table;
    QList<ZoneEntry> zones{{currentZoneLabel(systemId, now), systemId}};
    zones += table;
    return zones;
}

QString zoneLabel(const QList<ZoneEntry>& zones, const QByteArray& id)
{
    for (const ZoneEntry& entry : zones)
        if (entry.id == id)
            return entry.label;
    return QString::fromUtf8(id);
}

QList<ZoneEntry> filterZones(const QList<ZoneEntry>& zones, const QString& search)
{
    if (search.isEmpty())
        return zones;
    // Lower-casing both sides makes the match case-insensitive. The id is searched too, so "asia"
    // finds every Asian entry even when its label does not name the continent.
    const QString query = search.toLower();
    QList<ZoneEntry> kept;
    for (const ZoneEntry& entry : zones)
        if (entry.label.toLower().contains(query) || QString::fromUtf8(entry.id).toLower().contains(query))
            kept << entry;
    return kept;
}

ConvertedTime convertedTime(const QDateTime& instant, const QByteArray& id, const QByteArray& systemId)
{
    // One resolved id feeds all four texts, so the time, date, offset and daylight flag describe
    // the same zone.
    const QByteArray zone = resolvedZoneId(id, systemId);
    return {formatMoment(instant, zone, QStringLiteral("h:mm a")), formatMoment(instant, zone, QStringLiteral("EEE, MMM d, yyyy")),
            utcOffsetText(utcOffsetSeconds(zone, instant)), isDaylightTime(zone, instant)};
}

std::optional<QString> copyLine(const QList<ZoneEntry>& zones, const QDateTime& instant, const QByteArray& id)
{
    // Unlike convertedTime, this does not resolve the id, so an unknown id gives nothing rather
    // than a line in the system zone. The label comes from the passed list, falling back to the
    // id.
    if (!isKnownZone(id))
        return std::nullopt;
    return zoneLabel(zones, id) + QStringLiteral(": ") + formatMoment(instant, id, QStringLiteral("EEE, MMM d, yyyy 'at' h:mm a"));
}

QList<QByteArray> withTarget(QList<QByteArray> targets, const QByteArray& id)
{
    // The list is taken by value, so the caller's list is untouched, and `id` is never appended a
    // second time.
    if (!targets.contains(id))
        targets << id;
    return targets;
}

const QList<WorldCity>& worldCityCatalog()
{
    // Built once by a lambda on the first call. Several cities share a zone, such as Houston with
    // Chicago and Delhi with Mumbai, so the zone alone does not tell cities apart.
    static const QList<WorldCity> catalog = [] {
        const struct {
            const char16_t* name;
            const char16_t* country;
            const char* zone;
        } rows[] = {
            {u"New York", u"United States", "America/New_York"},
            {u"Los Angeles", u"United States", "America/Los_Angeles"},
            {u"Chicago", u"United States", "America/Chicago"},
            {u"Houston", u"United States", "America/Chicago"},
            {u"Denver", u"United States", "America/Denver"},
            {u"Phoenix", u"United States", "America/Phoenix"},
            {u"Anchorage", u"United States", "America/Anchorage"},
            {u"Honolulu", u"United States", "Pacific/Honolulu"},
            {u"Toronto", u"Canada", "America/Toronto"},
            {u"Vancouver", u"Canada", "America/Vancouver"},
            {u"Mexico City", u"Mexico", "America/Mexico_City"},
            {u"London", u"United Kingdom", "Europe/London"},
            {u"Paris", u"France", "Europe/Paris"},
            {u"Berlin", u"Germany", "Europe/Berlin"},
            {u"Madrid", u"Spain", "Europe/Madrid"},
            {u"Rome", u"Italy", "Europe/Rome"},
            {u"Amsterdam", u"Netherlands", "Europe/Amsterdam"},
            {u"Brussels", u"Belgium", "Europe/Brussels"},
            {u"Zurich", u"Switzerland", "Europe/Zurich"},
            {u"Vienna", u"Austria", "Europe/Vienna"},
            {u"Stockholm", u"Sweden", "Europe/Stockholm"},
            {u"Oslo", u"Norway", "Europe/Oslo"},
            {u"Copenhagen", u"Denmark", "Europe/Copenhagen"},
            {u"Helsinki", u"Finland", "Europe/Helsinki"},
            {u"Warsaw", u"Poland", "Europe/Warsaw"},
            {u"Prague", u"Czech Republic", "Europe/Prague"},
            {u"Budapest", u"Hungary", "Europe/Budapest"},
            {u"Bucharest", u"Romania", "Europe/Bucharest"},
            {u"Athens", u"Greece", "Europe/Athens"},
            {u"Istanbul", u"Turkey", "Europe/Istanbul"},
            {u"Moscow", u"Russia", "Europe/Moscow"},
            {u"Dubai", u"UAE", "Asia/Dubai"},
            {u"Abu Dhabi", u"UAE", "Asia/Dubai"},
            {u"Riyadh", u"Saudi Arabia", "Asia/Riyadh"},
            {u"Tehran", u"Iran", "Asia/Tehran"},
            {u"Mumbai", u"India", "Asia/Kolkata"},
            {u"Delhi", u"India", "Asia/Kolkata"},
            {u"Bangalore", u"India", "Asia/Kolkata"},
            {u"Colombo", u"Sri Lanka", "Asia/Colombo"},
            {u"Kathmandu", u"Nepal", "Asia/Kathmandu"},
            {u"Dhaka", u"Bangladesh", "Asia/Dhaka"},
            {u"Bangkok", u"Thailand", "Asia/Bangkok"},
            {u"Jakarta", u"Indonesia", "Asia/Jakarta"},
            {u"Singapore", u"Singapore", "Asia/Singapore"},
            {u"Kuala Lumpur", u"Malaysia", "Asia/Kuala_Lumpur"},
            {u"Ho Chi Minh City", u"Vietnam", "Asia/Ho_Chi_Minh"},
            {u"Hong Kong", u"China", "Asia/Hong_Kong"},
            {u"Shanghai", u"China", "Asia/Shanghai"},
            {u"Beijing", u"China", "Asia/Shanghai"},
            {u"Taipei", u"Taiwan", "Asia/Taipei"},
            {u"Seoul", u"South Korea", "Asia/Seoul"},
            {u"Tokyo", u"Japan", "Asia/Tokyo"},
            {u"Sydney", u"Australia", "Australia/Sydney"},
            {u"Melbourne", u"Australia", "Australia/Melbourne"},
            {u"Brisbane", u"Australia", "Australia/Brisbane"},
            {u"Perth", u"Australia", "Australia/Perth"},
            {u"Auckland", u"New Zealand", "Pacific/Auckland"},
            {u"Fiji", u"Fiji", "Pacific/Fiji"},
            {u"Cairo", u"Egypt", "Africa/Cairo"},
            {u"Lagos", u"Nigeria", "Africa/Lagos"},
            {u"Nairobi", u"Kenya", "Africa/Nairobi"},
            {u"Johannesburg", u"South Africa", "Africa/Johannesburg"},
            {u"Casablanca", u"Morocco", "Africa/Casablanca"},
            {u"São Paulo", u"Brazil", "America/Sao_Paulo"},
            {u"Buenos Aires", u"Argentina", "America/Argentina/Buenos_Aires"},
            {u"Santiago", u"Chile", "America/Santiago"},
            {u"Lima", u"Peru", "America/Lima"},
            {u"Bogotá", u"Colombia", "America/Bogota"},
            {u"Lisbon", u"Portugal", "Europe/Lisbon"},
            {u"Dublin", u"Ireland", "Europe/Dublin"},
            {u"Edinburgh", u"United Kingdom", "Europe/London"},
            {u"Reykjavik", u"Iceland", "Atlantic/Reykjavik"},
        };
        QList<WorldCity> cities;
        for (const auto& row : rows)
            cities.append({QUuid(), QString::fromUtf16(row.name), QString::fromUtf16(row.country), QByteArray(row.zone)});
        return cities;
    }();
    return catalog;
}

QList<WorldCity> defaultWorldCities()
{
    // A fresh id is created on each call, so two calls give cities with different ids.
    return {{QUuid::createUuid(), QStringLiteral("New York"), QStringLiteral("United States"), "America/New_York"},
            {QUuid::createUuid(), QStringLiteral("London"), QStringLiteral("United Kingdom"), "Europe/London"},
            {QUuid::createUuid(), QStringLiteral("Tokyo"), QStringLiteral("Japan"), "Asia/Tokyo"}};
}

QList<WorldCity> filterCities(const QString& search)
{
    // An empty search gives the whole catalog.
    if (search.isEmpty())
        return worldCityCatalog();
    const QString query = search.toLower();
    QList<WorldCity> kept;
    for (const WorldCity& city : worldCityCatalog())
        if (city.name.toLower().contains(query) || city.country.toLower().contains(query))
            kept << city;
    return kept;
}

bool isAlreadyAdded(const QList<WorldCity>& cities, const WorldCity& entry)
{
    for (const WorldCity& city : cities)
        if (city.timeZoneId == entry.timeZoneId && city.name == entry.name)
            return true;
    return false;
}

CityTexts cityTexts(const WorldCity& city, const QDateTime& instant, bool use24Hour, const QByteArray& systemId)
{
    // The zone is resolved once for all three texts. The 24-hour pattern gives "HH:mm:ss"; the
    // other gives "h:mm:ss a", with the day period.
    const QByteArray zone = resolvedZoneId(city.timeZoneId, systemId);
    return {formatMoment(instant, zone, use24Hour ? QStringLiteral("HH:mm:ss") : QStringLiteral("h:mm:ss a")),
            formatMoment(instant, zone, QStringLiteral("EEE, MMM d")), utcOffsetText(utcOffsetSeconds(zone, instant))};
}
