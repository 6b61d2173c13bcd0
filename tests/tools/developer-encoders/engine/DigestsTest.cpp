/*
 * Tests text hashing into five lowercase hex digests (MD5, SHA-1, SHA-256, SHA-512 and CRC32), the
 * display rows built from them, hash-kind detection by digit count, and verification of a pasted
 * hash. hashTexts hashes the UTF-8 bytes of the text. The tests cross-check it against one-shot
 * digest calls and against a streaming Digester fed in pieces.
 */
#include "tools/developer-encoders/engine/Digests.h"
#include "tools/developer-encoders/engine/Utf8.h"

#include "EncodersTestSupport.h"

#include <gtest/gtest.h>

using encoders_test::u;

// These are the digests of the three bytes "abc", so any change in encoding or hex output shows
// here.
TEST(Digests, KnownVectors)
{
    const HashTexts abc = hashTexts(u"abc");
    EXPECT_EQ(abc.md5, u"900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(abc.sha1, u"a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(abc.sha256, u"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(abc.sha512, u"ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
                          u"2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f");
    EXPECT_EQ(abc.crc32, u"352441c2");

    // One space is a text: all five are shown.
    const HashTexts space = hashTexts(u" ");
    EXPECT_EQ(space.md5, u"7215ee9c7d9dc229d2921a40e899ec5f");
    EXPECT_EQ(space.crc32, u"e96ccf45");
    // Leading zeros of the CRC are written.
    EXPECT_EQ(hashTexts(u"a\u00E9").crc32.size(), 8);
}

// Only the empty string hides the values; a single space already gets all five, as the test above
// shows.
TEST(Digests, EmptyTextShowsNothing)
{
    const HashTexts empty = hashTexts(u"");
    for (const HashRowData& row : hashRows(empty))
        EXPECT_TRUE(row.value.isEmpty()) << row.label.toStdString();
}

TEST(Digests, HashesTheExactUtf8Bytes)
{
    // é is the two bytes C3 A9; a trailing line break changes everything.
    EXPECT_EQ(hashTexts(u"\u00E9").sha256, lowerHex(digest(DigestAlgorithm::sha256, "\xC3\xA9")));
    EXPECT_NE(hashTexts(u"abc\n").md5, hashTexts(u"abc").md5);
    // A long text is read in pieces; pairs of surrogates that straddle a piece stay one character.
    QString text = u(u"x");
    // The text is "x" followed by 30000 copies of a four-byte emoji and a two-byte é, 180001 UTF-8
    // bytes in all. That is long enough to be hashed in pieces, with surrogate pairs falling
    // across piece boundaries.
    for (int i = 0; i < 30000; ++i)
        text += u(u"\U0001F600\u00E9");
    const QByteArray bytes = utf8::encode(text);
    const HashTexts pieces = hashTexts(text);
    EXPECT_EQ(pieces.md5, lowerHex(digest(DigestAlgorithm::md5, bytes)));
    EXPECT_EQ(pieces.sha1, lowerHex(digest(DigestAlgorithm::sha1, bytes)));
    EXPECT_EQ(pieces.sha512, lowerHex(digest(DigestAlgorithm::sha512, bytes)));
    Digester streamed(DigestAlgorithm::sha512);
    // Copy k starts at byte 1 + 6k, so copy 166 starts at byte 997. The split after 1000 bytes
    // therefore cuts through the emoji's bytes, and the digest must not depend on where the pieces
    // break.
    streamed.update(bytes.first(1000));
    streamed.update(bytes.sliced(1000));
    EXPECT_EQ(lowerHex(streamed.finish()), pieces.sha512);
    // A finished digester starts over.
    streamed.update("abc");
    EXPECT_EQ(lowerHex(streamed.finish()), hashTexts(u"abc").sha512);
    // Every row, CRC32 included, is lowercase.
    for (const HashRowData& row : hashRows(pieces))
        EXPECT_EQ(row.value, row.value.toLower()) << row.label.toStdString();
}

// Input is trimmed first. Then 8, 32, 40, 64 or 128 hex digits name CRC32, MD5, SHA-1, SHA-256 or
// SHA-512. Any other count, a "0x" prefix, an inner space or colon, or a non-hex letter gives no
// kind.
TEST(Digests, DetectsKindByDigitCount)
{
    struct Case {
        const char16_t* hash;
        std::optional<QString> kind;
    } cases[] = {
        {u"", std::nullopt},
        {u"   ", std::nullopt},
        {u"  ABCDEF01 \n", QStringLiteral("CRC32")},
        {u"900150983cd24fb0d6963f7d28e17f72", QStringLiteral("MD5")},
        {u"a9993e364706816aba3e25717850c26c9cd0d89d", QStringLiteral("SHA-1")},
        {u"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad", QStringLiteral("SHA-256")},
        {u"0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"
         u"0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef",
         QStringLiteral("SHA-512")},
        {u"0123456789abcdef", std::nullopt},  // sixteen digits: no kind
        {u"0xabcdef01", std::nullopt},
        {u"abcd ef01", std::nullopt},
        {u"abcd:ef01", std::nullopt},
        {u"abcdef0g", std::nullopt},
        // Fullwidth hexadecimal digits count; other scripts' digits do not.
        {u"\uFF21\uFF22\uFF23\uFF24\uFF10\uFF11\uFF12\uFF13", QStringLiteral("CRC32")},
        {u"\u0661\u0662\u0663\u0664abcd", std::nullopt},
        {u"\u0967\u0968\u0969\u096Aabcd", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(detectHashKind(u(c.hash)), c.kind) << u(c.hash).toStdString();
}

// Case, a trailing line break and surrounding spaces do not prevent a match. A blank hash, or an
// empty text, gives no verdict, while detection still reports what it saw. detectionUnknown and
// verdictTitle follow from detection and verdict.
TEST(Digests, VerifiesAgainstTheFiveTexts)
{
    const QString text = u(u"hello");
    const HashTexts texts = hashTexts(text);
    struct Case {
        QString text;
        QString hash;
        std::optional<bool> verdict;
        const char16_t* detection;
        const char16_t* detail;
    } cases[] = {
        {text, texts.md5.toUpper(), true, u"Detected: MD5", u"Hash matches using MD5"},
        {text, texts.sha512 + u(u"\n"), true, u"Detected: SHA-512", u"Hash matches using SHA-512"},
        {text, u(u"  ") + texts.crc32 + u(u"  "), true, u"Detected: CRC32", u"Hash matches using CRC32"},
        {text, QString(40, u'a'), false, u"Detected: SHA-1", u"The text does not produce this hash"},
        {text, u(u"0x") + texts.crc32, false, u"Unknown hash format", u"The text does not produce this hash"},
        {text, QString(16, u'a'), false, u"Unknown hash format", u"The text does not produce this hash"},
        {text, u(u"   "), std::nullopt, u"Unknown hash format", u""},
        {QString(), texts.md5, std::nullopt, u"Detected: MD5", u""},
        {text, QString(), std::nullopt, u"", u""},
    };
    for (const Case& c : cases) {
        const HashVerification result = verifyHash(c.text, c.hash, hashTexts(c.text));
        EXPECT_EQ(result.verdict, c.verdict) << c.hash.toStdString();
        EXPECT_EQ(result.detection, u(c.detection)) << c.hash.toStdString();
        EXPECT_EQ(result.detectionUnknown, result.detection == u"Unknown hash format");
        EXPECT_EQ(result.verdictDetail, u(c.detail)) << c.hash.toStdString();
        EXPECT_EQ(result.verdictTitle, !c.verdict ? u"" : *c.verdict ? u"Match" : u"No Match");
    }
    // A matching hash in fullwidth digits is detected but never matches.
    QString fullwidth;
    // Shifts each CRC digit into the fullwidth forms: 0-9 to U+FF10 onward and a-f to U+FF41
    // onward.
    for (const QChar c : texts.crc32)
        fullwidth += QChar(c.unicode() + (c.isDigit() ? 0xFF10 - u'0' : 0xFF41 - u'a'));
    const HashVerification wide = verifyHash(text, fullwidth, texts);
    EXPECT_EQ(wide.detection, u"Detected: CRC32");
    EXPECT_EQ(wide.verdict, false);
}
