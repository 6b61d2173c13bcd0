/*
 * Tests HTML entity handling. encodeEntities turns fifteen characters into references.
 * decodeEntities replaces references in one pass and counts them. readReference parses a single
 * reference at an index, and referenceFor gives a character's reference. countReferenceShapes
 * counts text shaped like references, and convertHtmlEntities builds the tool's output, header and
 * count text from these.
 */
#include "tools/developer-encoders/engine/HtmlEntities.h"

#include "EncodersTestSupport.h"

#include <gtest/gtest.h>

using encoders_test::u;

// The fifteen are the five markup characters, with the apostrophe written as &#39;, and ten named
// symbols. Encoding an existing "&lt;" escapes its ampersand, so decoding gives back the literal
// text.
TEST(HtmlEntities, EncodesTheFifteenCharacters)
{
    struct Case {
        const char16_t* text;
        const char16_t* encoded;
    } cases[] = {
        {u"", u""},
        {u"hello", u"hello"},
        {u"1<2>0&3", u"1&lt;2&gt;0&amp;3"},
        {u"&lt;", u"&amp;lt;"},
        {u"\"'", u"&quot;&#39;"},
        {u"\u00A9\u00AE\u2122\u20AC\u00A3\u00A5\u2026\u2014\u2013\u00A0",
         u"&copy;&reg;&trade;&euro;&pound;&yen;&hellip;&mdash;&ndash;&nbsp;"},
        // Other non-ASCII characters, the bullet and the middle dot among them, pass unchanged.
        {u"\u00E9\u2022\u00B7\U0001F600", u"\u00E9\u2022\u00B7\U0001F600"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(html::encodeEntities(u(c.text)), u(c.encoded)) << u(c.text).toStdString();
}

// Decimal and lowercase-x hex references are accepted, leading zeros included. Names beyond the
// encoded fifteen, such as apos, bull and middot, decode too. Uppercase X, a missing semicolon,
// empty digits, uppercase names, surrogate code points and values past U+10FFFF stay as typed.
// "&#x4&#65;" keeps "&#x4" and still decodes the A.
TEST(HtmlEntities, DecodesEachReferenceOnce)
{
    struct Case {
        const char16_t* text;
        const char16_t* decoded;
        qsizetype replaced;
    } cases[] = {
        {u"", u"", 0},
        {u"no ampersand", u"no ampersand", 0},
        {u"&#65;&#x41;&#x0041;&#0065;", u"AAAA", 4},
        {u"&#x1F600;", u"\U0001F600", 1},
        {u"&#x10FFFF;", u"\U0010FFFF", 1},
        {u"&lt;&gt;&quot;&apos;&#39;&amp;", u"<>\"''&", 6},
        {u"&copy;&reg;&trade;&euro;&pound;&yen;&hellip;&mdash;&ndash;&nbsp;&bull;&middot;",
         u"\u00A9\u00AE\u2122\u20AC\u00A3\u00A5\u2026\u2014\u2013\u00A0\u2022\u00B7", 12},
        // What a reference turns into is not read again.
        {u"&amp;lt;", u"&lt;", 1},
        {u"&amp;amp;", u"&amp;", 1},
        {u"&amp;#60;", u"&#60;", 1},
        {u"&amp;#39;", u"&#39;", 1},
        {u"&#38;lt;", u"&lt;", 1},
        {u"&#x26;#60;", u"&#60;", 1},
        // Malformed, out of range or unknown: left exactly as typed.
        {u"&#X41; &#x41 &#; &#x; &AMP; &foo; &", u"&#X41; &#x41 &#; &#x; &AMP; &foo; &", 0},
        {u"&#xD800; &#xDFFF; &#x110000; &#99999999999; &#x000000000000110000;",
         u"&#xD800; &#xDFFF; &#x110000; &#99999999999; &#x000000000000110000;", 0},
        {u"&#\uFF16\uFF15;", u"&#\uFF16\uFF15;", 0},  // fullwidth digits are no digits here
        // A failed reference does not hide the next one.
        {u"&&lt; &#x4&#65; &l&gt;", u"&< &#x4A &l>", 3},
        {u"a&amp", u"a&amp", 0},
    };
    for (const Case& c : cases) {
        const html::Decoded result = html::decodeEntities(u(c.text));
        EXPECT_EQ(result.text, u(c.decoded)) << u(c.text).toStdString();
        EXPECT_EQ(result.replaced, c.replaced) << u(c.text).toStdString();
    }
    // A reference to zero decodes to a NUL character rather than being rejected.
    EXPECT_EQ(html::decodeEntities(u"&#0;").text, QString(QChar(0)));
}

TEST(HtmlEntities, DecodingUndoesEncoding)
{
    const QString text = u(u"<p class=\"x\">Tom & Jerry's &lt;show&gt; \u00A9 2024 \u2013 \u00A0\u2026 &amp;amp;</p>");
    // Holds for text that already contains references, because encoding escapes their ampersands
    // first.
    EXPECT_EQ(html::decodeEntities(html::encodeEntities(text)).text, text);
}

TEST(HtmlEntities, ReadsOneReferenceWithItsLength)
{
    // In "x&#x41;y&amp;z&lt" the ampersands sit at 1, 8 and 14. Index 1 reads "&#x41;", six
    // characters; index 8 reads "&amp;", five. Index 14 has no semicolon after it.
    const QString text = u(u"x&#x41;y&amp;z&lt");
    const auto hex = html::readReference(text, 1);
    ASSERT_TRUE(hex);
    EXPECT_EQ(hex->character, U'A');
    EXPECT_EQ(hex->length, 6);
    const auto amp = html::readReference(text, 8);
    ASSERT_TRUE(amp);
    EXPECT_EQ(amp->character, U'&');
    EXPECT_EQ(amp->length, 5);
    EXPECT_FALSE(html::readReference(text, 0));   // no ampersand there
    EXPECT_FALSE(html::readReference(text, 14));  // unterminated at the end
    EXPECT_EQ(html::referenceFor(U'&'), html::ampersandReference);
    // The bullet decodes, but it is not among the encoded characters, so it has no reference.
    EXPECT_TRUE(html::referenceFor(U'\u2022').isEmpty());
}

// A shape is "&", then "#" or a letter, then a run ending in ";". Unknown names and uppercase X
// count, while "&1;", "& lt;" and a missing semicolon do not. In "&a&b;" only "&b;" forms a shape.
TEST(HtmlEntities, CountsReferenceShapes)
{
    struct Case {
        const char16_t* text;
        qsizetype count;
    } cases[] = {
        {u"", 0},
        {u"&lt;&#39;&#X41;&foo1;", 4},
        {u"&;&1;& lt;&lt", 0},
        {u"&amp;lt;", 1},
        {u"&&&a;", 1},
        {u"&a&b;", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(html::countReferenceShapes(u(c.text)), c.count) << u(c.text).toStdString();
}

// Headers count output characters as grapheme clusters: "a&lt;b" is 6, and "e" with a combining
// accent and "!" is 2. The count is singular for 1. For encoding, the count reports the references
// in the output; for decoding, the references replaced. Empty input shows no count.
TEST(HtmlEntities, ToolOutputHeaderAndCount)
{
    struct Case {
        const char16_t* input;
        HtmlEntityMode mode;
        const char16_t* output;
        const char16_t* header;
        const char16_t* countText;
    } cases[] = {
        {u"", HtmlEntityMode::encode, u"", u"Encoded output", u""},
        {u"", HtmlEntityMode::decode, u"", u"Decoded output", u""},
        {u"a<b", HtmlEntityMode::encode, u"a&lt;b", u"6 characters encoded", u"1 entities"},
        {u"&", HtmlEntityMode::encode, u"&amp;", u"5 characters encoded", u"1 entities"},
        {u"&lt;", HtmlEntityMode::encode, u"&amp;lt;", u"8 characters encoded", u"1 entities"},
        {u"hello", HtmlEntityMode::encode, u"hello", u"5 characters encoded", u"0 entities"},
        {u"&lt;", HtmlEntityMode::decode, u"<", u"1 character decoded", u"1 entities decoded"},
        // Only references actually replaced count.
        {u"&amp;lt;", HtmlEntityMode::decode, u"&lt;", u"4 characters decoded", u"1 entities decoded"},
        {u"&#X41;", HtmlEntityMode::decode, u"&#X41;", u"6 characters decoded", u"0 entities decoded"},
        // Characters are user-perceived: an accent and its letter count once.
        {u"e&#x301;!", HtmlEntityMode::decode, u"e\u0301!", u"2 characters decoded", u"1 entities decoded"},
    };
    for (const Case& c : cases) {
        const HtmlEntityConversion result = convertHtmlEntities(u(c.input), c.mode);
        EXPECT_EQ(result.output, u(c.output)) << u(c.input).toStdString();
        EXPECT_EQ(result.header, u(c.header)) << u(c.input).toStdString();
        EXPECT_EQ(result.referenceCountText, u(c.countText)) << u(c.input).toStdString();
    }
}
