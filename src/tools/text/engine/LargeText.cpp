#include "tools/text/engine/LargeText.h"

#include <QIODevice>
#include <QStringDecoder>

#include <sys/mman.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Below this the ordinary small pages cost nothing worth saving.
constexpr qsizetype hugePageThreshold = 4 * 1024 * 1024;
constexpr std::uintptr_t hugePageSize = 2 * 1024 * 1024;

// Decodes well-formed UTF-8, the common case, in one tight loop; nullptr at the first byte that is not,
// and then QStringDecoder decodes the whole again with its replacement characters. Well-formed input
// has one decoding, so the two agree on everything this accepts.
char16_t* decodeWellFormed(const unsigned char* in, qsizetype size, char16_t* out)
{
    const unsigned char* const end = in + size;
    auto continuation = [](unsigned char b) { return (b & 0xC0) == 0x80; };
    while (in < end) {
        // The ASCII bytes before the next other one, up to eight at a time, which is most of most
        // text. All eight are widened whatever their kind: the units past the ASCII ones are
        // written over next, and eight bytes left to read leave room for eight units.
        if (end - in >= 8) {
            std::uint64_t word;
            std::memcpy(&word, in, sizeof word);
#ifdef __SSE2__
            const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(bytes, _mm_setzero_si128()));
#else
            for (int i = 0; i < 8; ++i)
                out[i] = in[i];
#endif
            const std::uint64_t high = word & 0x8080808080808080ull;
            // The first byte in memory is the word's lowest on little-endian machines, its highest on others.
            const int ascii = (std::endian::native == std::endian::little ? std::countr_zero(high) : std::countl_zero(high)) / 8;
            in += ascii;
            out += ascii;
            if (ascii == 8)
                continue;
        }
        const unsigned char b = *in;
        if (b < 0x80) {
            *out++ = b;
            ++in;
        } else if (b >= 0xC2 && b <= 0xDF) {
            if (end - in < 2 || !continuation(in[1]))
                return nullptr;
            *out++ = static_cast<char16_t>(((b & 0x1F) << 6) | (in[1] & 0x3F));
            in += 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            if (end - in < 3 || !continuation(in[1]) || !continuation(in[2]))
                return nullptr;
            // No overlong forms (E0 below A0) and no surrogates (ED above 9F).
            if ((b == 0xE0 && in[1] < 0xA0) || (b == 0xED && in[1] > 0x9F))
                return nullptr;
            *out++ = static_cast<char16_t>(((b & 0x0F) << 12) | ((in[1] & 0x3F) << 6) | (in[2] & 0x3F));
            in += 3;
        } else if (b >= 0xF0 && b <= 0xF4) {
            if (end - in < 4 || !continuation(in[1]) || !continuation(in[2]) || !continuation(in[3]))
                return nullptr;
            // No overlong forms (F0 below 90) and nothing past U+10FFFF (F4 above 8F).
            if ((b == 0xF0 && in[1] < 0x90) || (b == 0xF4 && in[1] > 0x8F))
                return nullptr;
            const char32_t c = (char32_t(b & 0x07) << 18) | (char32_t(in[1] & 0x3F) << 12) | (char32_t(in[2] & 0x3F) << 6)
                               | char32_t(in[3] & 0x3F);
            *out++ = QChar::highSurrogate(c);
            *out++ = QChar::lowSurrogate(c);
            in += 4;
        } else {
            return nullptr;
        }
    }
    return out;
}

// Decodes into out, which has room for bytes.size() code units, as QString::fromUtf8 would if the
// bytes were a text of their own; atStart says whether a leading byte order mark is dropped, as it is at
// the start of a text.
QChar* decodeInto(QChar* out, QByteArrayView bytes, bool atStart)
{
    static const char bom[] = "\xEF\xBB\xBF";
    QByteArrayView rest = bytes;
    if (atStart && rest.startsWith(QByteArrayView(bom, 3)))
        rest = rest.sliced(3);
    if (char16_t* end = decodeWellFormed(reinterpret_cast<const unsigned char*>(rest.data()), rest.size(),
                                         reinterpret_cast<char16_t*>(out)))
        return reinterpret_cast<QChar*>(end);
    QStringDecoder decoder(QStringDecoder::Utf8, atStart ? QStringDecoder::Flag::Stateless
                                                         : QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.appendToBuffer(out, bytes);
}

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
    const QChar* end = decodeInto(begin, bytes, true);
    text.truncate(end - begin);
    return text;
}

bool readUtf8Pieces(QIODevice& file, const std::function<void(QStringView piece)>& piece, qsizetype blockSize)
{
    // Each piece is decoded on its own, as if it were the whole text. A piece ends with a line feed,
    // which no malformed sequence swallows, so that decodes each byte as the whole would; only a byte
    // order mark differs: the whole drops it at its very start, and so only the first piece may.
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
            // UTF-8 never takes fewer code units than UTF-16 for the same text.
            if (text.size() < cut)
                text.resize(cut);
            const QChar* end = decodeInto(text.data(), QByteArrayView(bytes.data(), static_cast<qsizetype>(cut)), first);
            piece(QStringView(text.data(), end - text.data()));
            first = false;
            std::memmove(bytes.data(), bytes.data() + cut, filled - cut);
            filled -= cut;
        }
        if (atEnd)
            return true;
    }
}
