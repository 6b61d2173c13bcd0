#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// Building the nested property dictionaries Strip EXIF lists: shared by our own readers and by the
// metadata library's reader in the images module.
namespace images::metadata {

// One value's text is shown on one row; a longer one (a whole embedded document) is cut here.
QString shortened(QString text);
// Inserts a value; a key seen again (IPTC keywords repeat) collects its values into one list.
void insertValue(QVariantMap& map, const QString& key, const QVariant& value);
void insertNested(QVariantMap& root, const QString& dictionary, const QString& key, const QVariant& value);

}  // namespace images::metadata
