#pragma once

#include <QFunctionPointer>
#include <QString>
#include <QStringList>

// The parts of the program that pull in large libraries (network, PDF, images, web preview) are
// modules loaded on first use, so start-up does not pay for them. This finds module `name`
// ("libfarrowby_pdf", …) in moduleFolders() and returns the function it exports as `entry`, or nullptr
// when no module can be loaded. A loaded module stays loaded for the life of the process.
QFunctionPointer loadModuleEntry(const QString& name, const char* entry);

// Where the modules of a program started from `programFolder` are. An installed program has its own
// module folder beside its bin folder (../lib/…/farrowby) and looks nowhere else, so it never picks up
// a module of some build left on the machine; a program run from a build finds them beside itself,
// and the test programs in the build tree's own folder.
QStringList moduleFolders(const QString& programFolder);
// The module folder of a program installed in `programFolder`, whether it exists or not.
QString installedModuleFolder(const QString& programFolder);
