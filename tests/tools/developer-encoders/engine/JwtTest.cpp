/*
 * Tests the JWT viewer's engine. describe splits a token into header, payload and signature,
 * decodes the first two from base64url into indented JSON, and reports the exp claim against a
 * given now and zone. prettyJSON and formatExpiryDate are also tested on their own. Helpers build
 * tokens from raw JSON so each case states its payload plainly.
 */
#include "tools/developer-encoders/engine/Jwt.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace Jwt;
using namespace Qt::StringLiterals;

namespace {

// JWT parts are base64url without trailing "=" padding.
QString part(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

const QString header = part(R"({"alg":"HS256","typ":"JWT"})");
// Two-space indentation and one member per line, as prettyJSON writes it.
const QString headerPretty = u"{\n  \"alg\": \"HS256\",\n  \"typ\": \"JWT\"\n}"_s;

// The signature part is only carried along; decoding does not depend on it.
QString token(const QByteArray& payload, const QString& signature = u"c2ln"_s)
{
    return header + u'.' + part(payload) + u'.' + signature;
}

// A fixed now keeps the valid and expired verdicts, and the printed dates, independent of the
// machine clock.
const QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);  // Tue Nov 14 2023 23:13:20 in Berlin

}  // namespace

// Empty input shows nothing, while blank input, U+2028 included, shows "-". Two or four parts
// raise the format warning. Whitespace around the token is trimmed, but whitespace inside the
// header breaks decoding. A 5-character part cannot be padded, and "==" added after an already
// complete part fails. "e30=" decodes because its padding is correct.
TEST(Jwt, ScreenForEachKindOfField)
{
    using Expiry = Display::Expiry;
    const QString plain = token(R"({"sub":"1"})");
    struct Case {
        QString field;
        bool warning, decoded;
        QString headerText;
        Expiry expiry;
    } cases[] = {
        {u""_s, false, false, u""_s, Expiry::unknown},
        {u"  \n\t\u2028"_s, false, false, u"-"_s, Expiry::unknown},
        {header + u"."_s + part("{}"), true, false, u""_s, Expiry::unknown},
        {plain + u".more"_s, true, false, u""_s, Expiry::unknown},
        {u" \n"_s + plain + u"\u00A0\r\n"_s, false, true, headerPretty, Expiry::noClaim},
        // White space inside the header or payload spoils it; inside the signature it is never read.
        {header.first(4) + u" "_s + header.sliced(4) + u"."_s + part("{}") + u".x"_s, false, false, u"-"_s, Expiry::unknown},
        {header + u"."_s + part("{}") + u".sig\nnature"_s, false, true, headerPretty, Expiry::noClaim},
        {header + u"."_s + part("{}") + u"."_s, false, true, headerPretty, Expiry::noClaim},
        // A part of 4n + 1 characters cannot be padded into Base64; padding already present stays.
        {header + u".abcde.x"_s, false, false, u"-"_s, Expiry::unknown},
        {header + u"."_s + part("{}") + u"==.x"_s, false, false, u"-"_s, Expiry::unknown},
        {u"e30=.e30.x"_s, false, true, u"{}"_s, Expiry::noClaim},
        {u"\u00E9.e30.x"_s, false, false, u"-"_s, Expiry::unknown},
    };
    for (const Case& c : cases) {
        const Display display = describe(c.field, now, "Europe/Berlin");
        EXPECT_EQ(display.showFormatWarning, c.warning) << c.field.toStdString();
        EXPECT_EQ(display.decoded, c.decoded) << c.field.toStdString();
        EXPECT_EQ(display.headerText, c.headerText) << c.field.toStdString();
        EXPECT_EQ(display.expiry, c.expiry) << c.field.toStdString();
        // When decoding fails, the payload pane shows the same placeholder as the header.
        if (!c.decoded) {
            EXPECT_EQ(display.payloadText, c.headerText) << c.field.toStdString();
        }
    }
    EXPECT_EQ(describe(u""_s, now, "Europe/Berlin").expiryText, u"Expiry information will appear here"_s);
    EXPECT_EQ(describe(plain, now, "Europe/Berlin").expiryText, u"No expiry claim"_s);
}

// Member order and big integers are kept: 9007199254740993 is 2^53 + 1, which a double would
// round. Slashes are escaped. A trailing comma, or nesting 600 levels deep, falls back to the raw
// text. Bytes that are not UTF-8 show "-".
TEST(Jwt, PartsReadAsIndentedJsonOrText)
{
    struct Case {
        QByteArray bytes;
        QString shown;
    } cases[] = {
        // Members keep their order, integers keep every digit, and slashes are escaped.
        {R"({"b":1,"a":"x/y","n":12345678901234567890,"i":9007199254740993,"f":1.5,"e":[],"o":{"k":null}})",
         u"{\n  \"b\": 1,\n  \"a\": \"x\\/y\",\n  \"n\": 12345678901234567890,\n  \"i\": 9007199254740993,\n"
         "  \"f\": 1.5,\n  \"e\": [],\n  \"o\": {\n    \"k\": null\n  }\n}"_s},
        {"[1,\"\xC3\xA9\"]", u"[\n  1,\n  \"\u00E9\"\n]"_s},
        // Not an object or array: shown as its text.
        {"\"just a string\"", u"\"just a string\""_s},
        {"42", u"42"_s},
        {"not json", u"not json"_s},
        {"{\"a\":1,}", u"{\"a\":1,}"_s},
        {QByteArray(600, '[') + QByteArray(600, ']'), QString(600, u'[') + QString(600, u']')},
        // Neither JSON nor UTF-8.
        {"\xFF\xFE", u"-"_s},
        {"", u""_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(prettyJSON(c.bytes), c.shown) << c.bytes.toStdString();
}

// now + 3600 is valid, and exp equal to now is still valid. An expired fraction is shown truncated
// to the whole second before. A string, null, missing or nested exp counts as no claim.
TEST(Jwt, ExpiryClaim)
{
    using Expiry = Display::Expiry;
    struct Case {
        QByteArray payload;
        Expiry expiry;
        QString text;
    } cases[] = {
        {R"({"exp":0})", Expiry::expired, u"Expired Thu Jan 1 1970 1:00:00 AM"_s},
        {R"({"exp":1700003600})", Expiry::valid, u"Valid until Wed Nov 15 2023 12:13:20 AM"_s},
        // The very moment of expiry still counts as valid; a fraction of a second later does not.
        {R"({"exp":1700000000})", Expiry::valid, u"Valid until Tue Nov 14 2023 11:13:20 PM"_s},
        {R"({"exp":1699999999.5})", Expiry::expired, u"Expired Tue Nov 14 2023 11:13:19 PM"_s},
        {R"({"exp":"1700003600"})", Expiry::noClaim, u"No expiry claim"_s},
        {R"({"exp":null,"iat":1})", Expiry::noClaim, u"No expiry claim"_s},
        {R"({"nbf":1})", Expiry::noClaim, u"No expiry claim"_s},
        {R"([{"exp":1}])", Expiry::noClaim, u"No expiry claim"_s},
        {"plain text", Expiry::noClaim, u"No expiry claim"_s},
        // A later duplicate wins, as in any JSON reader that keeps one value per key.
        {R"({"exp":1,"exp":1800000000})", Expiry::valid, u"Valid until Fri Jan 15 2027 9:00:00 AM"_s},
    };
    for (const Case& c : cases) {
        const Display display = describe(token(c.payload), now, "Europe/Berlin");
        EXPECT_EQ(display.expiry, c.expiry) << c.payload.toStdString();
        EXPECT_EQ(display.expiryText, c.text) << c.payload.toStdString();
    }
}

// Such values are compared as doubles, so they give a verdict with no date conversion. 1e400
// overflows a double and counts as no claim. A text longer than 12 characters means more follows
// the "Valid until " prefix.
TEST(Jwt, ExpiryFarOutsideAnyCalendarIsComparedWithoutCasting)
{
    using Expiry = Display::Expiry;
    struct Case {
        QByteArray payload;
        Expiry expiry;
    } cases[] = {
        {R"({"exp":1e300})", Expiry::valid},
        {R"({"exp":-1e300})", Expiry::expired},
        {R"({"exp":1.7976931348623157e308})", Expiry::valid},
        {R"({"exp":9223372036854775807})", Expiry::valid},
        {R"({"exp":-9223372036854775808})", Expiry::expired},
        {R"({"exp":123456789012345678901234567890})", Expiry::valid},
        // Beyond what a double holds: no usable claim.
        {R"({"exp":1e400})", Expiry::noClaim},
        {R"({"exp":-1e400})", Expiry::noClaim},
    };
    for (const Case& c : cases) {
        const Display display = describe(token(c.payload), now, "Europe/Berlin");
        EXPECT_EQ(display.expiry, c.expiry) << c.payload.toStdString();
        if (c.expiry != Expiry::noClaim) {
            EXPECT_GT(display.expiryText.size(), 12) << c.payload.toStdString();
        }
    }
}

TEST(Jwt, DateFollowsTheZone)
{
    // The same instant printed in two zones.
    EXPECT_EQ(formatExpiryDate(1'700'000'000, "America/New_York"), u"Tue Nov 14 2023 5:13:20 PM"_s);
    EXPECT_EQ(formatExpiryDate(1'700'000'000, "Asia/Tokyo"), u"Wed Nov 15 2023 7:13:20 AM"_s);
}

TEST(Jwt, DateWithoutALanguageSettingReadsInEnglish)
{
    // The default locale is restored before the check, so a failure cannot leave the C locale set
    // for later tests.
    const QLocale before;
    QLocale::setDefault(QLocale::c());
    const QString date = formatExpiryDate(1'700'000'000, "America/New_York");
    QLocale::setDefault(before);
    EXPECT_EQ(date, u"Tue Nov 14 2023 5:13:20 PM"_s);
}
