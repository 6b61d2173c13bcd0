/*
 * Tests the YAML reader, the YAML writer and the conversion between YAML and JSON text. The parser
 * tests pin a small subset of YAML: block mappings and sequences nested by space indentation,
 * one-level flow lists, scalar typing, and a nesting cap reported as a tooDeep status. The emitter
 * tests pin sorted keys, two-space blocks and quoting of texts that would otherwise read back as
 * another type. Round trips go JSON to YAML and back under changed line endings and indentation,
 * and compare by value. The last test runs python3 with PyYAML to check that an outside reader
 * takes the emitted YAML the same way.
 */
#include "common/JsonReader.h"
#include "common/JsonWriter.h"
#include "tools/data/engine/YAMLEmitter.h"
#include "tools/data/engine/YAMLJSON.h"
#include "tools/data/engine/YAMLParser.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <cmath>

namespace {

using YAMLJSON::Conversion;
using ConvertMode = YAMLJSON::Mode;

// What the parser made of a text, as compact JSON with sorted keys; "nothing" or "too deep" else.
QString parsed(const QString& text)
{
    const YAMLParser::Result result = YAMLParser::parseYAML(text);
    if (result.status == YAMLParser::Result::Status::noContent)
        return "nothing";
    if (result.status == YAMLParser::Result::Status::tooDeep)
        return "too deep";
    // sortKeys makes the expected JSON independent of the member order in the parsed object.
    return json::writeText(result.value, {.sortKeys = true});
}

// One table row: the YAML to read and the compact, key-sorted JSON expected, or "nothing" or "too
// deep".
struct ParseCase {
    const char* label;
    QString yaml;
    QString json;
};

class YAMLParserCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(YAMLParserCases, Parses) { EXPECT_EQ(parsed(GetParam().yaml), GetParam().json); }

// Beyond ordinary YAML the cases fix how odd input reads. Flow lists do not nest, and an item "{a:
// 1}" becomes the key "{a" with the text "1}". Block scalar indicators and anchors stay text. A
// line with a colon but no following space is dropped. A "---" line before a sequence yields an
// empty object. A blank first line before an indented sequence yields an empty array.
INSTANTIATE_TEST_SUITE_P(
    YAMLParser, YAMLParserCases,
    ::testing::Values(
        ParseCase{"commentsOnly", "# a\n  # b", "nothing"},
        ParseCase{"lineFeedsOnly", "\n\n\n", "nothing"},
        ParseCase{"mapping", "name: Ann\nage: 30\nok: yes", R"({"age":30,"name":"Ann","ok":true})"},
        ParseCase{"keyWithoutValue", "a:\nb: 1", R"({"a":null,"b":1})"},
        ParseCase{"dashWithoutValue", "- \n- 1", "[null,1]"},
        ParseCase{"lastDuplicateWins", "a: 1\nb: 0\na: 2", R"({"a":2,"b":0})"},
        ParseCase{"keysKeepSpacesAndSingleQuotes", "a : 1\n'b': 2", R"({"'b'":2,"a ":1})"},
        ParseCase{"doubleQuotedKeyReadsToItsClosingQuote", "\"a: \\\"b\\\" # c\": 1\n\"\": 2\n\"k\":\n  x: 3",
                  R"({"":2,"a: \"b\" # c":1,"k":{"x":3}})"},
        ParseCase{"colonWithoutSpaceIsSkipped", "a:1\nb: 2", R"({"b":2})"},
        ParseCase{"keyBeforeFirstColon", "a:b:\n  c: 1", R"({"a":{"c":1}})"},
        ParseCase{"restAfterColonSpaceKeepsItsColon", "a: b:", R"({"a":"b:"})"},
        ParseCase{"nestedBlocks", "a:\n  b:\n    - 1\n    - x: 2\n      y: 3\n  c: [1, 2]",
                  R"({"a":{"b":[1,{"x":2,"y":3}],"c":[1,2]}})"},
        ParseCase{"sequenceOfMappings", "- a: 1\n  b: 2\n- c: 3", R"([{"a":1,"b":2},{"c":3}])"},
        ParseCase{"itemOwningABlock", "-\n  - 1\n  - 2\n- 3", "[[1,2],3]"},
        ParseCase{"commentBeforeNestedBlock", "a:\n\n  # note\n  - 1\n  - 2", R"({"a":[1,2]})"},
        ParseCase{"valueStartingWithHash", "a: #x", R"({"a":"#x"})"},
        ParseCase{"commentAfterNumberMakesText", "a: 5 # five", R"({"a":"5"})"},
        ParseCase{"escapesInDoubleQuotes", R"(a: "x\ny\t\"z\" \\n \u00e9 \q")", R"({"a":"x\ny\t\"z\" \\n é \\q"})"},
        ParseCase{"escapesInSingleQuotes", R"(a: 'x\ny\\n')", R"({"a":"x\ny\\\n"})"},
        ParseCase{"quotedValueWithCommentKeepsQuotes", R"(a: "q" # c)", R"({"a":"\"q\""})"},
        ParseCase{"compactNestedSequence", "- - a\n  - b", R"(["- a"])"},
        ParseCase{"braceItemReadAsInlineMapping", "- {a: 1}", R"([{"{a":"1}"}])"},
        ParseCase{"wholeQuotedItemIsText", "- \"a: b\"\n- \"k\": \"v: w\"", R"(["a: b",{"k":"v: w"}])"},
        ParseCase{"flowCollectionsDoNotNest", "a: [1, [2, 3]]\nb: {c:1}\nc: [1, 2\nd: [1,]\ne: {x: 1, y}",
                  R"({"a":[1,"[2","3]"],"b":{},"c":[],"d":[1,""],"e":{"x":1}})"},
        ParseCase{"inlineItemLinesTooDeep", "- a: 1\n    b: 2\n- c", R"([{"a":1},"c"])"},
        ParseCase{"inlineItemLinesOneDeeperAreLost", "- a: 1\n b: 2\n c: 3\n- d", R"([{"a":1},"d"])"},
        ParseCase{"tabsIndentNothing", "a:\n\tb: 1", R"({"a":null,"b":1})"},
        ParseCase{"blockScalarIndicator", "a: |\n  text\nb: >", R"({"a":"|","b":">"})"},
        ParseCase{"documentStartBeforeMapping", "---\na: 1", R"({"a":1})"},
        ParseCase{"documentStartBeforeSequence", "---\n- a", "{}"},
        ParseCase{"anchorsStayText", "a: &x 1\nb: *x", R"({"a":"&x 1","b":"*x"})"},
        ParseCase{"emptyFirstLineThenIndentedSequence", "\n  - a\n  - b", "[]"},
        ParseCase{"indentedSequence", "  - a\n  - b", R"(["a","b"])"},
        // A carriage return before a line feed is dropped: CR LF reads like LF.
        ParseCase{"crlf", "a: 1\r\nb:\r\n  - x\r\n  - \"y\"\r\n", R"({"a":1,"b":["x","y"]})"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(YAMLParser, ScalarsReadAsTheirKind)
{
    struct Case {
        QString text;
        JsonValue value;
    };
    // Word case matters: yes, Yes and TRUE are true, but YES is text, and on and nil stay text.
    // Leading zeros and a plus sign still read as integers, and 0x reads as a double. 1e400 and
    // 1e-400 fall outside a double and stay text, while 4.9e-324 is kept. Surrounding spaces are
    // trimmed, a lone quote gives an empty text, and # starts a comment only after a space.
    const Case cases[] = {
        {"yes", JsonValue(true)},       {"Yes", JsonValue(true)},       {"TRUE", JsonValue(true)},
        {"YES", JsonValue(u"YES")},     {"on", JsonValue(u"on")},       {"no", JsonValue(false)},
        {"No", JsonValue(false)},       {"False", JsonValue(false)},    {"~", JsonValue()},
        {"NULL", JsonValue()},          {"nil", JsonValue(u"nil")},     {"007", JsonValue(7)},
        {"+5", JsonValue(5)},           {"-", JsonValue(u"-")},         {"1e3", JsonValue(1000.0)},
        {"0x1A", JsonValue(26.0)},      {".5", JsonValue(0.5)},         {"1_000", JsonValue(u"1_000")},
        {"99999999999999999999", JsonValue(1e20)},
        {"1e400", JsonValue(u"1e400")},  // beyond a double: text
        {"1e-400", JsonValue(u"1e-400")},
        {"4.9e-324", JsonValue(4.9e-324)},
        {" 12 ", JsonValue(12)},
        {"\"\"", JsonValue(u"")},       {"\"", JsonValue(u"")},         {"'a'", JsonValue(u"a")},
        {"a # b", JsonValue(u"a")},     {"a#b", JsonValue(u"a#b")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(YAMLParser::parseScalar(c.text), c.value);
    }
    // These special doubles cannot be written as JSON text; ConversionsAndTheirErrors shows the
    // resulting serialize errors.
    EXPECT_TRUE(std::isinf(YAMLParser::parseScalar(u"inf").toDouble()));
    EXPECT_TRUE(std::isinf(YAMLParser::parseScalar(u"-Infinity").toDouble()));
    EXPECT_TRUE(std::isnan(YAMLParser::parseScalar(u"nan").toDouble()));
}

// A mapping nested `levels` deep, its deepest value at depth `levels`.
QString nestedMapping(int levels)
{
    // For example, levels 2 gives "k:", then "  k:", then "    v: 1".
    QString text;
    for (int i = 0; i < levels; ++i)
        text += QString(2 * i, u' ') + "k:\n";
    return text + QString(2 * levels, u' ') + "v: 1";
}

TEST(YAMLParser, NestingStopsAtFortyNineLevels)
{
    // 48 levels parse and 49 is the first depth rejected. Far past the cap, the result is still
    // tooDeep.
    EXPECT_NE(parsed(nestedMapping(48)), "too deep");
    EXPECT_EQ(parsed(nestedMapping(49)), "too deep");
    EXPECT_EQ(parsed(nestedMapping(3000)), "too deep");
    QString items;
    for (int i = 0; i < 60; ++i)
        items += QString(2 * i, u' ') + "-\n";
    // Each dash line opens an item one level deeper than the last, and the final line at 120
    // spaces holds 1.
    EXPECT_EQ(parsed(items + QString(120, u' ') + "- 1"), "too deep");
    // yamlToJSON turns the tooDeep status into this error text.
    EXPECT_EQ(YAMLJSON::yamlToJSON(nestedMapping(60)).text,
              "Could not parse YAML. Nesting deeper than 49 levels is not supported.");
}

TEST(YAMLEmitter, LaysOutBlocksAndSortsKeys)
{
    struct Case {
        QByteArray json;
        QString yaml;
    };
    // Keys sort in character code order, so B and _ come before a and b. Empty containers are
    // written inline as {} and []. A container item puts its content on indented lines after a
    // bare dash. Doubles use an exponent form with at least two exponent digits, such as 1.0e+300
    // and 1.0e-07, while a large integer keeps all its digits. A duplicate key keeps its last
    // value.
    const Case cases[] = {
        {"{}", "{}"},
        {"[]", "[]"},
        {R"({"a":{"b":1}})", "a:\n  b: 1"},
        {R"({"a":[1,2]})", "a:\n  - 1\n  - 2"},
        {"[[1,2],3]", "-\n  - 1\n  - 2\n- 3"},
        {R"({"b":true,"a":false,"_":null,"B":0})", "B: 0\n_: null\na: false\nb: true"},
        {R"({"a":{},"b":[],"c":[{}]})", "a: {}\nb: []\nc:\n  - {}"},
        {R"([{"x":1,"z":[2]}])", "-\n  x: 1\n  z:\n    - 2"},
        {"[1.5, -0.25, 1e300, 12345678901234567890123, 1e-7]", "- 1.5\n- -0.25\n- 1.0e+300\n- 12345678901234567890123\n- 1.0e-07"},
        {"\"a:b\"", "\"a:b\""},
        {"42", "42"},
        {R"({"a":1,"a":2})", "a: 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json.toStdString());
        // allowFragments lets a bare string or number be a whole document.
        const json::ReadResult read = json::read(c.json, {.allowFragments = true});
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(YAMLEmitter::emitYAML(read.value), c.yaml);
    }
}

TEST(YAMLEmitter, QuotesTextsThatWouldReadBackAsSomethingElse)
{
    // These would read as a Boolean, null, number, date or special float, begin with a YAML
    // indicator character, contain a colon or #, carry edge spaces, control or line-break
    // characters, or hold a lone surrogate. The plain list shows that near misses such as "yes
    // please", "2001-12", "e5" and "." stay unquoted.
    const QString quoted[] = {
        "",     "true",  "True",  "YES",   "On",    "off",   "null", "NULL", "~",    "12",    "+5",   "1e5",
        "0x10", "inf",   "nan",   ".5",    "-x",    "- x",   "a:b",  "a#b",  "[x",   "{x",    "]",    "}",
        ",c",   "?q",    "'q",    "\"q",   "@at",   "`tick", "%p",   "!b",   "&a",   "*s",    "|b",   ">g",
        " lead", "trail ", "tab\tin", "line\nbreak", "cr\r", "\x01", QString(QChar(0x85)), QString(QChar(0x2028)),
        QString(QChar(0xA0)) + "nbsp", QString(QChar(0xD800)), "y", "N", "<<", "=", "1_000", "1e400", "0o17",
        "0b101", ".Inf", ".NaN", "1.", "1.2.3", "2001-12-14", "...",
    };
    for (const QString& text : quoted)
        EXPECT_TRUE(YAMLEmitter::needsQuotes(text)) << text.toStdString();
    const QString plain[] = {"hello", "a b", "x-y", "a'b", "a\"b", "é", "yes please", "yo", "1-2-3", "2001-12", "e5", ".", "..x"};
    for (const QString& text : plain)
        EXPECT_FALSE(YAMLEmitter::needsQuotes(text)) << text.toStdString();
    EXPECT_EQ(YAMLEmitter::quoted(QString::fromUtf16(u"a\\b\"c\n\t\r\x01\x85\u2028\u00e9")),
              QString::fromUtf16(u"\"a\\\\b\\\"c\\n\\t\\r\\u0001\\u0085\\u2028\u00e9\""));
}

TEST(YAMLEmitter, WritesAtMostFiftyLevels)
{
    auto nestedArrays = [](int levels) {
        // For example, levels 2 gives "[[1]]".
        return QByteArray(levels, '[') + "1" + QByteArray(levels, ']');
    };
    const QString fifty = YAMLJSON::jsonToYAML(QString::fromLatin1(nestedArrays(50))).text;
    // At fifty levels the innermost level is replaced by a comment on its dash line. At fifty-one
    // the comment goes on the next line, unindented, after a bare dash. Forty-nine levels write no
    // comment at all.
    EXPECT_TRUE(fifty.endsWith(QString(2 * 49, u' ') + "- # Max nesting depth exceeded"));
    const QString fiftyOne = YAMLJSON::jsonToYAML(QString::fromLatin1(nestedArrays(51))).text;
    EXPECT_TRUE(fiftyOne.endsWith(QString(2 * 49, u' ') + "-\n# Max nesting depth exceeded"));
    EXPECT_FALSE(YAMLJSON::jsonToYAML(QString::fromLatin1(nestedArrays(49))).text.contains(u'#'));
}

// Two values alike, numbers compared by value and the sign of zero, objects by their last members.
bool sameByValue(const JsonValue& a, const JsonValue& b)
{
    // Numbers are compared as doubles, so 1 and 1.0 match, but signbit keeps 0 apart from -0.0.
    if (a.isNumber() && b.isNumber())
        return a.toDouble() == b.toDouble() && std::signbit(a.toDouble()) == std::signbit(b.toDouble());
    if (a.type() != b.type())
        return false;
    if (a.isArray()) {
        if (a.toArray().size() != b.toArray().size())
            return false;
        for (std::size_t i = 0; i < a.toArray().size(); ++i) {
            if (!sameByValue(a.toArray()[i], b.toArray()[i]))
                return false;
        }
        return true;
    }
    if (a.isObject()) {
        // Each key of a must be in b with a like value, and each key of b must be in a, so member
        // order plays no part.
        for (const JsonMember& member : a.toObject()) {
            const JsonValue* other = b.find(member.key);
            if (!other || !sameByValue(*a.find(member.key), *other))
                return false;
        }
        for (const JsonMember& member : b.toObject()) {
            if (!a.find(member.key))
                return false;
        }
        return true;
    }
    // Texts, Booleans and null fall back to plain equality.
    return a == b;
}

TEST(YAMLJSON, AwkwardKeysAndTextsSurviveTheRoundTrip)
{
    // Keys and texts that need quoting, control characters, a lone surrogate escape, CR LF inside
    // a text, -0.0 and integers too large to be exact as doubles must all come back with the same
    // values.
    const QString document = QString::fromUtf8(R"({
      "": "", "true": "yes", "a: b": "c # d", "- x": "-", "#k": "[1]", " pad ": "{x}",
      "multi\nline": "tab\there", "q\"uote": "back\\slash", "'s'": "'s'", "~": "NULL", "12": "0x10",
      "é": "e\u0301", "\u2028": "\u0085", "ctrl\u0001": "del\u007f", "@": "`", "%": "!", "x": "1_000",
      "lone": "\ud800", "cr": "a\r\nb", "nbsp": "\u00a0", "quoted": "\"a: b\"", "dash": "- - x",
      "k": ["", "a: b", {"nested": ["x", {"y": null, "z": "- w"}]}, [], {}, [[1, 2], [3]], true, false,
            null, 1.5, -0.25, -0.0, 1e300, 12345678901234567890123, 9007199254740993, "  "]
    })");
    const json::ReadResult original = json::read(document.toUtf8());
    ASSERT_TRUE(original.ok()) << original.error->message.toStdString();

    const Conversion yaml = YAMLJSON::jsonToYAML(document);
    ASSERT_FALSE(yaml.isError);
    // Every form of the emitted YAML must read back the same: CR LF endings, every line indented
    // by four spaces, and indented lines after blank lines with a trailing space and tab.
    const QString variants[] = {
        yaml.text,
        QString(yaml.text).replace(u'\n', QStringLiteral("\r\n")),                           // CR LF
        "    " + QString(yaml.text).replace(u'\n', QStringLiteral("\n    ")),                 // indented paste
        "\n\n  " + QString(yaml.text).replace(u'\n', QStringLiteral("\n  ")) + "\n \t",      // and blank lines
    };
    for (const QString& text : variants) {
        const Conversion back = YAMLJSON::yamlToJSON(text);
        ASSERT_FALSE(back.isError) << back.text.toStdString();
        const json::ReadResult reread = json::read(back.text.toUtf8());
        ASSERT_TRUE(reread.ok());
        EXPECT_TRUE(sameByValue(original.value, reread.value)) << yaml.text.toStdString() << "\n" << back.text.toStdString();
    }
}

TEST(YAMLJSON, ZeroKeepsItsSignThereAndBack)
{
    struct Case {
        ConvertMode mode;
        QString input;
        QString converted;
        QString back;  // the converted text converted the other way
    };
    // Zeros with a fraction or an exponent, including -0e5 and -0x0 read from YAML, keep their
    // sign both ways. 0.0 comes out as 0.
    const Case cases[] = {
        {ConvertMode::yamlToJSON, "c: -0.0", "{\n  \"c\": -0.0\n}", "c: -0.0"},
        {ConvertMode::yamlToJSON, "c: [-0e5, -0x0, 0.0]", "{\n  \"c\": [\n    -0.0,\n    -0.0,\n    0\n  ]\n}",
         "c:\n  - -0.0\n  - -0.0\n  - 0"},
        // A whole number has no sign of zero, in YAML as in JSON.
        {ConvertMode::yamlToJSON, "- -0\n- +0", "[\n  0,\n  0\n]", "- 0\n- 0"},
        {ConvertMode::jsonToYAML, R"({"c": -0.0, "d": -0E-3, "e": -0})", "c: -0.0\nd: -0.0\ne: 0",
         "{\n  \"c\": -0.0,\n  \"d\": -0.0,\n  \"e\": 0\n}"},
        {ConvertMode::jsonToYAML, "[-0.0]", "- -0.0", "[\n  -0.0\n]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        const Conversion converted = YAMLJSON::convert(c.input, c.mode);
        // Each step must succeed, with isError false and exactly the expected text.
        EXPECT_EQ(converted, (Conversion{c.converted, false})) << converted.text.toStdString();
        // The converted text goes back through the opposite mode, so the sign has to survive a
        // second trip.
        const ConvertMode other = c.mode == ConvertMode::yamlToJSON ? ConvertMode::jsonToYAML : ConvertMode::yamlToJSON;
        const Conversion back = YAMLJSON::convert(converted.text, other);
        EXPECT_EQ(back, (Conversion{c.back, false})) << back.text.toStdString();
    }
}

TEST(YAMLJSON, ConversionsAndTheirErrors)
{
    struct Case {
        QString input;
        ConvertMode mode;
        Conversion result;
        QString header;
    };
    // Empty or whitespace input gives an empty Conversion and the plain output title. Any other
    // result, errors included, gets a header naming the target format and counting lines. YAML
    // with no content is an error, JSON errors carry a line and column, and inf and nan fail only
    // when JSON is written. "\n  - a" converts whole here, while parseYAML on the same text gave
    // []. So yamlToJSON does more than parse the raw text.
    const Case cases[] = {
        {"", ConvertMode::yamlToJSON, {}, "JSON output"},
        {" \t ", ConvertMode::jsonToYAML, {}, "YAML output"},
        {"# only\n# comments", ConvertMode::yamlToJSON, {"Could not parse YAML. Only basic YAML is supported.", true}, "JSON - 1 line"},
        {"\n\n", ConvertMode::yamlToJSON, {"Could not parse YAML. Only basic YAML is supported.", true}, "JSON - 1 line"},
        {"\n\n", ConvertMode::jsonToYAML, {"Invalid JSON: Unexpected end of text at line 3, column 1", true}, "YAML - 1 line"},
        {"name: Ann", ConvertMode::jsonToYAML, {"Invalid JSON: Invalid literal at line 1, column 1", true}, "YAML - 1 line"},
        {"b: 1\na: [x/y, 2]", ConvertMode::yamlToJSON, {"{\n  \"a\": [\n    \"x/y\",\n    2\n  ],\n  \"b\": 1\n}", false}, "JSON - 7 lines"},
        // An indented paste converts whole, and so does an indented sequence after a blank line.
        {"  a: 1\n  b:\n    c: 2", ConvertMode::yamlToJSON, {"{\n  \"a\": 1,\n  \"b\": {\n    \"c\": 2\n  }\n}", false}, "JSON - 6 lines"},
        {"\n  - a\n  - b", ConvertMode::yamlToJSON, {"[\n  \"a\",\n  \"b\"\n]", false}, "JSON - 4 lines"},
        {"a: inf", ConvertMode::yamlToJSON, {"Could not serialize to JSON: Invalid number value (infinite) in JSON write", true}, "JSON - 1 line"},
        {"a: nan", ConvertMode::yamlToJSON, {"Could not serialize to JSON: Invalid number value (NaN) in JSON write", true}, "JSON - 1 line"},
        {" 42 ", ConvertMode::jsonToYAML, {"42", false}, "YAML - 1 line"},
        {"\"a: b\"", ConvertMode::jsonToYAML, {"\"a: b\"", false}, "YAML - 1 line"},
        {R"({"b":[1,{"c":"d"}],"a":"x"})", ConvertMode::jsonToYAML, {"a: x\nb:\n  - 1\n  -\n    c: d", false}, "YAML - 5 lines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        const Conversion result = YAMLJSON::convert(c.input, c.mode);
        EXPECT_EQ(result, c.result) << result.text.toStdString();
        EXPECT_EQ(YAMLJSON::outputHeader(result, c.mode), c.header);
    }
    // A lone low surrogate in the input gives the UTF-8 error rather than a JSON one.
    EXPECT_EQ(YAMLJSON::jsonToYAML(QString("[\"") + QChar(0xDC00) + "\"]"), (Conversion{"Invalid UTF-8 input.", true}));
    EXPECT_EQ(YAMLJSON::inputTitle(ConvertMode::jsonToYAML), "INPUT - JSON");
    EXPECT_EQ(YAMLJSON::placeholder(ConvertMode::yamlToJSON), "Paste YAML here…");
    EXPECT_EQ(YAMLJSON::modeTitle(ConvertMode::yamlToJSON), "YAML → JSON");
}

}  // namespace

namespace {

// Reads each YAML text with PyYAML (python3-yaml, the reader most scripts use) and compares the
// value with what Python's JSON reader makes of the JSON it was written from: texts, Booleans and
// nulls exactly, numbers by value and the sign of zero. One line per pair: "ok" or what went wrong.
QStringList readBackWithPyYAML(const std::vector<std::pair<QString, QString>>& pairs)
{
    // same tests bool and str before numbers because a Python bool is also an int, so True must
    // not pass as 1. copysign tells -0.0 from 0.0. Dict keys must be strings, so a key that PyYAML
    // read as a number or Boolean fails.
    static const char* const script = R"(
import json, math, sys, yaml
def same(a, b):
    if isinstance(a, (bool, str)) or a is None or isinstance(b, (bool, str)) or b is None:
        return type(a) is type(b) and a == b
    if isinstance(a, (int, float)) and isinstance(b, (int, float)):
        return a == b and math.copysign(1, a) == math.copysign(1, b)
    if isinstance(a, list) and isinstance(b, list):
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    if isinstance(a, dict) and isinstance(b, dict):
        return len(a) == len(b) and all(isinstance(k, str) and k in b and same(v, b[k]) for k, v in a.items())
    return False
for text, original in json.load(sys.stdin):
    try:
        value = yaml.safe_load(text)
    except Exception as error:
        print('not read: ' + type(error).__name__)
        continue
    print('ok' if same(value, json.loads(original)) else 'read as ' + repr(value))
)";
    // All pairs go to the script as one compact JSON array of [yaml, original] on stdin. The
    // script prints one line per pair, in the same order.
    QJsonArray input;
    for (const auto& [yaml, original] : pairs)
        input.append(QJsonArray{yaml, original});
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(script)});
    python.write(QJsonDocument(input).toJson(QJsonDocument::Compact));
    python.closeWriteChannel();
    // A missing python3, a failed yaml import, a crash or a run longer than sixty seconds gives
    // one failure line. The caller's size check then fails and prints it.
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        return {QStringLiteral("python3 failed: ") + QString::fromUtf8(python.readAllStandardError())};
    // SkipEmptyParts drops the empty piece after the last line feed.
    return QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

TEST(YAMLJSON, PyYAMLReadsBackEveryTextAndNumberAsWritten)
{
    // Texts a YAML 1.1 or 1.2 reader would take for something else unless quoted, and some it would not.
    const QStringList texts = {
        ".inf", ".NaN", ".Inf", "-.inf", "+.INF", ".nan", "0o17", "0b101", "-0b1_0", "0x1F", "0x_1f", "017", "0_7",
        "<<", "=", "y", "n", "Y", "N", "yes", "Off", "ON", "nO", "~", "null", "Null", "1:20", "-1:20:30.5",
        "1_000", "1__", "1.", ".5", "+.5", "1e5", "1E+5", "1.5e-3", "1.2.3", "2001-12-14", "2001-1-2",
        "2001-12-14t21:59:43.10-05:00", "2001-12-14 21:59:43.10 -5", "...", "---", "- x", "? x", "0", "-0",
        "+1", "1e400", "12", "", " ", "#", "a #b", "é", "plain text", "true", "1.0", "-", ".", "_1", "e5",
        QString(QChar(0xFEFF)) + "bom", "0b_", "0x_",
    };
    std::vector<std::pair<QString, QString>> pairs;
    std::vector<QString> labels;
    // A failed ASSERT returns only from this lambda. The pair is then left out, and the loop goes
    // on.
    const auto add = [&](const QString& label, const QString& json) {
        const Conversion yaml = YAMLJSON::jsonToYAML(json);
        ASSERT_FALSE(yaml.isError) << json.toStdString();
        pairs.emplace_back(yaml.text, json);
        labels.push_back(label + ": " + json + " as " + yaml.text);
    };
    for (const QString& text : texts) {
        // Writing the text as a one-element JSON array and cutting off the brackets gives it as an
        // escaped JSON string literal with its quotes.
        const QString quoted = QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
        // Each text is tried as a map value, a key, a sequence item and a whole document.
        add("value", QStringLiteral("{\"k\": %1}").arg(quoted));
        add("key", QStringLiteral("{%1: 1}").arg(quoted));
        add("item", QStringLiteral("[%1]").arg(quoted));
        add("alone", quoted);
    }
    for (const QString& number : {"-0.0", "0.0", "-0", "1e-7", "1e300", "-1.5e-300", "1e21", "1.5", "-0.25", "5e-324",
                                  "12345678901234567890123", "9007199254740993", "1E2", "1e400", "-1E400", "1e-400"})
        add("number", QStringLiteral("[%1]").arg(number));

    const QStringList results = readBackWithPyYAML(pairs);
    // There must be one result per pair; otherwise the joined output is printed.
    ASSERT_EQ(results.size(), qsizetype(pairs.size())) << results.join(u'\n').toStdString();
    for (std::size_t i = 0; i < pairs.size(); ++i)
        EXPECT_EQ(results[qsizetype(i)], "ok") << labels[i].toStdString();
}

}  // namespace
