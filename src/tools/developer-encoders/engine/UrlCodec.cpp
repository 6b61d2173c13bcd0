#include "tools/developer-encoders/engine/UrlCodec.h"

#include "common/Numbers.h"
#include "tools/developer-encoders/engine/HexDigit.h"
#include "tools/developer-encoders/engine/Utf8.h"

#include <QByteArray>

namespace UrlCodec {

namespace {

// Whether the text holds a surrogate without its partner, which has no UTF-8 form.
bool hasLoneSurrogate(QStringView text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (!QChar::isSurrogate(u))
            continue;
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode()))
            ++i;
        else
            return true;
    }
    return false;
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
        utf8::encode(text).toPercentEncoding(style == EncodingStyle::queryValue ? queryExtras : QByteArray());
    return QString::fromLatin1(encoded);
}

std::optional<QString> decode(QStringView text)
{
    if (hasLoneSurrogate(text))
        return std::nullopt;
    QByteArray bytes;
    bytes.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype plainStart = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] != u'%')
            continue;
        // Runs of ordinary characters go in as their UTF-8 bytes; each escape adds its byte.
        utf8::append(bytes, text.sliced(plainStart, i - plainStart));
        const int high = i + 2 < n ? hexDigitValue(text[i + 1].unicode()) : -1;
        const int low = i + 2 < n ? hexDigitValue(text[i + 2].unicode()) : -1;
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes += char(high * 16 + low);
        i += 2;
        plainStart = i + 1;
    }
    utf8::append(bytes, text.sliced(plainStart));
    return utf8::decodeStrict(bytes);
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
