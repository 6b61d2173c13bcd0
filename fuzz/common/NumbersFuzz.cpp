/*
 * Fuzz target that reads the input as UTF-16 text, runs both number readers on it, and checks that
 * a whole number comes back unchanged after formatting and rereading.
 */
#include "common/Numbers.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Dividing by two drops a trailing odd byte.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(data), qsizetype(size / 2));
    if (const auto value = numbers::readDecimal(text))
        numbers::toInt64(*value);
    if (const auto whole = numbers::readWholeNumber(text)) {
        // Writing the number and reading it back gives the same value.
        if (numbers::readWholeNumber(numbers::format("%lld", static_cast<long long>(*whole))) != whole)
            __builtin_trap();
    }
    return 0;
}
