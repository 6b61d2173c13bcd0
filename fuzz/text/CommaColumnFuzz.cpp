#include "tools/text/engine/CommaColumn.h"

#include <cstddef>
#include <cstdint>

// The quoted-item splitter over any UTF-16 text, and the conversion in both directions.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(data), qsizetype(size / 2));
    const QStringList items = CommaColumn::splitQuotedItems(text);
    for (const QString& item : items) {
        if (item.isEmpty())
            __builtin_trap();
    }
    CommaColumn::convert(text, CommaColumn::Direction::commaToColumn, false);
    CommaColumn::convert(text, CommaColumn::Direction::columnToComma, true);
    return 0;
}
