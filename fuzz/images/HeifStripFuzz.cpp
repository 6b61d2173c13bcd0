#include "tools/images/engine/HeifStrip.h"

#include <cstddef>
#include <cstdint>

// The HEIF item rewriter over any bytes: it never reads outside them, the file it gives keeps the
// source's length (no offset into it moves), and that file has no metadata item left to take out.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QByteArray> stripped = images::strip::stripHeifMetadataItems(bytes);
    if (!stripped)
        return 0;
    if (stripped->size() != bytes.size())
        __builtin_trap();
    if (images::strip::stripHeifMetadataItems(*stripped) != stripped)
        __builtin_trap();
    return 0;
}
