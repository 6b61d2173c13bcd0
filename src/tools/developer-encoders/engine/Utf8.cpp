/*
 * Converts between QString's UTF-16 code units and UTF-8 bytes. `append` writes each code unit or
 * surrogate pair straight into a buffer sized for the worst case, then shrinks it to what was
 * written; `encode` is `append` into an empty array. `decodeStrict` walks the bytes once: it
 * checks each lead byte and the allowed range of the byte after it, rebuilds the code point, and
 * writes one or two UTF-16 units. It gives up on the first malformed sequence, so no partial text
 * is ever returned.
 */
#include "tools/developer-encoders/engine/Utf8.h"

#include <cstdint>

namespace utf8 {

void append(QByteArray& out, QStringView text)
{
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    const qsizetype start = out.size();
    // A surrogate pair is two units written as four bytes, which fits inside the six reserved for
    // them.
    out.resize(start + 3 * n);  // no code unit takes more than three bytes
    char* p = out.data() + start;
    auto put = [&p](std::uint32_t byte) { *p++ = char(byte); };
    for (qsizetype i = 0; i < n; ++i) {
        std::uint32_t c = s[i];
        if (c < 0x80) {
            put(c);
            continue;
        }
        if (c >= 0xD800 && c <= 0xDFFF) {
            if (c <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
                // Only a high surrogate followed by a low one forms a pair. For example, D83D DE00
                // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which is written as F0 9F 98 80.
                c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
                ++i;
                put(0xF0 | (c >> 18));
                put(0x80 | ((c >> 12) & 0x3F));
                put(0x80 | ((c >> 6) & 0x3F));
                put(0x80 | (c & 0x3F));
                continue;
            }
            // A lone low surrogate, or a high one at the end or before a non-low unit, becomes
            // U+FFFD. It then goes through the three-byte branch below as EF BF BD.
            c = 0xFFFD;
        }
        if (c < 0x800) {
            put(0xC0 | (c >> 6));
            put(0x80 | (c & 0x3F));
        } else {
            put(0xE0 | (c >> 12));
            put(0x80 | ((c >> 6) & 0x3F));
            put(0x80 | (c & 0x3F));
        }
    }
    // The buffer was sized for three bytes per unit, so it is cut back to the bytes actually
    // written.
    out.resize(p - out.data());
}

QByteArray encode(QStringView text)
{
    QByteArray out;
    append(out, text);
    return out;
}

std::optional<QString> decodeStrict(QByteArrayView bytes)
{
    const auto* s = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const qsizetype n = bytes.size();
    QString out(n, Qt::Uninitialized);  // never more code units than bytes
    char16_t* p = reinterpret_cast<char16_t*>(out.data());
    qsizetype i = 0;
    while (i < n) {
        const std::uint32_t b0 = s[i];
        if (b0 < 0x80) {
            *p++ = char16_t(b0);
            ++i;
            continue;
        }
        int length = 0;
        std::uint32_t c = 0;
        std::uint32_t low = 0x80, high = 0xBF;  // the allowed range of the second byte
        // C0 and C1 are refused because they could only start overlong two-byte forms of ASCII.
        // Stray continuation bytes 80..BF also fall to the refusal below.
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            length = 2;
            c = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            length = 3;
            c = b0 & 0x0F;
            if (b0 == 0xE0)
                low = 0xA0;  // shorter forms are overlong
            else if (b0 == 0xED)
                high = 0x9F;  // D800..DFFF are surrogates, not characters
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            length = 4;
            c = b0 & 0x07;
            if (b0 == 0xF0)
                low = 0x90;
            else if (b0 == 0xF4)
                high = 0x8F;  // nothing above U+10FFFF
        } else {
            return std::nullopt;
        }
        // A lead byte whose sequence runs past the end is a truncated sequence.
        if (n - i < length)
            return std::nullopt;
        for (int k = 1; k < length; ++k) {
            const std::uint32_t b = s[i + k];
            // Only the second byte has the narrowed range; the third and fourth must just be
            // continuation bytes (80..BF).
            if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF))
                return std::nullopt;
            c = (c << 6) | (b & 0x3F);
        }
        i += length;
        // Code points above U+FFFF are split into a surrogate pair. For example, F0 9F 98 80 gives
        // 0x1F600, which is written as D83D DE00.
        if (c >= 0x10000) {
            *p++ = char16_t(0xD800 + ((c - 0x10000) >> 10));
            *p++ = char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            *p++ = char16_t(c);
        }
    }
    // The string was allocated one unit per byte, so it is cut to the units actually written.
    out.truncate(p - reinterpret_cast<const char16_t*>(out.constData()));
    return out;
}

}  // namespace utf8
