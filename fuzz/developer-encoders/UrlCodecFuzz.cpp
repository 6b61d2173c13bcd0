#include "tools/developer-encoders/engine/UrlCodec.h"

#include <cstddef>
#include <cstdint>

// The strict decoder over any UTF-16 text; whatever it decodes encodes and decodes back to itself,
// and encoding a text without lone surrogates decodes back to that text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(data), qsizetype(size / 2));
    using namespace UrlCodec;
    const Conversion conversion = convert(text, Mode::decode, EncodingStyle::queryValue);
    if (conversion.failed && conversion.output != text)
        __builtin_trap();
    if (const auto decoded = decode(text)) {
        for (EncodingStyle style : allStyles) {
            if (decode(encode(*decoded, style)) != decoded)
                __builtin_trap();
        }
    }
    const QString encoded = encode(text, EncodingStyle::fullEncode);
    const auto back = decode(encoded);
    if (!back)
        __builtin_trap();
    if (back == text)
        return 0;
    // Only a lone surrogate, written as U+FFFD, may differ.
    if (back->size() != text.size())
        __builtin_trap();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (back->at(i) != text.at(i) && !(text.at(i).isSurrogate() && back->at(i) == QChar(0xFFFD)))
            __builtin_trap();
    }
    return 0;
}
