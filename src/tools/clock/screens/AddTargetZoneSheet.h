#pragma once

#include "tools/clock/engine/ZoneTexts.h"
#include "tools/clock/screens/PickListSheet.h"

#include <memory>

// Adds a target zone to the converter from the offered zones, searched by label or id.
class AddTargetZoneSheet : public PickListSheet {
    Q_OBJECT
public:
    AddTargetZoneSheet(QList<ZoneEntry> zones, QList<QByteArray> selected, std::function<void(const QByteArray&)> onAdd,
                       QWidget* parent);

private:
    AddTargetZoneSheet(std::shared_ptr<QList<ZoneEntry>> shown, QList<ZoneEntry> zones, QList<QByteArray> selected,
                       std::function<void(const QByteArray&)> onAdd, QWidget* parent);
};
