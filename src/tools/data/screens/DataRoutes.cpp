/*
 * Builds the data area's list of routes. Each route pairs a catalog name with the factory for its
 * screen. The comments inside the list group the entries into JSON, YAML and CSV tools and code
 * tools.
 */
#include "tools/data/screens/DataRoutes.h"

#include "tools/data/screens/CSSToolsView.h"
#include "tools/data/screens/CSVJSONView.h"
#include "tools/data/screens/HTMLPreviewView.h"
#include "tools/data/screens/JSMinifierView.h"
#include "tools/data/screens/JSONDiffView.h"
#include "tools/data/screens/JSONFormatterView.h"
#include "tools/data/screens/MarkdownPreviewView.h"
#include "tools/data/screens/SQLFormatterView.h"
#include "tools/data/screens/YAMLJSONView.h"

QList<ToolRoute> dataRoutes()
{
    // A screen's name here is the key the catalog looks it up by. Renaming an entry means changing
    // the matching catalog name too.
    return {
        // JSON, YAML and CSV
        {QStringLiteral("JSON Formatter"), makeToolScreen<JSONFormatterView>},
        {QStringLiteral("JSON Diff"), makeToolScreen<JSONDiffView>},
        {QStringLiteral("YAML ↔ JSON"), makeToolScreen<YAMLJSONView>},
        {QStringLiteral("CSV ↔ JSON"), makeToolScreen<CSVJSONView>},
        // Code tools
        {QStringLiteral("Markdown Preview"), makeToolScreen<MarkdownPreviewView>},
        {QStringLiteral("SQL Formatter"), makeToolScreen<SQLFormatterView>},
        {QStringLiteral("CSS Tools"), makeToolScreen<CSSToolsView>},
        {QStringLiteral("JS Minifier"), makeToolScreen<JSMinifierView>},
        {QStringLiteral("HTML Preview"), makeToolScreen<HTMLPreviewView>},
    };
}
