#pragma once

#include "toolkit/ToolContext.h"

// The developer encoders' screens by catalog name.
QList<ToolRoute> developerEncodersRoutes();
