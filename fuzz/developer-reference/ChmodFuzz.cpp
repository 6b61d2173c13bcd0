#include "tools/developer-reference/engine/ChmodMode.h"

#include <cstddef>
#include <cstdint>

// The octal and symbolic readers on any text: a mode read back from either form is the same mode.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(data), qsizetype(size / 2));
    if (const auto mode = parseOctalPermissions(text)) {
        if (parseOctalPermissions(mode->octalString()) != mode || parseSymbolicPermissions(mode->symbolicPermissions()) != mode)
            __builtin_trap();
    }
    if (const auto mode = parseSymbolicPermissions(text)) {
        if (parseSymbolicPermissions(mode->symbolicPermissions()) != mode || mode->octalString().size() > 4)
            __builtin_trap();
    }
    return 0;
}
