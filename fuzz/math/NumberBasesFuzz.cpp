#include "tools/math/engine/NumberBases.h"

#include <cstddef>
#include <cstdint>

// The strict per-radix reader over any UTF-16 text; whatever it accepts renders and reads back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(data), qsizetype(size / 2));
    for (InputBase base : allInputBases) {
        const std::optional<std::int64_t> value = parseInBase(text, base);
        const auto rows = baseResultRows(value, base);
        if (!value)
            continue;
        for (const BaseResultRow& row : rows) {
            if (parseInBase(row.value, row.base) != value)
                __builtin_trap();
        }
        // The grouped binary text holds the same digits, padded to whole groups of four.
        QString grouped = binaryGrouped(value);
        grouped.remove(u' ').remove(QChar(0x2212));
        QString digits = renderInRadix(*value, 2);
        digits.remove(u'-');
        if (grouped.size() % 4 != 0 || !grouped.endsWith(digits) || grouped.size() - digits.size() > 3)
            __builtin_trap();
    }
    return 0;
}
