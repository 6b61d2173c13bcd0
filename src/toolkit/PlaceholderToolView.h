#pragma once

#include "toolkit/ToolScreen.h"
#include "catalog/Tool.h"

// The screen of a tool that has no screen of its own yet.
class PlaceholderToolView : public ToolScreen {
    Q_OBJECT
public:
    explicit PlaceholderToolView(const ToolContext& context, QWidget* parent = nullptr);
};
