#pragma once

#include "catalog/Tool.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;

struct ToolRoute {
    QString name;
    QWidget* (*make)(std::function<void()> onBack);
};

// Turns a tool into its screen by the tool's exact name; any other name gets the placeholder.
namespace ToolRouter {
QWidget* toolView(const Tool& tool, std::function<void()> onBack);
const QList<ToolRoute>& table();
}  // namespace ToolRouter
