#include "tools/images/engine/MetadataReader.h"

#include <cstddef>
#include <cstdint>

// The metadata read over any bytes: exiv2 (which throws on damaged files), libheif's blocks, our own
// figures, text chunks and comments, and the mapping to key paths. Nothing may escape or crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        images::metadata::initializeLibrary();
        return true;
    }();
    (void)ready;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::vector<images::metadata::Entry> entries = images::metadata::readMetadata(bytes);
    for (const images::metadata::Entry& entry : entries) {
        if (entry.keyPath.isEmpty())
            __builtin_trap();
    }
    images::metadata::groupedMetadata(entries);
    return 0;
}
