#pragma once

#include "toolkit/ToolContext.h"

// The math area's screens by catalog name.
QList<ToolRoute> mathRoutes();
