/*
 * Caps a value's text and inserts values into dictionaries, merging repeated keys into lists.
 */
#include "tools/images/engine/MetadataProperties.h"

namespace images::metadata {

namespace {
constexpr qsizetype maxValueLength = 2000;
}  // namespace

QString shortened(QString text)
{
    // Beyond 2000 characters, the first 2000 stay and an ellipsis follows.
    if (text.size() > maxValueLength)
        text = text.left(maxValueLength) + QStringLiteral("…");
    return text;
}

void insertValue(QVariantMap& map, const QString& key, const QVariant& value)
{
    auto found = map.find(key);
    if (found == map.end()) {
        map.insert(key, value);
        return;
    }
    // Inserting a, b, c under one key gives the list (a, b, c).
    QVariantList list = found->typeId() == QMetaType::QVariantList ? found->toList() : QVariantList{*found};
    list.append(value);
    *found = list;
}

void insertNested(QVariantMap& root, const QString& dictionary, const QString& key, const QVariant& value)
{
    QVariantMap inner = root.value(dictionary).toMap();
    insertValue(inner, key, value);
    root.insert(dictionary, inner);
}

}  // namespace images::metadata
