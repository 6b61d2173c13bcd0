#include "tools/clock/engine/ZoneTexts.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace {

// Parses an ISO instant and re-expresses it in UTC.
QDateTime utc(const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toUTC(); }

TEST(ZoneTexts, OffsetTexts)
{
    // Minutes appear only when nonzero and seconds are dropped: 3659 s is 1 h 0 min 59 s, shown as
    // "UTC+1", while −59 s keeps its sign as "UTC-0".
    const struct {
        qint64 seconds;
        const char* text;
    } cases[] = {{0, "UTC+0"}, {9 * 3600, "UTC+9"}, {19800, "UTC+5:30"}, {20700, "UTC+5:45"}, {-12600, "UTC-3:30"},
                 {-36000, "UTC-10"}, {-34200, "UTC-9:30"}, {3659, "UTC+1"}, {-59, "UTC-0"}};
    for (const auto& c : cases)
        EXPECT_EQ(utcOffsetText(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}

TEST(ZoneTexts, ConvertedRows)
{
    // 02:05 UTC falls on 4 March west of UTC, as the New York and Marquesas rows show, and is in
    // daylight time in Sydney.
    const QDateTime instant = utc("2025-03-05T02:05:00Z");
    const struct {
        const char* zone;
        const char *time, *date, *offset;
        bool daylight;
    } cases[] = {
        {"Asia/Tokyo", "11:05 AM", "Wed, Mar 5, 2025", "UTC+9", false},
        {"Asia/Kolkata", "7:35 AM", "Wed, Mar 5, 2025", "UTC+5:30", false},
        {"Europe/London", "2:05 AM", "Wed, Mar 5, 2025", "UTC+0", false},
        {"Australia/Sydney", "1:05 PM", "Wed, Mar 5, 2025", "UTC+11", true},
        {"America/New_York", "9:05 PM", "Tue, Mar 4, 2025", "UTC-5", false},
        {"Pacific/Marquesas", "4:35 PM", "Tue, Mar 4, 2025", "UTC-9:30", false},
        {"Not/AZone", "11:05 AM", "Wed, Mar 5, 2025", "UTC+9", false},  // the system zone stands in
    };
    for (const auto& c : cases) {
        // "Asia/Tokyo" is passed as the system zone, which the unknown zone falls back to.
        const ConvertedTime row = convertedTime(instant, c.zone, "Asia/Tokyo");
        EXPECT_EQ(row.time, QString::fromLatin1(c.time)) << c.zone;
        EXPECT_EQ(row.date, QString::fromLatin1(c.date)) << c.zone;
        EXPECT_EQ(row.offset, QString::fromLatin1(c.offset)) << c.zone;
        EXPECT_EQ(row.daylight, c.daylight) << c.zone;
    }
}

TEST(ZoneTexts, ClockChangesAtFixedInstants)
{
    // A second before and at each change: the offset, the badge and the wall time all switch.
    const struct {
        const char* zone;
        const char* before;
        const char* after;
        const char *beforeText, *afterText, *beforeOffset, *afterOffset;
        bool daylightAfter;
    } cases[] = {
        {"Europe/Berlin", "2026-03-29T00:59:59Z", "2026-03-29T01:00:00Z", "1:59 AM", "3:00 AM", "UTC+1", "UTC+2", true},
        {"Europe/Berlin", "2026-10-25T00:59:59Z", "2026-10-25T01:00:00Z", "2:59 AM", "2:00 AM", "UTC+2", "UTC+1", false},
        {"America/New_York", "2026-03-08T06:59:59Z", "2026-03-08T07:00:00Z", "1:59 AM", "3:00 AM", "UTC-5", "UTC-4", true},
        {"Australia/Sydney", "2026-04-04T15:59:59Z", "2026-04-04T16:00:00Z", "2:59 AM", "2:00 AM", "UTC+11", "UTC+10", false},
    };
    // Berlin springs forward at 01:00 UTC, from 1:59 to 3:00 AM, and in autumn goes back from 2:59
    // to 2:00 AM. "UTC" as the system zone keeps the fallback out of play.
    for (const auto& c : cases) {
        const ConvertedTime before = convertedTime(utc(c.before), c.zone, "UTC");
        const ConvertedTime after = convertedTime(utc(c.after), c.zone, "UTC");
        EXPECT_EQ(before.time, QString::fromLatin1(c.beforeText)) << c.zone << c.before;
        EXPECT_EQ(after.time, QString::fromLatin1(c.afterText)) << c.zone << c.after;
        EXPECT_EQ(before.offset, QString::fromLatin1(c.beforeOffset)) << c.zone;
        EXPECT_EQ(after.offset, QString::fromLatin1(c.afterOffset)) << c.zone;
        EXPECT_EQ(before.daylight, !c.daylightAfter) << c.zone;
        EXPECT_EQ(after.daylight, c.daylightAfter) << c.zone;
    }
}

TEST(ZoneTexts, OfferedZonesLabelsAndSearch)
{
    const QDateTime now = utc("2025-03-05T02:05:00Z");
    // The table has 27 entries. Offering for a zone already in it returns the table unchanged,
    // while a zone outside it, such as Kathmandu, is put first, giving 28.
    EXPECT_EQ(converterZoneTable().size(), 27);
    EXPECT_EQ(offeredZones("Asia/Tokyo", now), converterZoneTable());
    const QList<ZoneEntry> nepal = offeredZones("Asia/Kathmandu", now);
    ASSERT_EQ(nepal.size(), 28);
    EXPECT_EQ(nepal.first(), (ZoneEntry{QStringLiteral("Kathmandu (+0545)"), "Asia/Kathmandu"}));
    // The label is the last path part with underscores as spaces, followed by the abbreviation at
    // that moment.
    EXPECT_EQ(currentZoneLabel("America/Argentina/Cordoba", now), QStringLiteral("Cordoba (-03)"));
    EXPECT_EQ(currentZoneLabel("Asia/Ho_Chi_Minh", now), QStringLiteral("Ho Chi Minh (+07)"));
    // Aliases that Qt does not list as available are still zones with an abbreviation.
    EXPECT_EQ(currentZoneLabel("Etc/UTC", now), QStringLiteral("UTC (UTC)"));
    // An unknown zone still gets a label, with an empty abbreviation.
    EXPECT_EQ(currentZoneLabel("Mars/Olympus_Mons", now), QStringLiteral("Olympus Mons ()"));

    const QList<ZoneEntry> tokyo = offeredZones("Asia/Tokyo", now);
    // The label comes from the given list; an id not in it falls back to the raw id.
    EXPECT_EQ(zoneLabel(tokyo, "Asia/Kolkata"), QStringLiteral("Mumbai (IST)"));
    EXPECT_EQ(zoneLabel(tokyo, "Asia/Kathmandu"), QStringLiteral("Asia/Kathmandu"));

    const auto labels = [](const QList<ZoneEntry>& zones) {
        QStringList texts;
        for (const ZoneEntry& entry : zones)
            texts << entry.label;
        return texts.join(QLatin1Char('|'));
    };
    // Search ignores case and matches ids ("ASIA/") and abbreviations ("cet"). Results keep list
    // order, so an added zone stays first.
    EXPECT_EQ(labels(filterZones(tokyo, QStringLiteral("ASIA/"))),
              QStringLiteral("Dubai (GST)|Mumbai (IST)|Bangkok (ICT)|Singapore (SGT)|Hong Kong (HKT)|Shanghai (CST)|Seoul (KST)|Tokyo (JST)"));
    EXPECT_EQ(labels(filterZones(nepal, QStringLiteral("ASIA/"))).section(QLatin1Char('|'), 0, 1),
              QStringLiteral("Kathmandu (+0545)|Dubai (GST)"));
    EXPECT_EQ(labels(filterZones(tokyo, QStringLiteral("cet"))), QStringLiteral("Paris (CET/CEST)|Berlin (CET/CEST)"));
    EXPECT_EQ(labels(filterZones(tokyo, QStringLiteral("tokyo"))), QStringLiteral("Tokyo (JST)"));
    // A single space is not treated as empty: it matches 26 of the 27 entries, not all.
    EXPECT_EQ(filterZones(tokyo, QStringLiteral(" ")).size(), 26);

    // The copy line is label, date and 12-hour time. The label keeps the table's "AEST" even
    // though Sydney is in daylight time here.
    EXPECT_EQ(copyLine(tokyo, now, "Australia/Sydney"), QStringLiteral("Sydney (AEST): Wed, Mar 5, 2025 at 1:05 PM"));
    EXPECT_EQ(copyLine(tokyo, now, "Asia/Tokyo"), QStringLiteral("Tokyo (JST): Wed, Mar 5, 2025 at 11:05 AM"));
    // Unlike convertedTime, an unknown zone gives no copy line.
    EXPECT_FALSE(copyLine(tokyo, now, "Not/AZone").has_value());
    // The target is appended only when missing.
    EXPECT_EQ(withTarget({"Asia/Tokyo"}, "Asia/Tokyo"), (QList<QByteArray>{"Asia/Tokyo"}));
    EXPECT_EQ(withTarget({"Asia/Tokyo"}, "UTC"), (QList<QByteArray>{"Asia/Tokyo", "UTC"}));
}

TEST(WorldCities, CatalogSearchAndRows)
{
    EXPECT_EQ(worldCityCatalog().size(), 72);
    QStringList united;
    for (const WorldCity& city : filterCities(QStringLiteral("united")))
        united << city.name;
    // "united" matches ten cities, in catalog order, ending with Edinburgh.
    EXPECT_EQ(united.size(), 10);
    EXPECT_EQ(united.last(), QStringLiteral("Edinburgh"));
    // Search doesn't fold accents: plain "sao" finds nothing.
    EXPECT_TRUE(filterCities(QStringLiteral("sao")).isEmpty());
    EXPECT_EQ(filterCities(QStringLiteral("SÃO")).size(), 1);

    const QList<WorldCity> cities = defaultWorldCities();
    EXPECT_TRUE(isAlreadyAdded(cities, worldCityCatalog()[0]));  // New York
    const WorldCity houston = worldCityCatalog()[3];
    // Whether a city is added is checked per catalog entry: adding entry 2 doesn't make entry 3
    // count.
    EXPECT_FALSE(isAlreadyAdded(cities + QList<WorldCity>{worldCityCatalog()[2]}, houston));

    const QDateTime afternoon = utc("2026-03-02T13:05:09Z");  // 14:05:09 in Berlin
    const WorldCity berlin{QUuid(), QStringLiteral("Berlin"), QStringLiteral("Germany"), "Europe/Berlin"};
    // 24-hour times pad the hour (08:05:09), and 12-hour times don't (8:05:09 AM).
    EXPECT_EQ(cityTexts(berlin, afternoon, true, "UTC").time, QStringLiteral("14:05:09"));
    EXPECT_EQ(cityTexts(berlin, afternoon, false, "UTC").time, QStringLiteral("2:05:09 PM"));
    EXPECT_EQ(cityTexts(berlin, utc("2026-03-02T07:05:09Z"), true, "UTC").time, QStringLiteral("08:05:09"));
    EXPECT_EQ(cityTexts(berlin, utc("2026-03-02T07:05:09Z"), false, "UTC").time, QStringLiteral("8:05:09 AM"));
    EXPECT_EQ(cityTexts(berlin, afternoon, false, "UTC").date, QStringLiteral("Mon, Mar 2"));
    const struct {
        const char* zone;
        const char* iso;
        const char* offset;
    } offsets[] = {{"Asia/Kathmandu", "2026-01-01T00:00:00Z", "UTC+5:45"}, {"Asia/Tehran", "2026-01-01T00:00:00Z", "UTC+3:30"},
                   {"America/New_York", "2026-01-01T00:00:00Z", "UTC-5"}, {"America/New_York", "2026-07-01T00:00:00Z", "UTC-4"},
                   {"Not/AZone", "2026-07-01T00:00:00Z", "UTC+9"}};
    for (const auto& o : offsets)
        EXPECT_EQ(cityTexts({QUuid(), {}, {}, o.zone}, utc(o.iso), true, "Asia/Tokyo").offset, QString::fromLatin1(o.offset)) << o.zone;
}

}  // namespace
