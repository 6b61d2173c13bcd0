/*
 * Maps a catalog tool to its screen by exact name. Areas export their routes, and anything not
 * routed falls back to the placeholder screen. Both tables are built once on first use.
 */
#include "tools/ToolRouter.h"

#include "toolkit/PlaceholderToolView.h"
#include "tools/AreaRoutes.h"

#include <QHash>

const QList<ToolRoute>& ToolRouter::areaRoutes()
{
    static const QList<ToolRoute> rows = allAreaRoutes();
    return rows;
}

const QList<ToolRoute>& ToolRouter::table()
{
    // Hashes the area rows by name, then walks the catalog so the result follows catalog order.
    static const QList<ToolRoute> rows = [] {
        QHash<QString, ToolRoute> byName;
        for (const ToolRoute& route : areaRoutes())
            byName.insert(route.name, route);
        QList<ToolRoute> table;
        for (const Tool& tool : Tool::allTools())
            table.append(byName.value(tool.name, ToolRoute{tool.name, makeToolScreen<PlaceholderToolView>}));
        return table;
    }();
    return rows;
}

QWidget* ToolRouter::toolView(const Tool& tool, std::function<void()> onBack, ToolServices* services)
{
    const ToolContext context{tool, std::move(onBack), services};
    // Linear scan; the first area row whose name matches builds the screen.
    for (const ToolRoute& route : areaRoutes()) {
        if (route.name == tool.name)
            return route.make(context);
    }
    return new PlaceholderToolView(context);
}
