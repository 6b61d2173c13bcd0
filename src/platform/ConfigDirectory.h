#pragma once

#include <QString>

// The user's configuration folder by the XDG base-directory rules: $XDG_CONFIG_HOME when it is an
// absolute path, otherwise ~/.config. A relative value is ignored, so files never land wherever the
// program happened to be started.
QString configHome();
