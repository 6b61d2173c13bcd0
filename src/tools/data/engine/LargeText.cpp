#include "tools/data/engine/LargeText.h"

#include "common/Parallel.h"
#include "common/Unicode.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace LargeText {

namespace {

constexpr qsizetype stretchLength = 1 << 20;
// Stretches converted at a time before their bytes are given back.
constexpr qsizetype bandStretches = 8;

constexpr std::uint64_t highBits = 0x8080808080808080ull;

// UTF-16 code units of valid UTF-8: one per character, two for one beyond the BMP. Eight ASCII
// bytes at a time where it can.
qsizetype utf16Length(const char* s, qsizetype n)
{
    qsizetype units = 0;
    qsizetype i = 0;
    while (i < n) {
        if (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, s + i, 8);
            if ((word & highBits) == 0) {
                units += 8;
                i += 8;
                continue;
            }
        }
        const auto b = static_cast<unsigned char>(s[i++]);
        units += (b & 0xC0) != 0x80;
        units += b >= 0xF0;
    }
    return units;
}

// Where to cut at or after `from`: between two ASCII characters that are not CR LF. Such a cut parts
// two user-perceived characters, so the stretches can be counted one by one. The end of the text
// when there is no such place.
qsizetype cutFrom(const char* s, qsizetype n, qsizetype from)
{
    for (qsizetype p = from; p < n; ++p) {
        const auto before = static_cast<unsigned char>(s[p - 1]);
        const auto after = static_cast<unsigned char>(s[p]);
        if (before < 0x80 && after < 0x80 && !(before == '\r' && after == '\n'))
            return p;
    }
    return n;
}

// UTF-8 bytes of UTF-16, or nothing for a lone surrogate. Four ASCII units at a time where it can.
std::optional<qsizetype> utf8Length(QStringView text)
{
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    qsizetype bytes = 0;
    qsizetype i = 0;
    while (i < n) {
        if (i + 4 <= n) {
            std::uint64_t word;
            std::memcpy(&word, s + i, 8);
            if ((word & 0xFF80FF80FF80FF80ull) == 0) {
                bytes += 4;
                i += 4;
                continue;
            }
        }
        const char16_t c = s[i++];
        if (c < 0x80) {
            bytes += 1;
        } else if (c < 0x800) {
            bytes += 2;
        } else if (QChar::isHighSurrogate(c) && i < n && QChar::isLowSurrogate(s[i])) {
            bytes += 4;
            ++i;
        } else if (QChar::isSurrogate(c)) {
            return std::nullopt;
        } else {
            bytes += 3;
        }
    }
    return bytes;
}


}  // namespace

qsizetype characterCount(QStringView text)
{
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    qsizetype count = 0;
    qsizetype p = 0;
    while (p < n) {
        // Eight ASCII characters, none a CR: the first seven are characters of their own whatever
        // follows, as nothing can join an ASCII character that follows them.
        if (p + 8 <= n) {
            std::uint64_t a;
            std::uint64_t b;
            std::memcpy(&a, s + p, 8);
            std::memcpy(&b, s + p + 4, 8);
            constexpr std::uint64_t notAscii = 0xFF80FF80FF80FF80ull;
            if (((a | b) & notAscii) == 0) {
                // No unit equal to CR: none of the units of a ^ CR… and b ^ CR… is zero.
                constexpr std::uint64_t cr = 0x000D000D000D000Dull;
                constexpr std::uint64_t ones = 0x0001000100010001ull;
                constexpr std::uint64_t tops = 0x8000800080008000ull;
                const std::uint64_t x = a ^ cr;
                const std::uint64_t y = b ^ cr;
                if (((((x - ones) & ~x) | ((y - ones) & ~y)) & tops) == 0) {
                    count += 7;
                    p += 7;
                    continue;
                }
            }
        }
        // Each step starts at the start of a character, where the rules need nothing before it.
        unicode::GraphemeIterator it(text.sliced(p));
        it.next();
        p += it.end();
        ++count;
    }
    return count;
}

std::optional<QByteArray> toUtf8(QStringView text)
{
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    // Stretches never part a surrogate pair, so each is checked and encoded on its own.
    std::vector<qsizetype> cuts{0};
    for (qsizetype p = stretchLength; p < n; p += stretchLength) {
        if (QChar::isHighSurrogate(s[p - 1]))
            ++p;
        cuts.push_back(p);
    }
    cuts.push_back(n);
    const qsizetype count = qsizetype(cuts.size()) - 1;
    std::vector<qsizetype> bytes(std::size_t(count), 0);
    std::atomic<bool> whole{true};
    inParallel(count, [&](qsizetype i) {
        const std::optional<qsizetype> length = utf8Length(text.sliced(cuts[i], cuts[i + 1] - cuts[i]));
        if (length)
            bytes[std::size_t(i)] = *length;
        else
            whole = false;
    });
    if (!whole)
        return std::nullopt;
    std::vector<qsizetype> at(std::size_t(count) + 1, 0);
    for (qsizetype i = 0; i < count; ++i)
        at[std::size_t(i) + 1] = at[std::size_t(i)] + bytes[std::size_t(i)];
    QByteArray utf8(at.back(), Qt::Uninitialized);
    char* out = utf8.data();
    inParallel(count, [&](qsizetype i) {
        QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
        encoder.appendToBuffer(out + at[std::size_t(i)], text.sliced(cuts[i], cuts[i + 1] - cuts[i]));
    });
    return utf8;
}

Counted fromUtf8(QByteArray&& utf8)
{
    Counted result;
    const qsizetype n = utf8.size();
    if (n == 0)
        return result;
    // Stretches end between two ASCII characters, which always part two user-perceived characters:
    // each is decoded and counted on its own.
    std::vector<qsizetype> cuts{0};
    for (qsizetype p = stretchLength; p < n;) {
        p = cutFrom(utf8.constData(), n, p);
        cuts.push_back(p);
        p += stretchLength;
    }
    if (cuts.back() != n)
        cuts.push_back(n);
    const qsizetype count = qsizetype(cuts.size()) - 1;
    std::vector<qsizetype> at(std::size_t(count) + 1, 0);
    std::atomic<bool> valid{true};
    {
        const char* s = utf8.constData();
        inParallel(count, [&](qsizetype i) {
            const QByteArrayView stretch(s + cuts[i], cuts[i + 1] - cuts[i]);
            if (stretch.isValidUtf8())
                at[std::size_t(i) + 1] = utf16Length(stretch.data(), stretch.size());
            else
                valid = false;
        });
    }
    if (!valid) {
        // The lengths above hold for UTF-8 alone; anything else is decoded whole, each malformed
        // byte becoming a replacement character as Qt makes it (a byte order mark kept, as above).
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
        result.text = decoder(std::exchange(utf8, QByteArray()));
        result.characters = characterCount(result.text);
        return result;
    }
    for (qsizetype i = 0; i < count; ++i)
        at[std::size_t(i) + 1] += at[std::size_t(i)];
    result.text.resize(at.back());
    QChar* out = result.text.data();
    std::vector<qsizetype> characters(std::size_t(count), 0);
    // Only bytes this function alone holds can be given back as it goes: a band of stretches at a
    // time, from the end.
    const bool release = utf8.isDetached() && count > bandStretches;
    for (qsizetype bandEnd = count; bandEnd > 0;) {
        const qsizetype bandStart = release ? std::max<qsizetype>(0, bandEnd - bandStretches) : 0;
        const char* s = utf8.constData();
        inParallel(bandEnd - bandStart, [&](qsizetype k) {
            const qsizetype i = bandStart + k;
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
            decoder.appendToBuffer(out + at[std::size_t(i)], QByteArrayView(s + cuts[i], cuts[i + 1] - cuts[i]));
            characters[std::size_t(i)] = characterCount(QStringView(out + at[std::size_t(i)], at[std::size_t(i) + 1] - at[std::size_t(i)]));
        });
        bandEnd = bandStart;
        if (release) {
            utf8.truncate(cuts[bandEnd]);
            utf8.squeeze();
        }
    }
    utf8 = QByteArray();
    for (const qsizetype c : characters)
        result.characters += c;
    return result;
}

void Builder::append(QByteArrayView piece)
{
    const qsizetype needed = m_size + piece.size();  // a byte never gives more than one unit
    if (needed > m_text.size())
        m_text.resize(std::max(needed, m_text.size() + m_text.size() / 2));
    m_size = m_decoder.appendToBuffer(m_text.data() + m_size, piece) - m_text.constData();
}

QString Builder::take()
{
    m_text.truncate(m_size);
    m_text.squeeze();
    m_size = 0;
    return std::exchange(m_text, QString());
}

}  // namespace LargeText
