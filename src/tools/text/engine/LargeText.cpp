#include "tools/text/engine/LargeText.h"

#include <QIODevice>
#include <QStringDecoder>

#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Below this the ordinary small pages cost nothing worth saving.
constexpr qsizetype hugePageThreshold = 4 * 1024 * 1024;
constexpr std::uintptr_t hugePageSize = 2 * 1024 * 1024;

}  // namespace

void adviseHugePages(void* begin, std::size_t bytes)
{
    const auto start = (reinterpret_cast<std::uintptr_t>(begin) + hugePageSize - 1) & ~(hugePageSize - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(begin) + bytes) & ~(hugePageSize - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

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

bool readUtf8Pieces(QIODevice& file, const std::function<void(QStringView piece)>& piece, qsizetype blockSize)
{
    // Each piece is decoded on its own, as if it were the whole text. A piece ends with a line feed,
    // which no malformed sequence swallows, so that decodes each byte as the whole would; only a byte
    // order mark differs: the whole drops it at its very start, and so only the first piece may.
    QStringDecoder firstPiece(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QStringDecoder laterPiece(QStringDecoder::Utf8,
                              QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    std::vector<char> bytes(static_cast<std::size_t>(qMax<qsizetype>(blockSize, 1)));
    std::vector<QChar> text;
    std::size_t filled = 0;
    bool first = true;
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(bytes.size() * 2);  // not one line feed in the whole block
        const qint64 got = file.read(bytes.data() + filled, static_cast<qint64>(bytes.size() - filled));
        if (got < 0)
            return false;
        const bool atEnd = got == 0;
        const std::size_t scanFrom = filled;
        filled += static_cast<std::size_t>(got);
        std::size_t cut = filled;
        if (!atEnd) {
            cut = 0;
            for (std::size_t i = filled; i > scanFrom; --i) {
                if (bytes[i - 1] == '\n') {
                    cut = i;
                    break;
                }
            }
        }
        if (cut > 0) {
            QStringDecoder& decoder = first ? firstPiece : laterPiece;
            const auto room = static_cast<std::size_t>(decoder.requiredSpace(static_cast<qsizetype>(cut)));
            if (text.size() < room)
                text.resize(room);
            const QChar* end = decoder.appendToBuffer(text.data(), QByteArrayView(bytes.data(), static_cast<qsizetype>(cut)));
            piece(QStringView(text.data(), end - text.data()));
            first = false;
            std::memmove(bytes.data(), bytes.data() + cut, filled - cut);
            filled -= cut;
        }
        if (atEnd)
            return true;
    }
}
