#pragma once

#include "toolkit/ToolContext.h"

// The PDF area's screens by catalog name.
QList<ToolRoute> pdfRoutes();
