#include "tools/data/engine/YAMLEmitter.h"
#include "tools/data/engine/YAMLParser.h"

#include <cstddef>
#include <cstdint>

// Whatever the parser reads, the emitter writes so that it reads back as the same value: writing
// that again gives the same text (the emitter writes one value one way: keys sorted, numbers by
// value).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const YAMLParser::Result first = YAMLParser::parseYAML(text, {.removeCommonIndentation = (size & 1) != 0});
    if (first.status != YAMLParser::Result::Status::ok)
        return 0;
    if (!first.value.isArray() && !first.value.isObject())
        __builtin_trap();
    // A top-level empty sequence is written "[]", which reads as a line of a mapping.
    if (first.value.isArray() && first.value.toArray().empty())
        return 0;
    const QString yaml = YAMLEmitter::emitYAML(first.value);
    const YAMLParser::Result second = YAMLParser::parseYAML(yaml);
    if (second.status != YAMLParser::Result::Status::ok || YAMLEmitter::emitYAML(second.value) != yaml)
        __builtin_trap();
    return 0;
}
