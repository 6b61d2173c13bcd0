/*
 * Takes the catalog entry named `name`, or an entry carrying only that name when the catalog has
 * none.
 */
#include "toolkit/ToolContext.h"

ToolContext toolContext(const QString& name, std::function<void()> onBack, ToolServices* services)
{
    ToolContext context;
    if (std::optional<Tool> tool = Tool::named(name))
        context.tool = *tool;
    else
        context.tool.name = name;
    context.onBack = std::move(onBack);
    context.services = services;
    return context;
}
