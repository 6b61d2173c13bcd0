/*
 * Decodes a JSON Web Token's header and payload for display and reads its expiry; the signature
 * part is split off but never decoded or checked. A trimmed token must have exactly three
 * dot-separated parts. The first two pass through base64url decoding and prettyJSON, and the
 * payload's numeric "exp" is taken as seconds since the epoch. describe combines these with the
 * current time and an IANA zone into the texts and states the screen shows, with ICU formatting
 * the expiry date.
 */
#include "tools/developer-encoders/engine/Jwt.h"

#include "common/JsonReader.h"
#include "common/JsonWriter.h"
#include "common/Unicode.h"
#include "tools/developer-encoders/engine/Base64.h"
#include "tools/developer-encoders/engine/IcuLocale.h"

#include "common/IcuLocale.h"
#include "tools/developer-encoders/engine/Utf8.h"

#include <unicode/smpdtfmt.h>

#include <algorithm>
#include <cmath>

namespace Jwt {

namespace {

// The parts of a trimmed token, when there are exactly three.
std::optional<std::array<QStringView, 3>> threeParts(QStringView trimmed)
{
    // Example: "a.b.c" has dots at 1 and 3, giving "a", "b" and "c". "a.b" and "a.b.c.d" give
    // nothing, while ".." gives three empty parts.
    const qsizetype first = trimmed.indexOf(u'.');
    if (first < 0)
        return std::nullopt;
    const qsizetype second = trimmed.indexOf(u'.', first + 1);
    if (second < 0 || trimmed.indexOf(u'.', second + 1) >= 0)
        return std::nullopt;
    return std::array<QStringView, 3>{trimmed.first(first), trimmed.sliced(first + 1, second - first - 1),
                                      trimmed.sliced(second + 1)};
}

}  // namespace

std::optional<QByteArray> decodeBase64Url(QStringView part)
{
    QByteArray standard;
    standard.reserve(part.size() + 3);
    for (QChar ch : part) {
        const char16_t c = ch.unicode();
        // Non-ASCII input is rejected before the narrowing to char, which would otherwise turn it
        // into a different byte.
        if (c > 0x7F)
            return std::nullopt;
        // Maps the URL-safe alphabet back to the standard one: "-" becomes "+" and "_" becomes
        // "/".
        standard += c == '-' ? '+' : c == '_' ? '/' : char(c);
    }
    // Padding brings the length to a multiple of four: six characters get "==", and seven get "=".
    if (const qsizetype rest = standard.size() % 4)
        standard.append(4 - rest, '=');
    return base64::decodeStrict(standard);
}

// Both the header and the payload must decode, otherwise there is no result.
std::optional<ParsedJWT> parse(QStringView tokenText)
{
    const QStringView trimmed = unicode::trimWhiteSpace(tokenText);
    if (trimmed.isEmpty())
        return std::nullopt;
    const auto parts = threeParts(trimmed);
    if (!parts)
        return std::nullopt;
    const auto header = decodeBase64Url((*parts)[0]);
    if (!header)
        return std::nullopt;
    const auto payload = decodeBase64Url((*parts)[1]);
    if (!payload)
        return std::nullopt;
    // Header and payload are prettified separately, and the expiry is read from the raw payload
    // bytes rather than from the pretty text.
    return ParsedJWT{prettyJSON(*header), prettyJSON(*payload), expiryClaim(*payload)};
}

// Only the number of dots is checked. An empty field is therefore not flagged, and a three-part
// token whose parts do not decode still passes.
bool isFormatValid(QStringView tokenText)
{
    const QStringView trimmed = unicode::trimWhiteSpace(tokenText);
    return trimmed.isEmpty() || threeParts(trimmed).has_value();
}

// Falls back in order: pretty JSON, then the bytes as they are when they are valid UTF-8, then
// "-".
QString prettyJSON(const QByteArray& bytes)
{
    const json::ReadResult read = json::read(bytes);
    if (read.ok()) {
        // escapeSlashes writes each "/" as "\/".
        const json::WriteResult written = json::write(read.value, {.pretty = true, .escapeSlashes = true});
        if (written.ok())
            return QString::fromUtf8(written.text);
    }
    if (auto text = utf8::decodeStrict(bytes))
        return std::move(*text);
    return QStringLiteral("-");
}

std::optional<double> expiryClaim(const QByteArray& payload)
{
    const json::ReadResult read = json::read(payload);
    // Only a JSON object carries claims; an array or an unreadable payload gives nothing.
    if (!read.ok() || !read.value.isObject())
        return std::nullopt;
    const JsonValue* exp = read.value.find(u"exp");
    // An "exp" held as a string gives nothing.
    if (!exp || !exp->isNumber())
        return std::nullopt;
    return exp->finiteDouble();
}

QString formatExpiryDate(double secondsSinceEpoch, const QByteArray& zoneId)
{
    UErrorCode status = U_ZERO_ERROR;
    // The pattern gives weekday, month, day, year and a 12-hour time with seconds, using the
    // shared ICU locale; the result is empty when the formatter cannot be built.
    icu::SimpleDateFormat format(icu::UnicodeString(u"EEE MMM d yyyy h:mm:ss a"), icu_locale::locale(), status);
    if (U_FAILURE(status))
        return {};
    // adoptTimeZone takes ownership of the zone, so the unique_ptr releases it rather than
    // deleting it.
    format.adoptTimeZone(IcuLocale::zone(zoneId).release());
    // The calendar pins anything beyond its range to its first or last day; keep the product finite
    // on the way there.
    const UDate milliseconds = std::clamp(secondsSinceEpoch, -1e300, 1e300) * 1000.0;
    icu::UnicodeString text;
    format.format(milliseconds, text);
    // ICU's UTF-16 buffer is copied into the QString, so nothing refers to `text` after the
    // return.
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

Display describe(QStringView tokenText, const QDateTime& now, const QByteArray& zoneId)
{
    Display display;
    const bool formatValid = isFormatValid(tokenText);
    // The warning appears only for non-empty text with the wrong number of dots.
    display.showFormatWarning = !tokenText.isEmpty() && !formatValid;
    const std::optional<ParsedJWT> parsed = parse(tokenText);
    if (!parsed) {
        // Three parts that do not decode show "-" in both panes; an empty token or a wrong dot
        // count leaves both panes empty.
        if (!tokenText.isEmpty() && formatValid)
            display.headerText = display.payloadText = QStringLiteral("-");
        display.expiryText = QStringLiteral("Expiry information will appear here");
        return display;
    }
    display.decoded = true;
    display.headerText = parsed->headerJSON;
    display.payloadText = parsed->payloadJSON;
    if (!parsed->expiry) {
        display.expiry = Display::Expiry::noClaim;
        display.expiryText = QStringLiteral("No expiry claim");
        return display;
    }
    // Compared in seconds as a double. An exp of 1000 with now at 1000.5 s is expired, while an
    // exp equal to now counts as valid because the test is strict.
    const double nowSeconds = double(now.toMSecsSinceEpoch()) / 1000.0;
    const QString date = formatExpiryDate(*parsed->expiry, zoneId);
    if (*parsed->expiry < nowSeconds) {
        display.expiry = Display::Expiry::expired;
        display.expiryText = QStringLiteral("Expired ") + date;
    } else {
        display.expiry = Display::Expiry::valid;
        display.expiryText = QStringLiteral("Valid until ") + date;
    }
    return display;
}

}  // namespace Jwt
