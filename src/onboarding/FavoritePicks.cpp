/*
 * Reads, writes and toggles the first-run favourites, which are kept as a JSON array of names.
 */
#include "onboarding/FavoritePicks.h"

#include <QJsonArray>

namespace FavoritePicks {

QStringList fromStored(const QJsonValue& stored)
{
    if (!stored.isArray())
        return {};
    QStringList names;
    for (const QJsonValue& element : stored.toArray()) {
        // A single non-string element discards the whole stored list.
        if (!element.isString())
            return {};
        names.append(element.toString());
    }
    return names;
}

QJsonValue toStored(const QStringList& names) { return QJsonArray::fromStringList(names); }

Outcome toggle(QStringList& names, const QString& name)
{
    if (names.contains(name)) {
        names.removeAll(name);
        return Outcome::removed;
    }
    // Removal is checked first, so a full list can still drop a pick.
    if (atLimit(names))
        return Outcome::refused;
    names.append(name);
    return Outcome::added;
}

}  // namespace FavoritePicks
