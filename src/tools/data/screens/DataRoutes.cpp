#include "tools/data/screens/DataRoutes.h"

#include "tools/data/screens/CSSToolsView.h"
#include "tools/data/screens/JSMinifierView.h"
#include "tools/data/screens/SQLFormatterView.h"

QList<ToolRoute> dataRoutes()
{
    return {
        // Code tools
        {QStringLiteral("SQL Formatter"), makeToolScreen<SQLFormatterView>},
        {QStringLiteral("CSS Tools"), makeToolScreen<CSSToolsView>},
        {QStringLiteral("JS Minifier"), makeToolScreen<JSMinifierView>},
    };
}
