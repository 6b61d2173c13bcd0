#include "tools/pdf/engine/PageList.h"

#include <cstddef>
#include <cstdint>

// The page-list reader of Split and Rotate: the first two bytes are the page count, the rest is the
// typed text (UTF-16). Pages stay in bounds; a failure always has words; both readings agree.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const qint64 count = qint64(data[0]) | (qint64(data[1] & 0x3F) << 8);
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(data + 2), qsizetype((size - 2) / 2));
    const pdf::PageListResult split = pdf::parsePageRanges(text, count);
    const std::optional<QList<qint64>> rotate = pdf::parseSpecificPages(text, count);
    if (split.pages.has_value() != rotate.has_value())
        __builtin_trap();
    if (!split.pages) {
        if (split.message.isEmpty())
            __builtin_trap();
        return 0;
    }
    if (split.pages->isEmpty() || split.pages->size() != rotate->size())
        __builtin_trap();
    for (qsizetype i = 0; i < split.pages->size(); ++i) {
        const qint64 page = split.pages->at(i);
        if (page < 1 || page > count || rotate->at(i) != page - 1)
            __builtin_trap();
    }
    return 0;
}
