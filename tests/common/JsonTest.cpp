/*
 * Exercises json::read and json::write together. readText wraps read with fragments turned on or
 * off. roundTrip reads with fragments allowed and writes compactly, so one string shows what the
 * reader kept. The tests cover which standard texts are accepted and which error kind and located
 * message each faulty input gets. They also cover the nesting limit, how numbers keep an integer,
 * real or literal form, duplicate keys, pretty and sorted output, refusal of NaN and infinities,
 * and the compareText and toUtf8 helpers.
 */
#include "common/JsonReader.h"
#include "common/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using json::ReadErrorKind;

// Other ReadOptions keep their defaults. Without fragments, only an object or an array is accepted
// at the top level.
json::ReadResult readText(const QByteArray& text, bool fragments = false)
{
    json::ReadOptions options;
    options.allowFragments = fragments;
    return json::read(text, options);
}

// Reads and writes back compactly: the shortest way to see what the reader made of a text.
QByteArray roundTrip(const QByteArray& text, json::WriteOptions options = {})
{
    // Fragments are on so that scalars round-trip too. A failed read becomes text starting with
    // "error: ", so a mismatch prints the reader's message.
    const json::ReadResult result = readText(text, true);
    if (!result.ok())
        return "error: " + result.error->message.toUtf8();
    // Default WriteOptions give compact output with keys in stored order.
    return json::write(result.value, options).text;
}

TEST(JsonReader, AcceptsStandardJsonAndWritesItBack)
{
    struct Case {
        QByteArray text;
        QByteArray written;
    };
    const Case cases[] = {
        {"{}", "{}"},
        {" \t\r\n[ ]\n", "[]"},
        {R"({"a":{"b":[true,false,null]},"c":""})", R"({"a":{"b":[true,false,null]},"c":""})"},
        // The integer -0 is 0; the double -0.0 keeps its sign.
        {"[0, -0, -0.0, -0e2, 0.5, -1.25e-3, 1E+2, 1e5]", "[0,0,-0.0,-0.0,0.5,-0.00125,100,100000]"},
        // Escapes resolved; the writer escapes only what it must.
        {R"(["\u00e9\ud83d\ude00\"\\\/\b\f\n\r\t\u0001\u001F"])", "[\"é😀\\\"\\\\/\\b\\f\\n\\r\\t\\u0001\\u001f\"]"},
        {"[\"é😀\x7f\"]", "[\"é😀\x7f\"]"},
        // A byte order mark is a character of a string wherever it stands, after an escape too.
        {"[\"\xEF\xBB\xBFz\", \"\\n\xEF\xBB\xBF\", {\"\xEF\xBB\xBFk\": 1}]", "[\"\xEF\xBB\xBFz\",\"\\n\xEF\xBB\xBF\",{\"\xEF\xBB\xBFk\":1}]"},
        // An escaped surrogate without its other half is kept, and written back escaped.
        {R"(["\ud800", "\udc00x", "\ud800\u0041"])", R"(["\ud800","\udc00x","\ud800A"])"},
        // Integers of any length and numbers beyond the range of a double keep their text.
        {"[12345678901234567890123, 1e400, -1e400, 1e-400]", "[12345678901234567890123,1e400,-1e400,1e-400]"},
        {"[-9223372036854775808, 9223372036854775807, 9223372036854775808]",
         "[-9223372036854775808,9223372036854775807,9223372036854775808]"},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE adds the input text to any failure reported inside the loop.
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(roundTrip(c.text), c.written);
    }
}

TEST(JsonReader, RejectsEverythingBeyondTheStandard)
{
    struct Case {
        QByteArray text;
        ReadErrorKind kind;
    };
    // The kinds show where a token was judged. "[.5]", "[+1]" and "[True]" never start a value, so
    // they give expectedValue. "[-]" and "[tru]" do start a number or a literal and fail inside
    // it. A byte order mark or a comment before the value gives notContainer; a comment after the
    // value gives trailingText.
    const Case cases[] = {
        {"", ReadErrorKind::unexpectedEnd},
        {" \n ", ReadErrorKind::unexpectedEnd},
        {"[1,", ReadErrorKind::unexpectedEnd},
        {"[1,]", ReadErrorKind::expectedValue},
        {R"({"a":1,})", ReadErrorKind::expectedKey},
        {"{'a':1}", ReadErrorKind::expectedKey},
        {R"({"a" 1})", ReadErrorKind::expectedColon},
        {"[1 2]", ReadErrorKind::expectedCommaOrArrayEnd},
        {R"({"a":1 "b":2})", ReadErrorKind::expectedCommaOrObjectEnd},
        {"[01]", ReadErrorKind::invalidNumber},
        {"[1.]", ReadErrorKind::invalidNumber},
        {"[1e]", ReadErrorKind::invalidNumber},
        {"[-]", ReadErrorKind::invalidNumber},
        {"[.5]", ReadErrorKind::expectedValue},
        {"[+1]", ReadErrorKind::expectedValue},
        {"[NaN]", ReadErrorKind::expectedValue},
        {"[Infinity]", ReadErrorKind::expectedValue},
        {"[tru]", ReadErrorKind::invalidLiteral},
        {"[True]", ReadErrorKind::expectedValue},
        {"[\"a\tb\"]", ReadErrorKind::controlCharacter},
        {R"(["\x"])", ReadErrorKind::invalidEscape},
        {R"(["\u12G4"])", ReadErrorKind::invalidEscape},
        {R"(["abc)", ReadErrorKind::unterminatedString},
        {"[\"\xC3\"]", ReadErrorKind::invalidUtf8},              // a lead byte without its continuation
        {"[\"\xC0\xAF\"]", ReadErrorKind::invalidUtf8},          // overlong
        {"[\"\xED\xA0\x80\"]", ReadErrorKind::invalidUtf8},      // an encoded surrogate
        {"[\"\xF4\x90\x80\x80\"]", ReadErrorKind::invalidUtf8},  // beyond U+10FFFF
        {"[1] x", ReadErrorKind::trailingText},
        {"[1] []", ReadErrorKind::trailingText},
        {"42", ReadErrorKind::notContainer},
        {"\"text\"", ReadErrorKind::notContainer},
        {"\xEF\xBB\xBF[]", ReadErrorKind::notContainer},  // a byte order mark
        {"/* note */ []", ReadErrorKind::notContainer},
        {"[1] // note", ReadErrorKind::trailingText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const json::ReadResult result = readText(c.text);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error->kind, c.kind) << result.error->message.toStdString();
        // A failed read leaves the value null rather than partly built.
        EXPECT_TRUE(result.value.isNull());
    }
}

TEST(JsonReader, FragmentsAreAnOption)
{
    // Each scalar is refused by default and accepted only with the fragments option.
    for (const QByteArray& text : {QByteArray("42"), QByteArray(" \"s\" "), QByteArray("true"), QByteArray("null")}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(readText(text).ok());
        EXPECT_TRUE(readText(text, true).ok());
    }
    EXPECT_EQ(readText("-1.5", true).value, JsonValue(-1.5));
    // Fragments do not relax the trailing-text check.
    EXPECT_EQ(readText("[1] 2", true).error->kind, ReadErrorKind::trailingText);
}

TEST(JsonReader, ErrorsSayWhereInLinesAndCharacters)
{
    struct Case {
        QByteArray text;
        QString message;
        qsizetype offset;
    };
    const Case cases[] = {
        {"[1,\n  x]", "Expected a value, found 'x' at line 2, column 3", 6},
        {"[\"é😀\", }", "Expected a value, found '}' at line 1, column 8", 11},
        {"{\r\n\"a\"\r:1 \"b\"}", "Expected ',' or '}', found '\"' at line 3, column 4", 10},
        {"[\n", "Unexpected end of text at line 2, column 1", 2},
        {"[\"\x01\"]", "Unescaped control character in string at line 1, column 3", 2},
        {"[é]", "Expected a value, found 'é' at line 1, column 2", 1},
        {"\xEF\xBB\xBF{}", "Expected an object or an array, found U+FEFF at line 1, column 1", 0},
        {"[\"a\" \xFF]", "Invalid UTF-8 at line 1, column 6", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const json::ReadResult result = readText(c.text);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error->message, c.message);
        EXPECT_EQ(result.error->offset, c.offset);
    }
}

TEST(JsonReader, NestingStopsAtTheLimitWithoutExhaustingTheStack)
{
    // 512 nested arrays are accepted and the 513th bracket, at column 513, is refused.
    const QByteArray deepest = QByteArray(512, '[') + QByteArray(512, ']');
    EXPECT_TRUE(readText(deepest).ok());
    const json::ReadResult tooDeep = readText(QByteArray(513, '[') + QByteArray(513, ']'));
    ASSERT_FALSE(tooDeep.ok());
    EXPECT_EQ(tooDeep.error->kind, ReadErrorKind::tooDeep);
    EXPECT_EQ(tooDeep.error->message, "Nesting deeper than 512 levels at line 1, column 513");

    // A depth of 100000 still ends in tooDeep. The object case is never closed, yet it reports
    // tooDeep rather than unexpectedEnd, because the depth check fires before the end of text is
    // reached.
    const QByteArray hundredThousand = QByteArray(100000, '[') + QByteArray(100000, ']');
    EXPECT_EQ(readText(hundredThousand).error->kind, ReadErrorKind::tooDeep);
    QByteArray objects;
    for (int i = 0; i < 100000; ++i)
        objects += "{\"a\":";
    EXPECT_EQ(readText(objects).error->kind, ReadErrorKind::tooDeep);

    json::ReadOptions shallow;
    // maxDepth counts containers, so "[[1]]" is two levels and fits, while "[[[1]]]" is three and
    // does not.
    shallow.maxDepth = 2;
    EXPECT_TRUE(json::read("[[1]]", shallow).ok());
    EXPECT_FALSE(json::read("[[[1]]]", shallow).ok());
}

TEST(JsonReader, NumbersKeepTheirKind)
{
    const json::ReadResult result =
        readText("[7, -9223372036854775808, 1.0, 1E+2, 12345678901234567890123, 1e400, -1e400, 1e-400]");
    ASSERT_TRUE(result.ok());
    const JsonArray& n = result.value.toArray();
    EXPECT_TRUE(n[0].isInteger());
    EXPECT_EQ(n[0].toInteger(), 7);
    EXPECT_EQ(n[1].toInteger(), std::numeric_limits<std::int64_t>::min());
    EXPECT_TRUE(n[2].isReal());
    EXPECT_EQ(n[2].toDouble(), 1.0);
    // A number that fits keeps no literal. The literal is kept for the long integer, for both
    // infinities and for 1e-400.
    EXPECT_TRUE(n[2].numberLiteral().isEmpty());
    EXPECT_EQ(n[3].toDouble(), 100.0);
    EXPECT_EQ(n[4].numberLiteral(), "12345678901234567890123");
    // finiteDouble gives the nearest double for the long integer and nullopt when the value
    // overflows to infinity. 1e-400 underflows to 0.0 and still counts as finite.
    EXPECT_EQ(n[4].finiteDouble(), 12345678901234567890123.0);
    EXPECT_EQ(n[5].numberLiteral(), "1e400");
    EXPECT_EQ(n[5].finiteDouble(), std::nullopt);
    EXPECT_EQ(n[5].toDouble(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(n[6].toDouble(), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(n[7].finiteDouble(), 0.0);
    EXPECT_EQ(n[7].numberLiteral(), "1e-400");
}

TEST(JsonValue, ObjectsKeepEveryMemberAndTheLastOneWins)
{
    const json::ReadResult result = readText(R"({"b":1,"a":2,"b":3})");
    ASSERT_TRUE(result.ok());
    // All three members are stored, and find returns the last "b". The writer then emits "b" once,
    // at its first position, with the last value.
    EXPECT_EQ(result.value.toObject().size(), 3u);
    EXPECT_EQ(result.value.find(u"b")->toInteger(), 3);
    EXPECT_EQ(result.value.find(u"c"), nullptr);
    EXPECT_EQ(json::write(result.value).text, R"({"b":3,"a":2})");
    EXPECT_EQ(json::write(result.value, {.sortKeys = true}).text, R"({"a":2,"b":3})");

    JsonValue object{JsonObject{}};
    // set on an existing key replaces its value in place, so "x" stays first.
    object.set("x", JsonValue(1));
    object.set("y", JsonValue(2));
    object.set("x", JsonValue(3));
    EXPECT_EQ(json::write(object).text, R"({"x":3,"y":2})");
}

TEST(JsonWriter, PrettyTextIndentsTwoSpacesAndSortsByCodePoint)
{
    const json::ReadResult result =
        readText(R"({"b":[1,[],{}],"_":{"z":null,"y":"a/b"},"B":{},"a":[{"k":true}],"é":1,"e\u0301":2})");
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(json::write(result.value, {.pretty = true, .sortKeys = true, .escapeSlashes = true}).text,
              "{\n"
              "  \"B\": {},\n"
              "  \"_\": {\n"
              "    \"y\": \"a\\/b\",\n"
              "    \"z\": null\n"
              "  },\n"
              "  \"a\": [\n"
              "    {\n"
              "      \"k\": true\n"
              "    }\n"
              "  ],\n"
              "  \"b\": [\n"
              "    1,\n"
              "    [],\n"
              "    {}\n"
              "  ],\n"
              "  \"é\": 1,\n"
              "  \"e\xCC\x81\": 2\n"
              "}");
    EXPECT_EQ(json::write(JsonValue(JsonArray{}), {.pretty = true}).text, "[]");
    // By default a slash is written as it is, and pretty output of a scalar is just the scalar.
    EXPECT_EQ(json::write(JsonValue(u"a/b"), {.pretty = true}).text, "\"a/b\"");
}

TEST(JsonWriter, RefusesNumbersJsonCannotSpell)
{
    for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        // One NaN or infinity anywhere fails the whole write and leaves the text empty.
        const json::WriteResult result = json::write(JsonValue(JsonArray{JsonValue(1), JsonValue(bad)}));
        EXPECT_FALSE(result.ok());
        EXPECT_TRUE(result.text.isEmpty());
    }
    EXPECT_EQ(json::write(JsonValue(std::numeric_limits<double>::quiet_NaN())).error,
              "Invalid number value (NaN) in JSON write");
    EXPECT_EQ(json::write(JsonValue(-std::numeric_limits<double>::infinity())).error,
              "Invalid number value (infinite) in JSON write");
    EXPECT_EQ(json::write(JsonValue(0.1)).text, "0.1");
    // Doubles that need an exponent get a signed exponent of at least two digits, as in "1e+300"
    // and "1e-07". A whole-valued double such as 123456789012.0 is written with no decimal point.
    EXPECT_EQ(json::write(JsonValue(1e300)).text, "1e+300");
    EXPECT_EQ(json::write(JsonValue(1e-7)).text, "1e-07");
    EXPECT_EQ(json::write(JsonValue(123456789012.0)).text, "123456789012");
}

TEST(JsonText, ComparesByCodePointAfterComposition)
{
    EXPECT_LT(json::compareText(u"B", u"_"), 0);
    EXPECT_LT(json::compareText(u"_", u"a"), 0);
    EXPECT_LT(json::compareText(u"a", u"ab"), 0);
    // The text is composed before comparing, so precomposed é equals e followed by a combining
    // acute.
    EXPECT_EQ(json::compareText(u"\u00e9", u"e\u0301"), 0);
    EXPECT_GT(json::compareText(u"e\u0301", u"f"), 0);  // é is U+00E9
    // By UTF-16 unit U+FF21 would come after the surrogates of U+1F600; by code point it comes first.
    EXPECT_LT(json::compareText(u"\uFF21", u"\U0001F600"), 0);
    // The comparison is antisymmetric: swapping the arguments flips the sign.
    EXPECT_GT(json::compareText(u"\U0001F600", u"\uFF21"), 0);
}

TEST(JsonText, Utf8RefusesLoneSurrogates)
{
    EXPECT_EQ(json::toUtf8(u"é😀"), QByteArray("é😀"));
    // A lone surrogate, high or low, yields nullopt rather than a replacement character.
    EXPECT_EQ(json::toUtf8(QString(QChar(0xD800))), std::nullopt);
    EXPECT_EQ(json::toUtf8(QString(QChar(0xDC00)) + QStringLiteral("a")), std::nullopt);
}

}  // namespace
