#include "tools/developer-encoders/engine/StringEscape.h"

#include <cstddef>
#include <cstdint>

// Every dialect over any UTF-16 text: unescaping never fails, unescaping what escaping wrote gives
// the text back, and the JSON escape leaves no control character in its output.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(data), qsizetype(size / 2));
    using namespace StringEscape;
    for (EscapeMode mode : allModes)
        outputRows(mode, text);
    if (unescapeJavaScript(escapeJavaScript(text)) != text)
        __builtin_trap();
    if (unescapeHTML(escapeHTML(text)) != text)
        __builtin_trap();
    if (unescapeSQL(escapeSQL(text)) != text)
        __builtin_trap();
    const QString json = escapeJSON(text);
    for (QChar c : json) {
        if (c.unicode() < 0x20)
            __builtin_trap();
    }
    if (unescapeJSON(json) != text)
        __builtin_trap();
    return 0;
}
