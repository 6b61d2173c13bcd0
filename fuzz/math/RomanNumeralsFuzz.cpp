/*
 * Checks both conversions on any UTF-16 text. A numeral made from the text must read back as a
 * number that renders the same numeral, and a refused text that is not blank must come with an
 * error message.
 */
#include "tools/math/engine/RomanNumerals.h"

#include "common/Unicode.h"

#include <cstddef>
#include <cstdint>

// Both directions over any UTF-16 text: every accepted text converts back to itself.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(data), qsizetype(size / 2));
    const QStringView trimmed = unicode::trimHorizontalWhiteSpace(text);
    if (const auto numeral = romanResult(RomanMode::toRoman, text)) {
        const auto back = intFromRoman(*numeral);
        if (!back || romanFromInt(*back) != *numeral)
            __builtin_trap();
    } else if (!trimmed.isEmpty() && romanErrorText(RomanMode::toRoman, text).isEmpty()) {
        __builtin_trap();
    }
    if (const auto number = romanResult(RomanMode::fromRoman, text)) {
        // Reading a numeral ignores surrounding horizontal space and letter case, so the number
        // rendered back is compared with the trimmed, upper-cased text.
        if (romanFromInt(number->toLongLong()) != unicode::toUpper(trimmed))
            __builtin_trap();
    }
    return 0;
}
