#include "tools/text/engine/LargeText.h"
#include "tools/text/engine/TextStatistics.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>

// The block-by-block UTF-8 reader over any bytes must decode exactly as Qt decodes the whole, and the
// statistics counted piece by piece must be those of the whole text. The first byte picks the block size,
// so pieces end anywhere a line feed allows.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype blockSize = 1 + data[0] % 97;
    QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    QString decoded;
    TextStatisticsCounter counter;
    const bool read = readUtf8Pieces(
        file,
        [&](QStringView piece) {
            decoded += piece;
            counter.add(piece);
        },
        blockSize);
    if (!read)
        __builtin_trap();
    const QString whole = QString::fromUtf8(bytes);
    if (decoded != whole)
        __builtin_trap();
    if (decodeLargeUtf8(bytes) != whole)
        __builtin_trap();
    if (const auto counted = counter.result(); counted && *counted != textStatistics(whole))
        __builtin_trap();
    return 0;
}
