/*
 * Checks percent-encoding in two styles, strict UTF-8 percent-decoding, the convert step that
 * pairs an output with a header and a failure flag, and a round trip over a wide range of
 * characters. Both styles encode the UTF-8 bytes with uppercase hex. queryValue leaves reserved
 * characters such as & = + / ? as typed, while fullEncode escapes everything outside A–Z, a–z, 0–9
 * and - . _ ~.
 */
#include "tools/developer-encoders/engine/UrlCodec.h"

#include <gtest/gtest.h>

using namespace UrlCodec;
using namespace Qt::StringLiterals;

TEST(UrlCodec, EncodeTable)
{
    struct Case {
        QString input, queryValue, fullEncode;
    } cases[] = {
        {u"a b&c=d"_s, u"a%20b&c=d"_s, u"a%20b%26c%3Dd"_s},
        {u"\u00E9"_s, u"%C3%A9"_s, u"%C3%A9"_s},
        {u"AZaz09-._~"_s, u"AZaz09-._~"_s, u"AZaz09-._~"_s},
        {u"+%"_s, u"+%25"_s, u"%2B%25"_s},
        {u"!$&'()*+,;=:@/?"_s, u"!$&'()*+,;=:@/?"_s, u"%21%24%26%27%28%29%2A%2B%2C%3B%3D%3A%40%2F%3F"_s},
        {u" \"#<>[]{}\\^`|"_s, u"%20%22%23%3C%3E%5B%5D%7B%7D%5C%5E%60%7C"_s, u"%20%22%23%3C%3E%5B%5D%7B%7D%5C%5E%60%7C"_s},
        {u"https://x.io/a?q=1 2#f"_s, u"https://x.io/a?q=1%202%23f"_s, u"https%3A%2F%2Fx.io%2Fa%3Fq%3D1%202%23f"_s},
        {u"\U0001F600\n"_s, u"%F0%9F%98%80%0A"_s, u"%F0%9F%98%80%0A"_s},
        // A lone surrogate has no UTF-8 form; it is written as the replacement character.
        {QString(QChar(0xDC00)), u"%EF%BF%BD"_s, u"%EF%BF%BD"_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encode(c.input, EncodingStyle::queryValue), c.queryValue) << c.input.toStdString();
        EXPECT_EQ(encode(c.input, EncodingStyle::fullEncode), c.fullEncode) << c.input.toStdString();
    }
}

TEST(UrlCodec, DecodeTable)
{
    // Holds std::nullopt where the whole decode must fail rather than give a partial result.
    struct Case {
        QString input;
        std::optional<QString> decoded;
    } cases[] = {
        {u"a%20b"_s, u"a b"_s},
        {u"a+b"_s, u"a+b"_s},
        {u"%c3%a9 %C3%A9"_s, u"\u00E9 \u00E9"_s},
        {u"caf\u00E9%21 \U0001F600"_s, u"caf\u00E9! \U0001F600"_s},
        {u"%00"_s, u"\0"_s},
        {u"%EF%BB%BFa"_s, u"\uFEFFa"_s},
        {u"%F0%9F%98%80"_s, u"\U0001F600"_s},
        {u"100%"_s, std::nullopt},
        {u"%zz"_s, std::nullopt},
        {u"%2"_s, std::nullopt},
        {u"%2g"_s, std::nullopt},
        {u"%FF"_s, std::nullopt},
        {u"%C3"_s, std::nullopt},           // cut off
        {u"%C3%A9%A9"_s, std::nullopt},     // stray continuation byte
        {u"%C0%AF"_s, std::nullopt},        // overlong
        {u"%E0%80%80"_s, std::nullopt},     // overlong
        {u"%ED%A0%80"_s, std::nullopt},     // a surrogate
        {u"%F4%90%80%80"_s, std::nullopt},  // past U+10FFFF
        {u"%C3\u00A9"_s, std::nullopt},     // an escape's byte does not join the next character's bytes
        {QString(QChar(0xD800)) + u"%20"_s, std::nullopt},
    };
    // A plus stays a plus, not a space, and hex digits may be either case. Typed non-ASCII text
    // passes through. The decoded bytes must form valid UTF-8, so cut-off, stray, overlong,
    // surrogate and beyond-U+10FFFF sequences all fail, while an escaped byte-order mark survives
    // as U+FEFF.
    for (const Case& c : cases)
        EXPECT_EQ(decode(c.input), c.decoded) << c.input.toStdString();
}

TEST(UrlCodec, ConversionAndHeader)
{
    struct Case {
        QString input;
        Mode mode;
        EncodingStyle style;
        QString output, header;
        bool failed;
    } cases[] = {
        {u""_s, Mode::encode, EncodingStyle::queryValue, u""_s, u"-"_s, false},
        {u""_s, Mode::decode, EncodingStyle::queryValue, u""_s, u"-"_s, false},
        {u"a b&c=d"_s, Mode::encode, EncodingStyle::queryValue, u"a%20b&c=d"_s, u"9 chars"_s, false},
        {u"a b&c=d"_s, Mode::encode, EncodingStyle::fullEncode, u"a%20b%26c%3Dd"_s, u"13 chars"_s, false},
        {u"x"_s, Mode::encode, EncodingStyle::fullEncode, u"x"_s, u"1 chars"_s, false},
        {u"%41"_s, Mode::decode, EncodingStyle::fullEncode, u"A"_s, u"Decoded"_s, false},
        // A failed decode keeps the input in view but never claims to have decoded it.
        {u"100%"_s, Mode::decode, EncodingStyle::queryValue, u"100%"_s, u"Invalid percent-encoding"_s, true},
        {u"%FF"_s, Mode::decode, EncodingStyle::queryValue, u"%FF"_s, u"Invalid percent-encoding"_s, true},
    };
    // The encode header counts the output's characters: "a%20b%26c%3Dd" gives "13 chars", and one
    // character still reads "1 chars". Empty input in either mode gives "-".
    for (const Case& c : cases) {
        const Conversion result = convert(c.input, c.mode, c.style);
        EXPECT_EQ(result.output, c.output) << c.input.toStdString();
        EXPECT_EQ(result.header, c.header) << c.input.toStdString();
        EXPECT_EQ(result.failed, c.failed) << c.input.toStdString();
    }
}

TEST(UrlCodec, DecodingWhatWasEncodedGivesTheTextBack)
{
    // Covers U+0000 to U+02FF, the byte-order mark, U+FFFF and two characters outside the BMP,
    // each through every style in allStyles.
    QString everything;
    for (char16_t c = 0; c < 0x300; ++c)
        everything += QChar(c);
    everything += u"\uFEFF\uFFFF\U0001F600\U0010FFFF"_s;
    for (EncodingStyle style : allStyles)
        EXPECT_EQ(decode(encode(everything, style)), everything);
}
