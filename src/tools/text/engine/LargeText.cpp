#include "tools/text/engine/LargeText.h"

#include <QStringDecoder>

#include <sys/mman.h>

#include <cstdint>

namespace {

// Below this the ordinary small pages cost nothing worth saving.
constexpr qsizetype hugePageThreshold = 4 * 1024 * 1024;
constexpr std::uintptr_t hugePageSize = 2 * 1024 * 1024;

// Asks for huge pages over the whole 2 MB pages inside [begin, begin + bytes), before anything is
// written there. Only advice: where the system has none to give, the small pages serve as before.
void adviseHugePages(void* begin, std::size_t bytes)
{
    const auto start = (reinterpret_cast<std::uintptr_t>(begin) + hugePageSize - 1) & ~(hugePageSize - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(begin) + bytes) & ~(hugePageSize - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

}  // namespace

QString decodeLargeUtf8(QByteArrayView bytes)
{
    if (bytes.size() < hugePageThreshold)
        return QString::fromUtf8(bytes);
    // UTF-8 never takes fewer code units than UTF-16 for the same text, so the byte count is enough room.
    QString text;
    text.resize(bytes.size());
    QChar* begin = text.data();
    adviseHugePages(begin, static_cast<std::size_t>(bytes.size()) * sizeof(QChar));
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QChar* end = decoder.appendToBuffer(begin, bytes);
    text.truncate(end - begin);
    return text;
}
