#pragma once

#include "toolkit/ToolContext.h"

// The clock area's screens by catalog name.
QList<ToolRoute> clockRoutes();
