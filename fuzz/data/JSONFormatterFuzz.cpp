#include "common/JsonReader.h"
#include "common/JsonWriter.h"
#include "tools/data/engine/JSONFormatter.h"

#include <cstddef>
#include <cstdint>

namespace {

// The value a text stands for, written in one canonical way (keys sorted, the last duplicate kept).
QByteArray meaning(QByteArrayView text)
{
    const json::ReadResult result = json::read(text);
    if (!result.ok())
        __builtin_trap();
    return json::write(result.value, {false, true, false}).text;
}

}  // namespace

// Both layouts of any bytes: the output reads back as the same value, formatting the output again
// changes nothing, and the output handed on in pieces is the same text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));
    const bool valid = !json::check(input);
    for (const bool pretty : {true, false}) {
        const JSONFormatter::Formatted formatted = JSONFormatter::formatUtf8(input, pretty, pretty);
        if (formatted.valid != valid)
            __builtin_trap();
        QByteArray streamed;
        const JSONFormatter::Streamed pieces =
            JSONFormatter::formatUtf8(input, pretty, pretty, [&](QByteArrayView piece) { streamed += piece; });
        if (pieces.valid != valid || pieces.complete != formatted.output.has_value())
            __builtin_trap();
        if (!formatted.output)
            continue;
        if (streamed != *formatted.output)
            __builtin_trap();
        if (meaning(*formatted.output) != meaning(input))
            __builtin_trap();
        const JSONFormatter::Formatted again = JSONFormatter::formatUtf8(*formatted.output, pretty, pretty);
        if (again.output != formatted.output)
            __builtin_trap();
    }
    return 0;
}
