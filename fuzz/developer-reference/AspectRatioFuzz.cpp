#include "tools/developer-reference/engine/AspectRatio.h"

#include <cstddef>
#include <cstdint>

// The ratio readers on any pair of texts (split at the first NUL), in both directions.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(data), qsizetype(size / 2));
    const qsizetype split = text.indexOf(QChar(0));
    const QString first = split < 0 ? text : text.left(split);
    const QString second = split < 0 ? QStringLiteral("9") : text.mid(split + 1);
    aspect::simplifiedRatio(first, second);
    aspect::decimalRatio(first, second);
    aspect::calculatedDimension(first, second, aspect::KnownDimension::width, second);
    aspect::calculatedDimension(QStringLiteral("16"), first, aspect::KnownDimension::height, second);
    return 0;
}
