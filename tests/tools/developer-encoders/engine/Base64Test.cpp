#include "tools/developer-encoders/engine/Base64.h"
#include "tools/developer-encoders/engine/Utf8.h"

#include "EncodersTestSupport.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

using encoders_test::u;

TEST(Base64, EncodesTheStandardVectorsOnOneLine)
{
    const char* cases[][2] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
                              {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"foobar", "Zm9vYmFy"},
                              {"\xFB\xFF", "+/8="}};
    for (const auto& c : cases)
        EXPECT_EQ(base64::encode(QByteArrayView(c[0])), QString::fromLatin1(c[1])) << c[0];
    const QString longText = base64::encode(QByteArray(3000, 'x'));
    EXPECT_EQ(longText.size(), 4000);
    EXPECT_FALSE(longText.contains(u'\n'));
}

TEST(Base64, StrictDecodingAcceptsOnlyCompletePaddedGroups)
{
    struct Case {
        const char* text;
        std::optional<QByteArray> bytes;
    } cases[] = {
        {"", QByteArray()},
        {"Zg==", QByteArray("f")},
        {"Zm8=", QByteArray("fo")},
        {"Zm9vYmFy", QByteArray("foobar")},
        {"+/8=", QByteArray("\xFB\xFF")},
        {"Zg", std::nullopt},        // unpadded
        {"Zg=", std::nullopt},       // not a multiple of four
        {"Z===", std::nullopt},      // three padding characters
        {"====", std::nullopt},      // a group of padding only
        {"Zg==Zg==", std::nullopt},  // padding in the middle
        {"Zm=v", std::nullopt},      // a character after padding
        {"Zm9-", std::nullopt},      // URL-safe alphabet
        {"Zm9 v", std::nullopt},     // nothing is skipped here
    };
    for (const Case& c : cases)
        EXPECT_EQ(base64::decodeStrict(QByteArrayView(c.text)), c.bytes) << c.text;
}

TEST(Base64, EveryByteSequenceSurvivesTheRoundTrip)
{
    QRandomGenerator random(7);
    for (int length = 0; length < 64; ++length) {
        QByteArray bytes(length, Qt::Uninitialized);
        for (char& b : bytes)
            b = char(random.bounded(256));
        const QString text = base64::encode(bytes);
        EXPECT_EQ(text, QString::fromLatin1(bytes.toBase64()));
        EXPECT_EQ(base64::decodeStrict(base64::filter(text)), bytes);
    }
}

TEST(Base64, CodecOutputAndHeader)
{
    struct Case {
        const char16_t* input;
        Base64Mode mode;
        const char16_t* output;
        const char16_t* header;
    } cases[] = {
        {u"", Base64Mode::encode, u"", u"-"},
        {u"", Base64Mode::decode, u"", u"-"},
        {u"A", Base64Mode::encode, u"QQ==", u"4 chars"},
        // UTF-8 bytes, and the header counts output characters.
        {u"h\u00E9llo", Base64Mode::encode, u"aMOpbGxv", u"8 chars"},
        {u"a\nb ", Base64Mode::encode, u"YQpiIA==", u"8 chars"},
        // A lone surrogate is encoded as the replacement character.
        {u"\xD800", Base64Mode::encode, u"77+9", u"4 chars"},
        // Line breaks, spaces and other foreign characters are skipped wherever they stand.
        {u"SGVs\nbG8g\r\nd29y bGQ=", Base64Mode::decode, u"Hello world", u"Decoded"},
        {u"\tSGVsbG8=\u00A0\u2028", Base64Mode::decode, u"Hello", u"Decoded"},
        {u"4pyT", Base64Mode::decode, u"\u2713", u"Decoded"},
        {u"77u/QQ==", Base64Mode::decode, u"\uFEFFA", u"Decoded"},  // a byte-order mark is kept
        // Nothing of the alphabet left: no bytes, which is valid empty text.
        {u"!!", Base64Mode::decode, u"", u"Decoded"},
        {u"/w==", Base64Mode::decode, u"", u"Invalid Base64"},      // the lone byte FF
        {u"wIA=", Base64Mode::decode, u"", u"Invalid Base64"},      // overlong NUL
        {u"7aCA", Base64Mode::decode, u"", u"Invalid Base64"},      // an encoded surrogate
        {u"SGVsbG8", Base64Mode::decode, u"", u"Invalid Base64"},   // padding missing
        // "-" and "_" are skipped, so URL-safe Base64 falls apart.
        {u"PDw_Pz4-", Base64Mode::decode, u"", u"Invalid Base64"},
        {u"PDw/Pz4+", Base64Mode::decode, u"<<?\?>>", u"Decoded"},
    };
    for (const Case& c : cases) {
        const Base64Conversion result = convertBase64(u(c.input), c.mode);
        EXPECT_EQ(result.output, u(c.output)) << u(c.input).toStdString();
        EXPECT_EQ(result.header, u(c.header)) << u(c.input).toStdString();
        EXPECT_EQ(result.decodeFailed, result.header == u"Invalid Base64");
    }
}

TEST(Utf8, StrictDecodingRejectsMalformedBytes)
{
    struct Case {
        const char* bytes;
        std::optional<QString> text;
    } cases[] = {
        {"", QString()},
        {"A\xC3\xA9", u(u"A\u00E9")},
        {"\xF0\x9F\x98\x80", u(u"\U0001F600")},
        {"\xF4\x8F\xBF\xBF", u(u"\U0010FFFF")},
        {"\xEF\xBF\xBF", u(u"\uFFFF")},
        {"\x80", std::nullopt},              // stray continuation byte
        {"\xC3", std::nullopt},              // truncated
        {"\xE2\x82", std::nullopt},
        {"\xC0\xAF", std::nullopt},          // overlong
        {"\xE0\x80\xAF", std::nullopt},
        {"\xF0\x80\x80\xAF", std::nullopt},
        {"\xED\xA0\x80", std::nullopt},      // surrogate D800
        {"\xF4\x90\x80\x80", std::nullopt},  // above 10FFFF
        {"\xFF", std::nullopt},
        {"\xC3\x28", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8::decodeStrict(QByteArrayView(c.bytes)), c.text) << QByteArray(c.bytes).toHex().toStdString();
}

TEST(Utf8, EncodingAgreesWithQtAndReadsBack)
{
    QRandomGenerator random(11);
    for (int round = 0; round < 200; ++round) {
        QString text;
        for (int i = 0; i < 20; ++i) {
            char32_t c = char32_t(random.bounded(0x110000));
            if (c >= 0xD800 && c <= 0xDFFF)
                c = char32_t(random.bounded(0x80));
            text.append(QString::fromUcs4(&c, 1));
        }
        EXPECT_EQ(utf8::encode(text), text.toUtf8());
        EXPECT_EQ(utf8::decodeStrict(utf8::encode(text)), text);
    }
    // Unlike Qt, a lone surrogate becomes U+FFFD, low or high, at the end or in the middle.
    EXPECT_EQ(utf8::encode(u(u"a\xDC00" u"b\xD800")), QByteArray("a\xEF\xBF\xBD" "b\xEF\xBF\xBD"));
}
