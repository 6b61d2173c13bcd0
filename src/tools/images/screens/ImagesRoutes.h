#pragma once

#include "toolkit/ToolContext.h"

// The image area's screens by catalog name.
QList<ToolRoute> imagesRoutes();
