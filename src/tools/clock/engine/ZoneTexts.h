#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// "UTC+9", "UTC+5:45", "UTC-3:30", "UTC+0" from an offset in seconds (seconds beyond minutes dropped).
QString utcOffsetText(qint64 seconds);

// `id` when the system knows it, else the system zone `systemId` names.
QByteArray resolvedZoneId(const QByteArray& id, const QByteArray& systemId);
qint64 utcOffsetSeconds(const QByteArray& zoneId, const QDateTime& instant);
bool isDaylightTime(const QByteArray& zoneId, const QDateTime& instant);

// The time zones the converter offers.
struct ZoneEntry {
    QString label;
    QByteArray id;
    bool operator==(const ZoneEntry&) const = default;
};
const QList<ZoneEntry>& converterZoneTable();
// The table, with an entry for the system zone in front when the table lacks it.
QList<ZoneEntry> offeredZones(const QByteArray& systemId, const QDateTime& now);
// "Kathmandu (+0545)": the last part of the id, underscores as spaces, and the zone's abbreviation now.
QString currentZoneLabel(const QByteArray& systemId, const QDateTime& now);
// The label of the first offered entry with the id, else the id itself.
QString zoneLabel(const QList<ZoneEntry>& zones, const QByteArray& id);
// Entries whose label or id, in lower case, contains the lower-cased search; all for an empty one.
QList<ZoneEntry> filterZones(const QList<ZoneEntry>& zones, const QString& search);

// One converted row's texts, in the zone (or the system zone for an unknown id).
struct ConvertedTime {
    QString time;
    QString date;
    QString offset;
    bool daylight = false;
};
ConvertedTime convertedTime(const QDateTime& instant, const QByteArray& id, const QByteArray& systemId);
// "Tokyo (JST): Wed, Mar 5, 2025 at 11:05 AM"; nothing for an id that names no zone.
std::optional<QString> copyLine(const QList<ZoneEntry>& zones, const QDateTime& instant, const QByteArray& id);
// The targets with `id` appended, unless already there.
QList<QByteArray> withTarget(QList<QByteArray> targets, const QByteArray& id);

// The world clock's cities.
struct WorldCity {
    QUuid id;
    QString name;
    QString country;
    QByteArray timeZoneId;
};
const QList<WorldCity>& worldCityCatalog();
QList<WorldCity> defaultWorldCities();
// Catalog entries whose name or country, in lower case, contains the lower-cased search.
QList<WorldCity> filterCities(const QString& search);
// Same zone and same name as a city in the list (the country is not compared).
bool isAlreadyAdded(const QList<WorldCity>& cities, const WorldCity& entry);
struct CityTexts {
    QString time;
    QString date;
    QString offset;
};
CityTexts cityTexts(const WorldCity& city, const QDateTime& instant, bool use24Hour, const QByteArray& systemId);
