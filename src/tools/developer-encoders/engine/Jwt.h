#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

// Decoding JSON Web Tokens for reading: the header and payload shown as indented JSON, and the
// expiry named by the payload's "exp" claim. The signature is never read or checked.
namespace Jwt {

struct ParsedJWT {
    QString headerJSON;
    QString payloadJSON;
    // Seconds since 1970-01-01 00:00 UTC, fractions kept; none without a numeric "exp". Kept as a
    // double: a claim far beyond any calendar is still compared exactly and never cast.
    std::optional<double> expiry;
};

// The bytes of one Base64url part: "-" and "_" read as "+" and "/", "=" padding added up to a
// multiple of four, then strict standard Base64 (any other character makes it undecodable).
std::optional<QByteArray> decodeBase64Url(QStringView part);

// The token trimmed of white space at both ends and split at "."; nothing unless there are exactly
// three parts whose first two decode.
std::optional<ParsedJWT> parse(QStringView tokenText);

// True for an empty (or all white space) field and for a trimmed token of exactly three parts.
bool isFormatValid(QStringView tokenText);

// How one decoded part reads: a JSON object or array written back indented, members in their own
// order and "/" escaped; otherwise the bytes as UTF-8 text; otherwise "-".
QString prettyJSON(const QByteArray& bytes);

// The payload's "exp" as seconds, when the payload is a JSON object whose "exp" is a number a
// double can hold (a number written as a string does not count).
std::optional<double> expiryClaim(const QByteArray& payload);

// The expiry date as the decoder writes it: "Wed Jan 1 2025 3:04:05 PM" in the user's locale and the
// zone `zoneId`.
QString formatExpiryDate(double secondsSinceEpoch, const QByteArray& zoneId);

// Everything the decoder's screen shows for the field's text at the moment `now`.
struct Display {
    bool showFormatWarning = false;  // "3 parts required - JWT must have header.payload.signature"
    bool decoded = false;            // the panes show JSON and carry copy buttons
    QString headerText;              // the JSON, "-" for a well-formed token that did not decode, or empty
    QString payloadText;
    enum class Expiry { unknown, noClaim, expired, valid };
    Expiry expiry = Expiry::unknown;
    QString expiryText;  // "Expiry information will appear here", "No expiry claim", "Expired …", "Valid until …"
};
Display describe(QStringView tokenText, const QDateTime& now, const QByteArray& zoneId);

}  // namespace Jwt
