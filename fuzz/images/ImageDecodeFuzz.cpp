#include "tools/images/engine/ImageDecoder.h"
#include "tools/images/engine/ImageLimits.h"

#include <cstddef>
#include <cstdint>

// The decode path with its limits over any bytes: sniffing, Qt's readers behind our pixel limit,
// libheif, the orientation. A decoded picture never exceeds the limit.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const images::DecodedImage decoded = images::decodeBytes(bytes);
    if (decoded.ok()) {
        if (decoded.image.isNull() || !images::withinPixelLimit(decoded.image.width(), decoded.image.height()))
            __builtin_trap();
        if (decoded.pixelSize != decoded.image.size())
            __builtin_trap();
    }
    return 0;
}
