#pragma once

#include "toolkit/ToolContext.h"

// The data area's screens by catalog name.
QList<ToolRoute> dataRoutes();
