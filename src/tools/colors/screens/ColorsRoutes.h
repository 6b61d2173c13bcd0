#pragma once

#include "toolkit/ToolContext.h"

// The colour area's screens by catalog name.
QList<ToolRoute> colorsRoutes();
