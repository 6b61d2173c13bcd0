#include "tools/developer-encoders/engine/CharInfo.h"

#include <cstddef>
#include <cstdint>

// The code reader and the inspector over any text. A code that reads gives facts whose own codes
// ("U+…", "0x…", the decimal) read back to the same character.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(data), qsizetype(size / 2));
    charInfo(text);
    readUnsigned32(text, 10);
    readUnsigned32(text, 16);
    const std::optional<char32_t> code = codeFromText(text);
    if (!code)
        return 0;
    if (*code >= 0x110000 || (*code >= 0xD800 && *code <= 0xDFFF))
        __builtin_trap();
    const CharInfo info = charInfoOf(*code);
    if (codeFromText(info.unicodePoint) != code || codeFromText(info.hex) != code || codeFromText(info.decimal) != code)
        __builtin_trap();
    const std::optional<CharInfo> again = charInfo(info.character);
    if (!again || again->decimal != info.decimal)
        __builtin_trap();
    return 0;
}
