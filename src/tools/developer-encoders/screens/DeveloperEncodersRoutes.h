#pragma once

#include "toolkit/ToolContext.h"

// The developer encoders area's screens by catalog name.
QList<ToolRoute> developerEncodersRoutes();
