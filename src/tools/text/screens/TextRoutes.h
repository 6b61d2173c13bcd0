#pragma once

#include "toolkit/ToolContext.h"

// The text area's screens by catalog name.
QList<ToolRoute> textRoutes();
