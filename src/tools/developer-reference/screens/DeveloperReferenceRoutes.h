#pragma once

#include "toolkit/ToolContext.h"

// The reference and network tools' screens by catalog name.
QList<ToolRoute> developerReferenceRoutes();
