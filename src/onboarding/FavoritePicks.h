#pragma once

#include <QJsonValue>
#include <QStringList>

// The favourites chosen during the first run: at most 12, in the order picked. Names the catalog
// does not know are kept: they count, and are written back with every change.
namespace FavoritePicks {

constexpr int limit = 12;

enum class Outcome { added, removed, refused };

// The stored list when it is a non-empty array of strings; otherwise none.
QStringList fromStored(const QJsonValue& stored);
QJsonValue toStored(const QStringList& names);
// A pick is refused while the list holds the limit or more.
inline bool atLimit(const QStringList& names) { return names.size() > limit - 1; }
// Unpicks every copy of a picked name, or appends an unpicked one unless the list is full.
Outcome toggle(QStringList& names, const QString& name);

}  // namespace FavoritePicks
