#include "common/JsonReader.h"
#include "common/JsonWriter.h"

#include <cstddef>
#include <cstdint>

// The reader over any bytes; whatever it accepts, the writer's text reads back to the same text, in
// every layout.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    json::ReadOptions options;
    options.allowFragments = (size & 1) != 0;
    options.maxDepth = 64;
    const json::ReadResult result = json::read(bytes, options);
    if (!result.ok()) {
        if (result.error->offset > qsizetype(size) || result.error->message.isEmpty())
            __builtin_trap();
        return 0;
    }
    for (const json::WriteOptions& layout : {json::WriteOptions{}, json::WriteOptions{true, true, true}}) {
        const json::WriteResult written = json::write(result.value, layout);
        if (!written.ok())
            __builtin_trap();  // a read value holds only numbers JSON can spell
        json::ReadOptions again;
        again.allowFragments = true;
        const json::ReadResult reread = json::read(written.text, again);
        if (!reread.ok() || json::write(reread.value, layout).text != written.text)
            __builtin_trap();
    }
    return 0;
}
