#include "platform/core/ModuleLoader.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

QFunctionPointer loadModuleEntry(const QString& name, const char* entry)
{
    QStringList folders{QCoreApplication::applicationDirPath()};
#ifdef FARROWBY_MODULE_DIR
    folders.append(QStringLiteral(FARROWBY_MODULE_DIR));
#endif
    for (const QString& folder : folders) {
        QLibrary library(folder + u'/' + name);
        if (!library.load())
            continue;
        if (QFunctionPointer function = library.resolve(entry))
            return function;
    }
    return nullptr;
}
