/*
 * Offers catalog cities in a pick list. Each search refills a list shared by both callbacks, and
 * rows for cities already in `cities` are marked. A chosen index is looked up in that same list
 * before onAdd gets the city.
 */
#include "tools/clock/screens/AddCitySheet.h"

AddCitySheet::AddCitySheet(QList<WorldCity> cities, std::function<void(const WorldCity&)> onAdd, QWidget* parent)
    : AddCitySheet(std::make_shared<QList<WorldCity>>(), std::move(cities), std::move(onAdd), parent)
{
}

// `shown` holds the entries of the present search, shared by the list and the choice.
AddCitySheet::AddCitySheet(std::shared_ptr<QList<WorldCity>> shown, QList<WorldCity> cities,
                           std::function<void(const WorldCity&)> onAdd, QWidget* parent)
    : PickListSheet(
          QStringLiteral("Add City"), QStringLiteral("Search cities..."),
          [shown, cities](const QString& search) {
              *shown = filterCities(search);
              QList<Row> rows;
              for (const WorldCity& entry : *shown)
                  rows.append({entry.name, entry.country, isAlreadyAdded(cities, entry)});
              return rows;
          },
          [shown, onAdd](qsizetype i) {
              // An index outside the present matches is ignored.
              if (i >= 0 && i < shown->size())
                  onAdd(shown->at(i));
          },
          parent)
{
}
