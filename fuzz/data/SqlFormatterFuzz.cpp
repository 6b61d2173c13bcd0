#include "tools/data/engine/SqlFormatter.h"

#include <cstddef>
#include <cstdint>

// Every literal and comment comes out of the formatter unchanged and in order, in both cases.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(data), qsizetype(size / 2));
    const SqlFormatter::Protected pieces = SqlFormatter::protectLiterals(text);
    if (pieces.pieces.restore(pieces.text) != text)
        __builtin_trap();
    for (const bool upper : {true, false}) {
        if (!pieces.pieces.allAppearInOrder(SqlFormatter::formatSQL(text, upper)))
            __builtin_trap();
    }
    return 0;
}
