#include "tools/images/engine/ImagesModule.h"

#include <QCoreApplication>
#include <QLibrary>

namespace images::module {

namespace {

const Functions* loadFromDisk()
{
    QStringList folders{QCoreApplication::applicationDirPath()};
#ifdef FARROWBY_IMAGES_MODULE_DIR
    folders.append(QStringLiteral(FARROWBY_IMAGES_MODULE_DIR));
#endif
    for (const QString& folder : folders) {
        QLibrary library(folder + QStringLiteral("/libfarrowby_images"));
        // The module stays loaded for the life of the process.
        if (!library.load())
            continue;
        if (auto entry = reinterpret_cast<FunctionsEntry>(library.resolve(entryName)))
            if (const Functions* functions = entry())
                return functions;
    }
    return nullptr;
}

}  // namespace

const Functions* load()
{
    static const Functions* const loaded = loadFromDisk();
    return loaded;
}

}  // namespace images::module
