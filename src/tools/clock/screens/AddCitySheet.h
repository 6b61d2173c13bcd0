#pragma once

#include "tools/clock/engine/ZoneTexts.h"
#include "tools/clock/screens/PickListSheet.h"

#include <memory>

// Adds a city from the catalog, searched by name or country; cities already shown cannot be added again.
class AddCitySheet : public PickListSheet {
    Q_OBJECT
public:
    AddCitySheet(QList<WorldCity> cities, std::function<void(const WorldCity&)> onAdd, QWidget* parent);

private:
    AddCitySheet(std::shared_ptr<QList<WorldCity>> shown, QList<WorldCity> cities, std::function<void(const WorldCity&)> onAdd,
                 QWidget* parent);
};
