/*
 * Tests the CSV/JSON conversion engine through tables of cases. A parameterised suite checks how
 * CSV text is split into rows and fields. Further tables check how a single cell is typed, and
 * check CSV → JSON results after reading them back and rewriting them compactly, so that layout
 * does not matter but member order does. JSON → CSV results are compared whole, together with
 * their error flag and row count. A last test checks the texts the screen shows for each mode.
 */
#include "common/JsonReader.h"
#include "common/JsonWriter.h"
#include "tools/data/engine/CSVJSON.h"

#include <gtest/gtest.h>

namespace {

using CSVJSON::ConversionResult;
using CSVJSON::Mode;

// The label names the generated test; rows lists the fields the reader must return for each row.
struct ReadCase {
    const char* label;
    QString csv;
    std::vector<QStringList> rows;
};

class CSVReaderCases : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CSVReaderCases, Reads) { EXPECT_EQ(CSVJSON::parseCSV(GetParam().csv), GetParam().rows); }

// The name generator uses each label as the test name, so labels must be unique. The cases show
// that \n, \r\n and a lone \r each end a row, that rows whose fields are all empty vanish, and
// that quotes are removed wherever they open, with an unclosed quote running to the end of the
// text.
INSTANTIATE_TEST_SUITE_P(
    CSVJSON, CSVReaderCases,
    ::testing::Values(
        ReadCase{"lineEnds", "a,b\nc,d\r\ne,f\rg", {{"a", "b"}, {"c", "d"}, {"e", "f"}, {"g"}}},
        ReadCase{"trailingLineBreakAddsNoRow", "a\n", {{"a"}}},
        ReadCase{"blankAndEmptyRowsVanish", "a\n\n,,\n\"\",\"\"\nb", {{"a"}, {"b"}}},
        ReadCase{"fieldsKeptAsRead", " a , b ,\t", {{" a ", " b ", "\t"}}},
        ReadCase{"quotedCommaQuoteAndLineBreak", "\"a,b\"\"c\nd\",x", {{"a,b\"c\nd", "x"}}},
        ReadCase{"quotedCrLfStaysTwoCharacters", "\"a\r\nb\"", {{"a\r\nb"}}},
        ReadCase{"quoteInTheMiddleOfAField", "a\"b,c\"d,e", {{"ab,cd", "e"}}},
        ReadCase{"doubledQuoteOutsideQuotesAddsNothing", "a\"\"b", {{"ab"}}},
        ReadCase{"unclosedQuoteRunsToTheEnd", "a,\"b,c\nd", {{"a", "b,c\nd"}}},
        // A comma or quote carrying a combining mark is one character and no separator.
        ReadCase{"combiningMarkJoinsTheSeparator", QString::fromUtf8("a,\xCC\x81" "b,\"\xCC\x81"),
                 {{QString::fromUtf8("a,\xCC\x81" "b"), QString::fromUtf8("\"\xCC\x81")}}}),
    [](const auto& info) { return std::string(info.param.label); });

// The table shows the typing rules. Empty, null and nil in any case give null; true/yes and
// false/no in any case give booleans; surrounding spaces keep a cell as text. Digits with a
// leading zero or + become integers, down to the int64 minimum. Exponents, fractions, 0x forms and
// integers too large for int64 become doubles (99999999999999999999 gives 1e20).
TEST(CSVJSON, CellsAreTyped)
{
    struct Case {
        QString cell;
        JsonValue value;
    };
    const Case cases[] = {
        {"", JsonValue()},           {"TRUE", JsonValue(true)},     {"Yes", JsonValue(true)},
        {"no", JsonValue(false)},    {"False", JsonValue(false)},   {"NIL", JsonValue()},
        {"null", JsonValue()},       {" 1", JsonValue(u" 1")},      {"true ", JsonValue(u"true ")},
        {"007", JsonValue(7)},       {"+5", JsonValue(5)},          {"-", JsonValue(u"-")},
        {"1e3", JsonValue(1000.0)},  {".5", JsonValue(0.5)},        {"-2.5E-3", JsonValue(-0.0025)},
        {"0x10", JsonValue(16.0)},   {"12abc", JsonValue(u"12abc")},
        {"99999999999999999999", JsonValue(1e20)},
        {"-9223372036854775808", JsonValue(std::numeric_limits<std::int64_t>::min())},
        // No JSON form: these stay text.
        {"nan", JsonValue(u"nan")},  {"inf", JsonValue(u"inf")},    {"-Infinity", JsonValue(u"-Infinity")},
        {"1e400", JsonValue(u"1e400")}, {"1e-400", JsonValue(u"1e-400")},
        {QString::fromUtf8("ye\xC5\xBF"), JsonValue(QString::fromUtf8("ye\xC5\xBF"))},  // long s is no s
    };
    for (const Case& c : cases) {
        // Tags each failure with the cell being checked.
        SCOPED_TRACE(c.cell.toStdString());
        EXPECT_EQ(CSVJSON::typedValue(c.cell), c.value);
    }
}

// A CSV → JSON result read back and written compactly, members in their order.
QString compact(const ConversionResult& result)
{
    // Errors become "error: " plus the message, so error cases sit in the same json column as
    // results.
    if (result.isError)
        return "error: " + result.text;
    const json::ReadResult read = json::read(result.text.toUtf8());
    EXPECT_TRUE(read.ok()) << result.text.toStdString();
    // escapeSlashes keeps the "\/" form in the expected strings; a result that fails to read back
    // is flagged by the EXPECT_TRUE above.
    return json::writeText(read.value, {.escapeSlashes = true});
}

TEST(CSVJSON, CsvToJson)
{
    struct Case {
        QString csv;
        bool header;
        QString json;  // compacted
        qsizetype rows;
    };
    // With a header, repeated names keep the first position but take the last value ("a,b,a" with
    // 1,2,3 gives a:3, b:2). Short rows get null for missing cells, and extra cells are dropped. A
    // header alone gives [] with 0 rows. Input with no non-empty field is an error.
    const Case cases[] = {
        {"name,age\nAnn,30\nBob,", true, R"([{"name":"Ann","age":30},{"name":"Bob","age":null}])", 2},
        {"name,age\nAnn,30\nBob,", false,
         R"([{"col0":"name","col1":"age"},{"col0":"Ann","col1":30},{"col0":"Bob","col1":null}])", 3},
        {"a,b\r\n1,2\r3,4\n", true, R"([{"a":1,"b":2},{"a":3,"b":4}])", 2},
        {" \t a,b\n   \n1,2 \t", true, R"([{"a":"   ","b":null},{"a":1,"b":2}])", 2},
        {"a,a\n1,2", true, R"([{"a":2}])", 1},
        {"a,b,a\n1,2,3", true, R"([{"a":3,"b":2}])", 1},
        {"a,b\n1\n1,2,3", true, R"([{"a":1,"b":null},{"a":1,"b":2}])", 2},
        {"a,b", true, "[]", 0},
        {"a,b", false, R"([{"col0":"a","col1":"b"}])", 1},
        {"url\nhttp://x/y", true, R"([{"url":"http:\/\/x\/y"}])", 1},
        {"x\nTRUE\nno\nNIL\n1.5\n\"q\"\"t\"", true, R"([{"x":true},{"x":false},{"x":null},{"x":1.5},{"x":"q\"t"}])", 5},
        {"\n\n\n", true, "error: No data found in CSV.", 0},
        {",,,\n,", false, "error: No data found in CSV.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csv.toStdString());
        const ConversionResult result = CSVJSON::csvToJSON(c.csv, c.header);
        EXPECT_EQ(compact(result), c.json);
        EXPECT_EQ(result.rowCount, c.rows);
    }
    // The layout is the JSON writer's pretty one, members in column order.
    const ConversionResult pretty = CSVJSON::csvToJSON(u"b,a\n1,x/y", true);
    // Members follow column order, b before a, not alphabetical order.
    const JsonValue expected(JsonArray{JsonValue(JsonObject{{"b", JsonValue(1)}, {"a", JsonValue(u"x/y")}})});
    EXPECT_EQ(pretty.text, json::writeText(expected, {.pretty = true, .escapeSlashes = true}));
    EXPECT_EQ(pretty.text, "[\n  {\n    \"b\": 1,\n    \"a\": \"x\\/y\"\n  }\n]");
}

// The expected results are built as {text, isError, rowCount}. Empty or blank input gives the
// default result, not an error. Columns are the union of keys in the order first seen, with
// missing cells left empty. Cells holding a comma or quote are quoted with their quotes doubled,
// arrays and objects are written as compact JSON text, and null is empty. In every case here the
// row count equals the number of line breaks in the output.
TEST(CSVJSON, JsonToCsv)
{
    struct Case {
        QString json;
        ConversionResult result;
    };
    // Used both for a top-level value that is not an array and for an array holding anything but
    // objects.
    const QString notObjects = "JSON must be an array of objects (e.g. [{…}, {…}]).";
    const Case cases[] = {
        {"[]", {}},
        {" \t ", {}},
        {R"({"a":1})", {notObjects, true, 0}},
        {"[1]", {notObjects, true, 0}},
        {R"([{"a":1},[]])", {notObjects, true, 0}},
        {"42", {"Invalid JSON: Expected an object or an array, found '4' at line 1, column 1", true, 0}},
        {"name,age", {"Invalid JSON: Expected an object or an array, found 'n' at line 1, column 1", true, 0}},
        {"\n", {"Invalid JSON: Unexpected end of text at line 2, column 1", true, 0}},
        {R"([{"a":1,"b":2},{"b":3,"c":4}])", {"a,b,c\n1,2,\n,3,4", false, 2}},
        {R"([{},{}])", {"\n\n", false, 2}},
        {R"([{"a,b":1,"a":1,"a":2}])", {"\"a,b\",a\n1,2", false, 1}},
        {R"([{"v":null},{"v":true},{"v":false},{"v":0},{"v":1},{"v":1.5},{"v":"x,y"},{"v":"q\"t"},{"v":[1,2]},{"v":{"k":"a/b","n":[]}},{"v":12345678901234567890123}])",
         {"v\n\ntrue\nfalse\n0\n1\n1.5\n\"x,y\"\n\"q\"\"t\"\n\"[1,2]\"\n\"{\"\"k\"\":\"\"a\\/b\"\",\"\"n\"\":[]}\"\n12345678901234567890123", false, 11}},
        // A line break inside a cell adds to the count.
        {R"([{"a":"x\ny"},{"a":"z"}])", {"a\n\"x\ny\"\nz", false, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json.toStdString());
        EXPECT_EQ(CSVJSON::jsonToCSV(c.json), c.result);
    }
    // A lone low surrogate cannot be encoded, so it is reported as an input error instead of a
    // JSON error.
    EXPECT_EQ(CSVJSON::jsonToCSV(QString("[\"") + QChar(0xDC00) + "\"]"), (ConversionResult{"Invalid UTF-8 input.", true, 0}));
}

// An empty input, or a JSON "[]" (whose result is the empty default), keeps the mode's plain
// title. CSV with only a header still says "0 rows converted", and a count of one takes the
// singular "row".
TEST(CSVJSON, ScreenTexts)
{
    EXPECT_EQ(CSVJSON::outputHeader(CSVJSON::convert(u"", Mode::csvToJSON, true), Mode::csvToJSON), "JSON output");
    EXPECT_EQ(CSVJSON::outputHeader(CSVJSON::convert(u" \t", Mode::jsonToCSV, true), Mode::jsonToCSV), "CSV output");
    EXPECT_EQ(CSVJSON::outputHeader(CSVJSON::convert(u"a\n1\n2", Mode::csvToJSON, true), Mode::csvToJSON), "2 rows converted");
    EXPECT_EQ(CSVJSON::outputHeader(CSVJSON::convert(u"a\n1\n2", Mode::csvToJSON, false), Mode::csvToJSON), "3 rows converted");
    EXPECT_EQ(CSVJSON::outputHeader(CSVJSON::convert(u"a", Mode::csvToJSON, true), Mode::csvToJSON), "0 rows converted");
    EXPECT_EQ(CSVJSON::outputHeader(CSVJSON::convert(u"[{\"a\":1}]", Mode::jsonToCSV, true), Mode::jsonToCSV), "1 row converted");
    EXPECT_EQ(CSVJSON::outputHeader(CSVJSON::convert(u"[]", Mode::jsonToCSV, true), Mode::jsonToCSV), "CSV output");
    // CSV text given in JSON → CSV mode fails to read as JSON.
    EXPECT_TRUE(CSVJSON::convert(u"name,age", Mode::jsonToCSV, true).isError);
    EXPECT_EQ(CSVJSON::inputTitle(Mode::csvToJSON), "INPUT - CSV");
    EXPECT_EQ(CSVJSON::placeholder(Mode::jsonToCSV), "Paste JSON array here…");
    EXPECT_EQ(CSVJSON::modeTitle(Mode::jsonToCSV), "JSON → CSV");
    EXPECT_EQ(CSVJSON::firstRowHeaderLabel(), "First row is header");
}

}  // namespace
