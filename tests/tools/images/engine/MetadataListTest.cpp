/*
 * Checks how a nested property map becomes a sorted list of key-path entries and then named
 * sections. The tests call flattenProperties into an entry vector, then sortEntries, then
 * groupedMetadata; statusText is tested on its own.
 */
#include "tools/images/engine/MetadataList.h"

#include <gtest/gtest.h>

using namespace images::metadata;

// Braces around dictionary keys are dropped and the levels are joined with " > ". A list shows as
// "(100, 200)" and true as "1", and an empty dictionary adds no entry.
TEST(MetadataList, FlattenPropertiesIntoKeyPaths)
{
    const QVariantMap properties{
        {"PixelWidth", 640},
        {"ColorModel", "RGB"},
        {"{Exif}", QVariantMap{{"ExposureTime", 0.01}, {"ISOSpeedRatings", QVariantList{100, 200}}}},
        {"{GPS}", QVariantMap{{"Latitude", 48.5}, {"{Nested}", QVariantMap{{"Deep", "x"}}}}},
        {"{Empty}", QVariantMap{}},
        {"{MakerApple}", QVariantMap{{"Flag", true}}},
    };
    std::vector<Entry> entries;
    flattenProperties(properties, QString(), entries);
    // Needed before comparing: the map's own key order puts the braced keys after "PixelWidth",
    // because "{" sorts after letters.
    sortEntries(entries);
    const std::vector<Entry> expected = {
        {"ColorModel", "RGB"},
        {"Exif > ExposureTime", "0.01"},
        {"Exif > ISOSpeedRatings", "(100, 200)"},
        {"GPS > Latitude", "48.5"},
        {"GPS > Nested > Deep", "x"},
        {"MakerApple > Flag", "1"},
        {"PixelWidth", "640"},
    };
    EXPECT_EQ(entries, expected);
}

// A leaf a hundred levels down is past the depth limit and yields no entry at all, neither the
// leaf nor a cut-off path.
TEST(MetadataList, NestingIsBounded)
{
    QVariantMap deep{{"leaf", 1}};
    for (int i = 0; i < 100; ++i)
        deep = QVariantMap{{"{Level}", deep}};
    std::vector<Entry> entries;
    flattenProperties(deep, QString(), entries);
    EXPECT_TRUE(entries.empty());
}

// "gps" anywhere in the path, in any case, puts the entry in GPS ahead of EXIF, and ExifAux counts
// as EXIF. Only IPTC dates go to Date/Time; TIFF and Exif date keys stay in their own groups. Keys
// with no prefix fall in General.
TEST(MetadataList, GroupNames)
{
    const struct {
        const char* keyPath;
        const char* group;
    } cases[] = {
        {"Exif > ExposureTime", "EXIF"},       {"Exif > DateTimeDigitized", "EXIF"}, {"ExifAux > LensModel", "EXIF"},
        {"TIFF > Make", "TIFF"},               {"TIFF > DateTime", "TIFF"},          {"GPS > Latitude", "GPS"},
        {"GPS > TimeStamp", "GPS"},            {"IPTC > DateCreated", "Date/Time"},  {"IPTC > TimeCreated", "Date/Time"},
        {"PixelWidth", "General"},             {"ColorModel", "General"},            {"ProfileName", "General"},
        {"XMP > exif > GPSLatitude", "GPS"},   {"Exif > gpsLike", "GPS"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(groupName(QString::fromLatin1(c.keyPath)), QString::fromLatin1(c.group)) << c.keyPath;
}

// TIFF has no entries and so gets no section. Entries keep their sorted order inside a section, so
// ApertureValue comes before FNumber.
TEST(MetadataList, SectionsInDisplayOrderOnlyWhenNonEmpty)
{
    std::vector<Entry> entries = {{"PixelWidth", "1"}, {"GPS > Latitude", "2"}, {"Exif > FNumber", "3"},
                                  {"Exif > ApertureValue", "4"}, {"IPTC > DateCreated", "5"}};
    sortEntries(entries);
    const std::vector<Section> sections = groupedMetadata(entries);
    QStringList names;
    for (const Section& section : sections)
        names << section.name;
    EXPECT_EQ(names, (QStringList{"EXIF", "GPS", "Date/Time", "General"}));
    ASSERT_EQ(sections[0].entries.size(), 2u);
    EXPECT_EQ(sections[0].entries[0].keyPath, u"Exif > ApertureValue");
}

TEST(MetadataList, LocaleOrderIgnoresCaseFirst)
{
    std::vector<Entry> entries = {{"b", ""}, {"B", ""}, {"a", ""}, {"A10", ""}, {"A9", ""}};
    sortEntries(entries);
    QStringList order;
    for (const Entry& e : entries)
        order << e.keyPath;
    EXPECT_EQ(order.first(), u"a");
    EXPECT_LT(order.indexOf("A9"), order.indexOf("b"));
    EXPECT_LT(order.indexOf("A10"), order.indexOf("B"));
}

// While loading, the count is ignored. One entry still reads "entries", and zero gives the
// no-metadata text.
TEST(MetadataList, StatusTexts)
{
    EXPECT_EQ(statusText(true, 5), u"Loading metadata…");
    EXPECT_EQ(statusText(false, 1), u"Found 1 metadata entries");
    EXPECT_EQ(statusText(false, 42), u"Found 42 metadata entries");
    EXPECT_EQ(statusText(false, 0), u"No EXIF metadata found in this image");
}
