#pragma once

#include <QFunctionPointer>
#include <QString>

// The parts of the program that pull in large libraries (network, PDF, images, web preview) are
// modules loaded on first use, so start-up does not pay for them. This finds module `name`
// ("libfarrowby_pdf", …) next to the executable, then in the build tree, and returns the function it
// exports as `entry`, or nullptr when no module can be loaded. A loaded module stays loaded for the
// life of the process.
QFunctionPointer loadModuleEntry(const QString& name, const char* entry);
