#include "tools/data/screens/DataRoutes.h"

#include "tools/data/screens/CSVJSONView.h"
#include "tools/data/screens/JSONDiffView.h"
#include "tools/data/screens/JSONFormatterView.h"
#include "tools/data/screens/YAMLJSONView.h"

QList<ToolRoute> dataRoutes()
{
    QList<ToolRoute> rows;
    // JSON, YAML and CSV.
    rows += {
        {QStringLiteral("JSON Formatter"), makeToolScreen<JSONFormatterView>},
        {QStringLiteral("JSON Diff"), makeToolScreen<JSONDiffView>},
        {QStringLiteral("YAML ↔ JSON"), makeToolScreen<YAMLJSONView>},
        {QStringLiteral("CSV ↔ JSON"), makeToolScreen<CSVJSONView>},
    };
    return rows;
}
