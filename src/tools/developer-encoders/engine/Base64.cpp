/*
 * Encodes bytes as standard padded Base64 and decodes it strictly, and links both to text through
 * UTF-8 for the converter screen. Decoding first runs filter, which keeps only alphabet characters
 * and '='. Then decodeStrict rejects bad lengths and misplaced padding. Last, convertBase64
 * requires the resulting bytes to be valid UTF-8.
 */
#include "tools/developer-encoders/engine/Base64.h"

#include "common/Numbers.h"
#include "tools/developer-encoders/engine/Utf8.h"

#include <array>
#include <cstdint>

namespace base64 {

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t notInAlphabet = 0xFF;
constexpr std::uint8_t padding = 0xFE;

// Builds a 256-entry table from byte to 6-bit value at compile time. '=' maps to padding and every
// other byte to notInAlphabet, so one lookup classifies a character.
constexpr std::array<std::uint8_t, 256> makeValues()
{
    std::array<std::uint8_t, 256> values{};
    for (auto& v : values)
        v = notInAlphabet;
    for (int i = 0; i < 64; ++i)
        values[static_cast<unsigned char>(alphabet[i])] = std::uint8_t(i);
    values['='] = padding;
    return values;
}
constexpr std::array<std::uint8_t, 256> values = makeValues();

}  // namespace

QString encode(QByteArrayView bytes)
{
    const auto* s = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const qsizetype n = bytes.size();
    // Every started group of 3 bytes yields 4 characters: 2 bytes give (2+2)/3*4 = 4, and 0 bytes
    // give 0.
    QString out((n + 2) / 3 * 4, Qt::Uninitialized);
    char16_t* p = reinterpret_cast<char16_t*>(out.data());
    qsizetype i = 0;
    for (; i + 3 <= n; i += 3) {
        const std::uint32_t v = (std::uint32_t(s[i]) << 16) | (std::uint32_t(s[i + 1]) << 8) | s[i + 2];
        *p++ = char16_t(alphabet[v >> 18]);
        *p++ = char16_t(alphabet[(v >> 12) & 0x3F]);
        *p++ = char16_t(alphabet[(v >> 6) & 0x3F]);
        *p++ = char16_t(alphabet[v & 0x3F]);
    }
    // One or two bytes remain. For "Ma", v = 0x4D6100, whose 6-bit groups 19, 22, 4 give "TWE",
    // and one '=' ends it; a single byte gets two '='.
    if (i < n) {
        const bool two = i + 1 < n;
        const std::uint32_t v = (std::uint32_t(s[i]) << 16) | (two ? std::uint32_t(s[i + 1]) << 8 : 0);
        *p++ = char16_t(alphabet[v >> 18]);
        *p++ = char16_t(alphabet[(v >> 12) & 0x3F]);
        *p++ = two ? char16_t(alphabet[(v >> 6) & 0x3F]) : u'=';
        *p++ = u'=';
    }
    return out;
}

QByteArray filter(QStringView text)
{
    QByteArray kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The u < 0x80 check keeps the index inside the table and drops non-ASCII. Whitespace and
        // line breaks are dropped too, while '=' is kept.
        if (u < 0x80 && values[u] != notInAlphabet)
            kept.append(char(u));
    }
    return kept;
}

std::optional<QByteArray> decodeStrict(QByteArrayView text)
{
    const qsizetype n = text.size();
    // Only whole groups of four are accepted; an empty input passes and yields empty bytes.
    if (n % 4 != 0)
        return std::nullopt;
    const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
    QByteArray out;
    out.reserve(n / 4 * 3);
    for (qsizetype i = 0; i < n; i += 4) {
        const bool last = i + 4 == n;
        std::uint8_t v[4];
        int pads = 0;
        for (int k = 0; k < 4; ++k) {
            v[k] = values[s[i + k]];
            if (v[k] == notInAlphabet)
                return std::nullopt;
            if (v[k] == padding) {
                ++pads;
                v[k] = 0;
            } else if (pads > 0) {
                return std::nullopt;  // a character after padding
            }
        }
        // Padding fills one or two places at the very end, never a whole group or the middle.
        if (pads > 2 || (pads > 0 && !last))
            return std::nullopt;
        const std::uint32_t bits = (std::uint32_t(v[0]) << 18) | (std::uint32_t(v[1]) << 12) |
                                   (std::uint32_t(v[2]) << 6) | v[3];
        out.append(char(bits >> 16));
        // Two pads carry one byte and one pad carries two bytes: "TWE=" yields 0x4D, 0x61.
        if (pads < 2)
            out.append(char((bits >> 8) & 0xFF));
        if (pads < 1)
            out.append(char(bits & 0xFF));
    }
    return out;
}

}  // namespace base64

Base64Conversion convertBase64(QStringView input, Base64Mode mode)
{
    Base64Conversion result;
    if (input.isEmpty()) {
        result.header = QStringLiteral("-");
        return result;
    }
    if (mode == Base64Mode::encode) {
        result.output = base64::encode(utf8::encode(input));
        result.header = result.output.isEmpty()
                            ? QStringLiteral("-")
                            : numbers::format("%lld chars", static_cast<long long>(result.output.size()));
        return result;
    }
    std::optional<QString> text;
    // A failure in either step leaves text empty and so reports the same "Invalid Base64" header.
    if (const std::optional<QByteArray> bytes = base64::decodeStrict(base64::filter(input)))
        text = utf8::decodeStrict(*bytes);
    if (!text) {
        result.decodeFailed = true;
        result.header = QStringLiteral("Invalid Base64");
        return result;
    }
    result.output = std::move(*text);
    result.header = QStringLiteral("Decoded");
    return result;
}
