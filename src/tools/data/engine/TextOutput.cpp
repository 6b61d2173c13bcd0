#include "tools/data/engine/TextOutput.h"

#include "common/Unicode.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace TextOutput {

namespace {

constexpr qsizetype stretchLength = 1 << 20;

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

// Where to cut before `end`, near `around`: between two ASCII characters that are not CR LF. Such a
// cut parts two user-perceived characters, so the stretches can be counted one by one. 0 when the
// text holds no such place before `around`.
qsizetype cutBefore(const char* s, qsizetype around)
{
    for (qsizetype p = around; p > 0; --p) {
        const auto before = static_cast<unsigned char>(s[p - 1]);
        const auto after = static_cast<unsigned char>(s[p]);
        if (before < 0x80 && after < 0x80 && !(before == '\r' && after == '\n'))
            return p;
    }
    return 0;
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
                bool cr = false;
                for (int k = 0; k < 8; ++k)
                    cr = cr || s[p + k] == u'\r';
                if (!cr) {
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

Counted fromUtf8(QByteArray&& utf8)
{
    Counted result;
    qsizetype end = utf8.size();
    if (end == 0)
        return result;
    qsizetype at = utf16Length(utf8.constData(), end);
    result.text.resize(at);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    // Only bytes this function alone holds can be given back as it goes.
    const bool release = utf8.isDetached() && end > 4 * stretchLength;
    while (end > 0) {
        const char* s = utf8.constData();
        const qsizetype from = end > stretchLength ? cutBefore(s, end - stretchLength) : 0;
        const QByteArrayView stretch(s + from, end - from);
        const qsizetype units = utf16Length(stretch.data(), stretch.size());
        at -= units;
        decoder.appendToBuffer(result.text.data() + at, stretch);
        result.characters += characterCount(QStringView(result.text).sliced(at, units));
        end = from;
        if (release) {
            utf8.truncate(end);
            utf8.squeeze();
        }
    }
    utf8 = QByteArray();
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

}  // namespace TextOutput
