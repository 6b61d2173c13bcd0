#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <cstdint>
#include <vector>

// Strip EXIF's list: the file's properties as nested dictionaries, flattened into key paths
// ("Exif > ExposureTime") with one text per value, sorted and grouped into five sections.
namespace images::metadata {

struct Entry {
    QString keyPath;
    QString value;
    bool operator==(const Entry&) const = default;
};

// Dictionaries nested deeper than this are not followed (the files' own nesting is two or three).
inline constexpr int maxNesting = 16;

// Appends one entry per value that is not a dictionary. A key loses its braces ("{Exif}" gives
// "Exif"); a nested key's path is the prefix, " > " and its name. An empty dictionary adds nothing.
void flattenProperties(const QVariantMap& properties, const QString& prefix, std::vector<Entry>& out, int depth = 0);

// One value as text: a text unchanged, numbers in the C locale, a list as "(a, b)" on one line.
QString valueText(const QVariant& value);

// The section of a key path: "GPS", "EXIF", "TIFF", "Date/Time" or "General", by what the lower-cased
// path contains, tested in that order ("date" and "time" both mean "Date/Time").
QString groupName(const QString& keyPath);
// The sections' display order.
const QStringList& groupOrder();

// Sorted by key path in the locale's order (QCollator), ascending; equal paths keep their order.
void sortEntries(std::vector<Entry>& entries);

struct Section {
    QString name;
    std::vector<Entry> entries;
};
// The non-empty sections in display order, entries in list order within each.
std::vector<Section> groupedMetadata(const std::vector<Entry>& entries);

// The status line: "Loading metadata…", "Found 3 metadata entries" or "No EXIF metadata found in this image".
QString statusText(bool loading, std::int64_t entryCount);
QString stripButtonTitle();
QString strippedConfirmation();

}  // namespace images::metadata
