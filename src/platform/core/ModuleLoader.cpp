/*
 * Finds and loads optional shared-library modules. loadModuleEntry walks moduleFolders() for the
 * running program's folder and returns the entry symbol from the first library that both loads and
 * exports it.
 */
#include "platform/core/ModuleLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

QString installedModuleFolder(const QString& programFolder)
{
    return QDir::cleanPath(programFolder + QStringLiteral("/" FARROWBY_INSTALLED_MODULE_DIR));
}

QStringList moduleFolders(const QString& programFolder)
{
    const QString installed = installedModuleFolder(programFolder);
    if (QFileInfo(installed).isDir())
        return {installed};
    QStringList folders{programFolder};
#ifdef FARROWBY_BUILD_MODULE_DIR
    // Leaving out the build folder when it equals the program folder stops each library from being
    // tried twice.
    if (const QString build = QStringLiteral(FARROWBY_BUILD_MODULE_DIR); build != programFolder)
        folders.append(build);
#endif
    return folders;
}

QFunctionPointer loadModuleEntry(const QString& name, const char* entry)
{
    for (const QString& folder : moduleFolders(QCoreApplication::applicationDirPath())) {
        QLibrary library(folder + u'/' + name);
        // A library that fails to load or lacks the symbol falls through to the next folder.
        if (!library.load())
            continue;
        if (QFunctionPointer function = library.resolve(entry))
            return function;
    }
    return nullptr;
}
