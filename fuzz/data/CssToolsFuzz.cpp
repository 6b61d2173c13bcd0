#include "tools/data/engine/CssTools.h"

#include <cstddef>
#include <cstdint>

// Strings and url(...) references come out of the minifier and the prettifier unchanged and in order.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(data), qsizetype(size / 2));
    const CssTools::Protected pieces = CssTools::protectPieces(text);
    for (const QString& output : {CssTools::minify(text), CssTools::prettify(text)}) {
        if (!pieces.pieces.allAppearInOrder(output))
            __builtin_trap();
    }
    return 0;
}
