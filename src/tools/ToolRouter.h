#pragma once

#include "toolkit/ToolContext.h"

// Turns a tool into its screen by the tool's exact catalog name. The areas' route tables are joined
// here; a catalog name no area routes yet, and any name the catalog does not know, gets the
// placeholder screen.
namespace ToolRouter {
QWidget* toolView(const Tool& tool, std::function<void()> onBack, ToolServices* services = nullptr);
// Every catalog tool's row, in catalog order: the area's factory or the placeholder's.
const QList<ToolRoute>& table();
// The rows the areas export, in the order the areas are listed (a name may appear twice here only by
// mistake; a test checks it does not).
const QList<ToolRoute>& areaRoutes();
}  // namespace ToolRouter
