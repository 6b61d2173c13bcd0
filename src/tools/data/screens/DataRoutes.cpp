#include "tools/data/screens/DataRoutes.h"

#include "tools/data/screens/CSSToolsView.h"
#include "tools/data/screens/HTMLPreviewView.h"
#include "tools/data/screens/JSMinifierView.h"
#include "tools/data/screens/MarkdownPreviewView.h"
#include "tools/data/screens/SQLFormatterView.h"

QList<ToolRoute> dataRoutes()
{
    return {
        // Code tools
        {QStringLiteral("Markdown Preview"), makeToolScreen<MarkdownPreviewView>},
        {QStringLiteral("SQL Formatter"), makeToolScreen<SQLFormatterView>},
        {QStringLiteral("CSS Tools"), makeToolScreen<CSSToolsView>},
        {QStringLiteral("JS Minifier"), makeToolScreen<JSMinifierView>},
        {QStringLiteral("HTML Preview"), makeToolScreen<HTMLPreviewView>},
    };
}
