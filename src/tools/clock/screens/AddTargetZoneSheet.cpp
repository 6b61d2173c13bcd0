/*
 * Offers zones in a pick list. Each search refills a list shared by both callbacks, and zones
 * already in `selected` are marked. The chosen index is read from that same list; QList::value
 * gives a default entry for an index outside it, so such an index hands onAdd an empty id.
 */
#include "tools/clock/screens/AddTargetZoneSheet.h"

AddTargetZoneSheet::AddTargetZoneSheet(QList<ZoneEntry> zones, QList<QByteArray> selected,
                                       std::function<void(const QByteArray&)> onAdd, QWidget* parent)
    : AddTargetZoneSheet(std::make_shared<QList<ZoneEntry>>(), std::move(zones), std::move(selected), std::move(onAdd), parent)
{
}

// `shown` holds the entries of the present search, shared by the list and the choice.
AddTargetZoneSheet::AddTargetZoneSheet(std::shared_ptr<QList<ZoneEntry>> shown, QList<ZoneEntry> zones, QList<QByteArray> selected,
                                       std::function<void(const QByteArray&)> onAdd, QWidget* parent)
    : PickListSheet(
          QStringLiteral("Add Time Zone"), QStringLiteral("Search..."),
          [shown, zones, selected](const QString& search) {
              *shown = filterZones(zones, search);
              QList<Row> rows;
              // Zone rows have no second line of text.
              for (const ZoneEntry& entry : *shown)
                  rows.append({entry.label, QString(), selected.contains(entry.id)});
              return rows;
          },
          [shown, onAdd](qsizetype i) { onAdd(shown->value(i).id); }, parent)
{
}
