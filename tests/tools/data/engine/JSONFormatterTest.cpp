#include "common/JsonReader.h"
#include "common/JsonWriter.h"
#include "common/Unicode.h"
#include "tools/data/engine/JSONFormatter.h"

#include <gtest/gtest.h>

namespace {

using FormatMode = JSONFormatter::Mode;

struct FormatCase {
    const char* label;
    QString input;
    std::optional<QString> pretty;   // sorted and indented
    std::optional<QString> compact;  // source order, no white space
};

class JSONFormatterCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(JSONFormatterCases, Formats)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(JSONFormatter::format(c.input, true, true), c.pretty);
    EXPECT_EQ(JSONFormatter::format(c.input, false, false), c.compact);
}

INSTANTIATE_TEST_SUITE_P(
    JSONFormatter, JSONFormatterCases,
    ::testing::Values(
        FormatCase{"emptyObject", "{}", "{}", "{}"},
        FormatCase{"emptyArray", " [ ] ", "[]", "[]"},
        FormatCase{"memberHoldingEmptyObject", R"({"a" : {}})", "{\n  \"a\": {}\n}", R"({"a":{}})"},
        FormatCase{"arrayLayout", "[1,[2,3],{},[]]", "[\n  1,\n  [\n    2,\n    3\n  ],\n  {},\n  []\n]", "[1,[2,3],{},[]]"},
        // Every duplicate survives; equal keys keep their order.
        FormatCase{"duplicateKeys", R"({"b":1,"a":2,"b":3})", "{\n  \"a\": 2,\n  \"b\": 1,\n  \"b\": 3\n}",
                   R"({"b":1,"a":2,"b":3})"},
        FormatCase{"innerObjectsSorted", R"([{"z":1,"y":{"d":0,"c":0}}])",
                   "[\n  {\n    \"y\": {\n      \"c\": 0,\n      \"d\": 0\n    },\n    \"z\": 1\n  }\n]",
                   R"([{"z":1,"y":{"d":0,"c":0}}])"},
        FormatCase{"codePointOrder", R"({"a":1,"_":2,"B":3})", "{\n  \"B\": 3,\n  \"_\": 2,\n  \"a\": 1\n}",
                   R"({"a":1,"_":2,"B":3})"},
        // é (U+00E9) after z; the decomposed and the composed é are the same key and keep their order;
        // an escaped key sorts by what it stands for.
        FormatCase{"keysComparedComposed", QString::fromUtf8(R"({"é":1,"z":2,"e)" "\xCC\x81" R"(":3,"\u0061":4})"),
                   QString::fromUtf8("{\n  \"a\": 4,\n  \"z\": 2,\n  \"é\": 1,\n  \"e\xCC\x81\": 3\n}"),
                   QString::fromUtf8(R"({"é":1,"z":2,"e)" "\xCC\x81" R"(":3,"a":4})")},
        FormatCase{"numbersAsTyped", "[1.0E+2, -0, 1.50, 12345678901234567890123, 1e400]",
                   "[\n  1.0E+2,\n  -0,\n  1.50,\n  12345678901234567890123,\n  1e400\n]",
                   "[1.0E+2,-0,1.50,12345678901234567890123,1e400]"},
        FormatCase{"whiteSpaceAround", " \n[1, \r\n 2]\t\n", "[\n  1,\n  2\n]", "[1,2]"},
        FormatCase{"literals", "[true,false,null]", "[\n  true,\n  false,\n  null\n]", "[true,false,null]"},
        // Escapes resolved and written again minimally.
        FormatCase{"escapes", R"(["\u0041\/\u00e9\ud83d\ude00", "\u0000\u001F\b\f\n\r\t\"\\", "\u007f"])",
                   QString::fromUtf8("[\n  \"A/é😀\",\n  \"\\u0000\\u001f\\b\\f\\n\\r\\t\\\"\\\\\",\n  \"\x7f\"\n]"),
                   QString::fromUtf8("[\"A/é😀\",\"\\u0000\\u001f\\b\\f\\n\\r\\t\\\"\\\\\",\"\x7f\"]")},
        FormatCase{"slashKeptPlain", R"({"url":"a/b"})", "{\n  \"url\": \"a/b\"\n}", R"({"url":"a/b"})"},
        // Valid JSON that cannot be written again: a lone escaped surrogate, in a value or a key.
        FormatCase{"loneHighSurrogate", R"(["\ud800"])", std::nullopt, std::nullopt},
        FormatCase{"highSurrogateThenOther", R"(["\ud800\u0041"])", std::nullopt, std::nullopt},
        FormatCase{"loneLowSurrogate", R"({"\udc00":1})", std::nullopt, std::nullopt},
        // Not valid: no top-level object or array, or nothing at all.
        FormatCase{"bareNumber", "42", std::nullopt, std::nullopt},
        FormatCase{"bareString", "\"a\"", std::nullopt, std::nullopt},
        FormatCase{"whiteSpaceOnly", " \n ", std::nullopt, std::nullopt},
        FormatCase{"empty", "", std::nullopt, std::nullopt},
        FormatCase{"trailingComma", "[1,]", std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(JSONFormatter, ScreenShowsBadgeOutputAndCount)
{
    struct Case {
        QString input;
        FormatMode mode;
        bool valid;
        QString output;
        QString countText;
    };
    const Case cases[] = {
        {"", FormatMode::pretty, false, "", "-"},
        {"   ", FormatMode::pretty, false, "", "Invalid JSON"},
        {"42", FormatMode::compact, false, "", "Invalid JSON"},
        {R"({"b":1,"a":[]})", FormatMode::pretty, true, "{\n  \"a\": [],\n  \"b\": 1\n}", "23 chars"},
        {R"({"b":1,"a":[]})", FormatMode::compact, true, R"({"b":1,"a":[]})", "14 chars"},
        // Counted in user-perceived characters: e with a combining accent is one.
        {QString::fromUtf8("[\"e\xCC\x81\"]"), FormatMode::compact, true, QString::fromUtf8("[\"e\xCC\x81\"]"), "5 chars"},
        {R"(["\ud800"])", FormatMode::pretty, true, "", "0 chars"},
        // A lone surrogate in the editor's own text cannot be read as UTF-8.
        {QStringLiteral("[\"") + QChar(0xD800) + QStringLiteral("\"]"), FormatMode::pretty, false, "", "Invalid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        const JSONFormatter::ScreenResult result = JSONFormatter::compute(c.input, c.mode);
        EXPECT_EQ(result.valid, c.valid);
        EXPECT_EQ(result.output, c.output);
        EXPECT_EQ(result.countText, c.countText);
        EXPECT_EQ(JSONFormatter::isValid(c.input), c.valid);
    }
    EXPECT_EQ(JSONFormatter::modeTitle(FormatMode::pretty), "Pretty");
    EXPECT_EQ(JSONFormatter::modeTitle(FormatMode::compact), "Compact");
}

TEST(JSONFormatter, DeepNestingIsFormattedUpToTheLimitAndRefusedBeyond)
{
    const QString deepest = QString(512, u'[') + QString(512, u']');
    EXPECT_EQ(JSONFormatter::format(deepest, true, false), deepest);
    const std::optional<QString> pretty = JSONFormatter::format(deepest, true, true);
    ASSERT_TRUE(pretty);
    EXPECT_EQ(pretty->count(u'\n'), 2 * 511);
    EXPECT_TRUE(pretty->endsWith(u"\n  ]\n]"));
    EXPECT_EQ(pretty->count(u"[]"), 1);

    const QString hundredThousand = QString(100000, u'[') + QString(100000, u']');
    EXPECT_FALSE(JSONFormatter::isValid(hundredThousand));
    EXPECT_EQ(JSONFormatter::format(hundredThousand, true, true), std::nullopt);
}

TEST(JSONFormatter, LargeOutputComesInPiecesThatEndBetweenCharacters)
{
    // Several megabytes of records inside arrays inside an object inside an array, with
    // non-ASCII text, so pieces are cut while objects are written and while arrays are.
    QByteArray input = "[{\"z\":[";
    for (int i = 0; i < 12000; ++i) {
        if (i)
            input += ',';
        input += "{\"name\":\"Zürich 東京 \\u00e9 " + QByteArray::number(i) + "\",\"id\":" + QByteArray::number(i) +
                 ",\"tags\":[\"a\",{\"y\":null,\"x\":true}],\"d\":1.50}";
    }
    input += "],\"a\":[]}, [1, [2]]]";

    std::vector<QByteArray> pieces;
    const JSONFormatter::Streamed streamed =
        JSONFormatter::formatUtf8(input, true, true, [&](QByteArrayView piece) { pieces.emplace_back(piece.toByteArray()); });
    ASSERT_TRUE(streamed.valid && streamed.complete);
    EXPECT_GE(pieces.size(), 2u);
    QByteArray whole;
    for (const QByteArray& piece : pieces) {
        EXPECT_EQ(QString::fromUtf8(piece).toUtf8(), piece);  // no character cut in two
        whole += piece;
    }
    // Without duplicate keys and with numbers that the writer spells alike, the formatter and the
    // JSON writer give the same text.
    QByteArray canonical = input;
    canonical.replace("1.50", "1.5");
    const JsonValue value = json::read(canonical).value;
    EXPECT_EQ(whole, json::write(value, {.pretty = true, .sortKeys = true}).text.replace("1.5", "1.50"));
    EXPECT_EQ(JSONFormatter::formatUtf8(input, true, true).output, whole);
    EXPECT_EQ(JSONFormatter::formatUtf8(input, false, false).output, json::write(value).text.replace("1.5", "1.50"));

    // An invalid text found only at its end: whatever was handed on is not complete.
    pieces.clear();
    const JSONFormatter::Streamed broken = JSONFormatter::formatUtf8(input + "x", true, true, [&](QByteArrayView piece) { pieces.emplace_back(piece.toByteArray()); });
    EXPECT_FALSE(broken.valid);
    EXPECT_FALSE(broken.complete);
}

}  // namespace

namespace {

// Objects whose members are out of order, at the top (the pieces handed on in their new order) and
// inside others (rewritten in place), large enough to be handed on in several pieces.
TEST(JSONFormatter, ObjectsPutInOrderWhenTheyCloseGiveTheSameTextStreamedOrWhole)
{
    QByteArray input = "{";
    for (int i = 0; i < 30000; ++i) {
        if (i)
            input += ',';
        input += "\"user-" + QByteArray::number(i) + "\":{\"z\":" + QByteArray::number(i) + ",\"b\":[{\"y\":1,\"x\":\"é\"}],\"a\":null}";
    }
    input += ",\"\\u0041\":[],\"A\":{}}";
    QByteArray streamed;
    int pieces = 0;
    const JSONFormatter::Streamed result = JSONFormatter::formatUtf8(input, true, true, [&](QByteArrayView piece) {
        streamed += piece;
        ++pieces;
    });
    ASSERT_TRUE(result.complete);
    EXPECT_GE(pieces, 2);
    const JSONFormatter::Formatted whole = JSONFormatter::formatUtf8(input, true, true);
    ASSERT_TRUE(whole.output);
    EXPECT_EQ(streamed, *whole.output);
    // The same members as the JSON writer sorts them; "A" twice (escaped and not) in their order.
    QByteArray expected = json::write(json::read(input).value, {.pretty = true, .sortKeys = true}).text;
    expected.replace("\"A\": {}", "\"A\": [],\n  \"A\": {}");
    EXPECT_EQ(streamed, expected);
}

TEST(JSONFormatter, ScreenCountsAndTextOfALargeResultMatchTheWholeText)
{
    // Combining marks, flags, CR LF and emoji sequences on both sides of where a large output is
    // cut while it is converted.
    QString input = "[";
    for (int i = 0; i < 40000; ++i)
        input += QString::fromUtf8(R"("e\u0301 🇩🇪🇫🇷 a\r\nb 👩‍👩‍👧 )") + QString::number(i) + "\",";
    input += "\"\\u0301\"]";
    const JSONFormatter::ScreenResult result = JSONFormatter::compute(input, JSONFormatter::Mode::pretty);
    ASSERT_TRUE(result.valid);
    const std::optional<QString> formatted = JSONFormatter::format(input, true, true);
    ASSERT_TRUE(formatted);
    EXPECT_EQ(result.output, *formatted);
    EXPECT_EQ(result.countText, QString::number(unicode::graphemeCount(*formatted)) + " chars");
}

}  // namespace
