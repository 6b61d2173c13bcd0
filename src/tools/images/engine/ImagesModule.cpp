/*
 * Finds the module's entry point by name and keeps the function table it returns.
 */
#include "tools/images/engine/ImagesModule.h"

#include "platform/core/ModuleLoader.h"

namespace images::module {

namespace {

const Functions* loadFromDisk()
{
    if (auto entry = reinterpret_cast<FunctionsEntry>(loadModuleEntry(QStringLiteral("libfarrowby_images"), entryName)))
        return entry();
    return nullptr;
}

}  // namespace

const Functions* load()
{
    // A function-local static, so the load runs once and a failed load stays null.
    static const Functions* const loaded = loadFromDisk();
    return loaded;
}

}  // namespace images::module
