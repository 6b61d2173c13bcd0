#include "tools/developer-encoders/engine/HtmlEntities.h"

#include <cstddef>
#include <cstdint>

// The one-pass decoder over any text; decoding undoes encoding exactly.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(data), qsizetype(size / 2));
    const html::Decoded decoded = html::decodeEntities(text);
    if (decoded.replaced == 0 && decoded.text != text)
        __builtin_trap();
    if (decoded.text.size() > text.size())
        __builtin_trap();  // a reference is never shorter than its character
    const QString encoded = html::encodeEntities(text);
    if (html::decodeEntities(encoded).text != text)
        __builtin_trap();
    convertHtmlEntities(text, HtmlEntityMode::encode);
    convertHtmlEntities(text, HtmlEntityMode::decode);
    return 0;
}
