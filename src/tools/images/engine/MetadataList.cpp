/*
 * Turns nested property dictionaries into the rows of a list and its sections. flattenProperties
 * walks each dictionary depth first, building one path per value and its text through valueText.
 * sortEntries orders the rows, and groupedMetadata files each row under the first matching
 * section, in the fixed section order. The rest are fixed texts for the status line and button.
 */
#include "tools/images/engine/MetadataList.h"

#include "common/Numbers.h"

#include <QCollator>
#include <QDateTime>

#include <algorithm>

namespace images::metadata {

QString valueText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString: return value.toString();
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Long:
    // Signed kinds use toLongLong and unsigned ones toULongLong, so 2^64-1 prints whole rather
    // than as a negative number.
    case QMetaType::Short: return QString::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::ULong:
    case QMetaType::UShort: return QString::number(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: return numbers::shortest(value.toDouble());
    case QMetaType::QDateTime: return value.toDateTime().toString(Qt::ISODate);
    // Raw bytes show only their count: 512 bytes give "512 bytes".
    case QMetaType::QByteArray: return numbers::format("%lld bytes", static_cast<long long>(value.toByteArray().size()));
    case QMetaType::QVariantList: {
        QStringList parts;
        // Items recurse, so [1, [2, 3]] gives "(1, (2, 3))".
        for (const QVariant& item : value.toList())
            parts.append(valueText(item));
        return QStringLiteral("(") + parts.join(QStringLiteral(", ")) + QStringLiteral(")");
    }
    default: return value.toString();
    }
}

void flattenProperties(const QVariantMap& properties, const QString& prefix, std::vector<Entry>& out, int depth)
{
    // Depth starts at 0, so anything below maxNesting levels is silently dropped.
    if (depth > maxNesting)
        return;
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        QString name = it.key();
        // Braces are removed anywhere in the key, at every level.
        name.remove(u'{').remove(u'}');
        const QString path = prefix.isEmpty() ? name : prefix + QStringLiteral(" > ") + name;
        if (it.value().typeId() == QMetaType::QVariantMap)
            flattenProperties(it.value().toMap(), path, out, depth + 1);
        else
            out.push_back({path, valueText(it.value())});
    }
}

QString groupName(const QString& keyPath)
{
    const QString lower = keyPath.toLower();
    // The order decides ties. "TIFF > DateTime" contains "tiff" and goes to TIFF, not Date/Time,
    // and "Exif > GPSVersion" goes to GPS.
    if (lower.contains(u"gps"))
        return QStringLiteral("GPS");
    if (lower.contains(u"exif"))
        return QStringLiteral("EXIF");
    if (lower.contains(u"tiff"))
        return QStringLiteral("TIFF");
    if (lower.contains(u"date") || lower.contains(u"time"))
        return QStringLiteral("Date/Time");
    return QStringLiteral("General");
}

const QStringList& groupOrder()
{
    static const QStringList order = {QStringLiteral("EXIF"), QStringLiteral("TIFF"), QStringLiteral("GPS"),
                                      QStringLiteral("Date/Time"), QStringLiteral("General")};
    return order;
}

void sortEntries(std::vector<Entry>& entries)
{
    QCollator collator;  // the user's locale, as the list is read
    // Paths the collator finds equal keep their flattened order.
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const Entry& a, const Entry& b) { return collator.compare(a.keyPath, b.keyPath) < 0; });
}

std::vector<Section> groupedMetadata(const std::vector<Entry>& entries)
{
    std::vector<Section> sections;
    // Each section scans every entry, so rows keep their incoming order within it.
    for (const QString& name : groupOrder()) {
        Section section{name, {}};
        for (const Entry& entry : entries) {
            if (groupName(entry.keyPath) == name)
                section.entries.push_back(entry);
        }
        if (!section.entries.empty())
            sections.push_back(std::move(section));
    }
    return sections;
}

QString statusText(bool loading, std::int64_t entryCount)
{
    if (loading)
        return QStringLiteral("Loading metadata…");
    if (entryCount > 0)
        return numbers::format("Found %lld metadata entries", static_cast<long long>(entryCount));
    return QStringLiteral("No EXIF metadata found in this image");
}

QString stripButtonTitle() { return QStringLiteral("Strip All Metadata & Save"); }

QString strippedConfirmation() { return QStringLiteral("Metadata stripped and saved"); }

}  // namespace images::metadata
