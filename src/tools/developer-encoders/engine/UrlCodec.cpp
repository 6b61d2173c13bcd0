#include "tools/developer-encoders/engine/UrlCodec.h"

#include "common/Numbers.h"

#include <QByteArray>
#include <QStringDecoder>

namespace UrlCodec {

namespace {

int hexValue(char16_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Appends the UTF-8 form of one code point.
void appendUtf8(QByteArray& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The text as UTF-8; a lone surrogate, which has no UTF-8 form, becomes U+FFFD when `replace`
// holds and makes the whole conversion fail otherwise.
std::optional<QByteArray> utf8Of(QStringView text, bool replace)
{
    QByteArray out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            appendUtf8(out, QChar::surrogateToUcs4(u, text[i + 1].unicode()));
            ++i;
        } else if (QChar::isSurrogate(u)) {
            if (!replace)
                return std::nullopt;
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

// Well-formed UTF-8 only: no overlong forms, no surrogates, nothing past U+10FFFF, no cut-off
// sequence. A byte-order mark at the start is a character like any other and stays.
std::optional<QString> strictUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

}  // namespace

QString rawValue(Mode mode)
{
    return mode == Mode::encode ? QStringLiteral("Encode") : QStringLiteral("Decode");
}

QString rawValue(EncodingStyle style)
{
    return style == EncodingStyle::queryValue ? QStringLiteral("Query Value") : QStringLiteral("Full Encode");
}

QString styleDescription(EncodingStyle style)
{
    return style == EncodingStyle::queryValue ? QStringLiteral("Preserves URL structure, encodes query values")
                                              : QStringLiteral("Encodes all chars including ://, ?, =, &");
}

QString inputPlaceholder(Mode mode)
{
    return mode == Mode::encode ? QStringLiteral("Paste URL or text to encode…")
                                : QStringLiteral("Paste percent-encoded URL to decode…");
}

QString encode(QStringView text, EncodingStyle style)
{
    // Percent-encoding always keeps the unreserved characters; the query set adds the
    // sub-delimiters and the characters a query may hold unescaped.
    static const QByteArray queryExtras = QByteArrayLiteral("!$&'()*+,;=:@/?");
    const QByteArray encoded =
        utf8Of(text, true)->toPercentEncoding(style == EncodingStyle::queryValue ? queryExtras : QByteArray());
    return QString::fromLatin1(encoded);
}

std::optional<QString> decode(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype plainStart = 0;
    // Runs of ordinary characters are converted in one go; each escape adds its byte.
    auto flushPlain = [&](qsizetype end) -> bool {
        if (end == plainStart)
            return true;
        const auto utf8 = utf8Of(text.sliced(plainStart, end - plainStart), false);
        if (!utf8)
            return false;
        bytes += *utf8;
        return true;
    };
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] != u'%')
            continue;
        if (!flushPlain(i))
            return std::nullopt;
        const int high = i + 2 < n ? hexValue(text[i + 1].unicode()) : -1;
        const int low = i + 2 < n ? hexValue(text[i + 2].unicode()) : -1;
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes += char(high * 16 + low);
        i += 2;
        plainStart = i + 1;
    }
    if (!flushPlain(n))
        return std::nullopt;
    return strictUtf8(bytes);
}

Conversion convert(QStringView text, Mode mode, EncodingStyle style)
{
    Conversion result;
    if (text.isEmpty()) {
        result.header = QStringLiteral("-");
        return result;
    }
    if (mode == Mode::decode) {
        if (auto decoded = decode(text)) {
            result.output = std::move(*decoded);
            result.header = QStringLiteral("Decoded");
        } else {
            // The input stays in view so the user can find the stray "%" or the broken bytes.
            result.output = text.toString();
            result.header = QStringLiteral("Invalid percent-encoding");
            result.failed = true;
        }
        return result;
    }
    result.output = encode(text, style);
    // The output is plain ASCII, so its length is its number of characters.
    result.header = result.output.isEmpty() ? QStringLiteral("-")
                                            : numbers::format("%lld chars", static_cast<long long>(result.output.size()));
    return result;
}

}  // namespace UrlCodec
