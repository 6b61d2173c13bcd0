#pragma once

#include "catalog/Tool.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;
class ToolServices;

// What a tool screen is made from: its catalog entry (its title comes from there), what going back
// does, and the services it may use.
struct ToolContext {
    Tool tool;
    std::function<void()> onBack;
    ToolServices* services = nullptr;  // none: the system's
};

// One row of an area's route table: the tool's exact catalog name and how to make its screen.
struct ToolRoute {
    QString name;
    QWidget* (*make)(const ToolContext& context);
};

// Makes a route's factory from a screen type constructed from a ToolContext.
template <typename View>
QWidget* makeToolScreen(const ToolContext& context)
{
    return new View(context);
}

// A context for the catalog tool named `name` (a test or a screen shown outside the browser).
ToolContext toolContext(const QString& name, std::function<void()> onBack = [] {}, ToolServices* services = nullptr);
