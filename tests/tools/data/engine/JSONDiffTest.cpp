/*
 * Tests the JSON diff engine from parsing through comparison to the rows shown on screen. Both
 * roots must be objects or arrays of the same kind. diffResults builds a tree of added, removed,
 * unchanged, changed and nested entries, with object keys in code-point order. Arrays are compared
 * by an edit script unless its table would exceed a cell budget, in which case elements are paired
 * by position. changeCounts and unchangedCount total the tree, compare and resultsMessage choose
 * the summary and screen message, and rows flattens the tree into styled lines, optionally hiding
 * unchanged ones behind a count.
 */
#include "tools/data/engine/JSONDiff.h"

#include <gtest/gtest.h>

namespace {

using JSONDiff::DiffResult;
using JSONDiff::DiffRow;

// Flags a failed parse but still hands a null pointer on, so diffResults is also exercised with a
// missing side.
JSONDiff::Diff diffTexts(const QString& a, const QString& b)
{
    const JSONDiff::Parsed pa = JSONDiff::parse(a);
    const JSONDiff::Parsed pb = JSONDiff::parse(b);
    EXPECT_TRUE(pa.value && pb.value) << a.toStdString() << " / " << b.toStdString();
    return JSONDiff::diffResults(pa.value ? &*pa.value : nullptr, pb.value ? &*pb.value : nullptr);
}

// Short helpers that build expected entries from C strings, keeping the table rows readable.
DiffResult added(const char* key, const char* value) { return DiffResult::added(key, value); }
DiffResult removed(const char* key, const char* value) { return DiffResult::removed(key, value); }
DiffResult unchanged(const char* key, const char* value) { return DiffResult::unchanged(key, value); }
DiffResult changed(const char* key, const char* a, const char* b) { return DiffResult::changed(key, a, b); }
DiffResult nested(const char* key, std::vector<DiffResult> diffs) { return DiffResult::nested(key, std::move(diffs)); }

TEST(JSONDiff, ParseTrimsAndCutsLongErrors)
{
    // Text made only of white space, including U+00A0, gives neither a value nor an error, so
    // blank input is not reported as a mistake.
    EXPECT_FALSE(JSONDiff::parse(u" \n\t\u00a0").value);
    EXPECT_FALSE(JSONDiff::parse(u" \n\t\u00a0").error);
    EXPECT_EQ(JSONDiff::parse(u"\n 42 \n").value, JsonValue(42));
    // U+2028 and U+00A0 around a value are trimmed as well.
    EXPECT_EQ(JSONDiff::parse(u"\u2028{}\u00a0").value, JsonValue(JsonObject{}));

    const JSONDiff::Parsed bad = JSONDiff::parse(u"{\"a\" 1}");
    EXPECT_FALSE(bad.value);
    // Columns count from 1, and the '1' is the sixth character of the text.
    EXPECT_EQ(bad.error, "Expected ':', found '1' at line 1, column 6");
    // Fifty characters stay whole; one more is cut to fifty and an ellipsis.
    EXPECT_EQ(JSONDiff::parse(QString("[") + QString(1232, u' ') + "x]").error,
              "Expected a value, found 'x' at line 1, column 1234");
    // Here the x sits at column 12345, which makes the message 51 characters. It is cut to its
    // first 50 characters, ending in 1234, and an ellipsis is added.
    EXPECT_EQ(JSONDiff::parse(QString("[") + QString(12343, u' ') + "x]").error,
              QString::fromUtf8("Expected a value, found 'x' at line 1, column 1234…"));
    // A lone high surrogate cannot be turned into UTF-8, so parse reports an encoding error with
    // no position.
    EXPECT_EQ(JSONDiff::parse(QString("[\"") + QChar(0xD800) + "\"]").error, "Encoding error");
}

TEST(JSONDiff, RootsMustBeObjectsOrArrays)
{
    // rootError checks A before B and names only the first bad side. A null pointer gives no root
    // error. diffResults gives no entries when a root is not an object or array.
    const JsonValue number(42);
    const JsonValue object{JsonObject{}};
    EXPECT_EQ(JSONDiff::rootError(&number, &object), "JSON A root must be an object { } or array [ ]");
    EXPECT_EQ(JSONDiff::rootError(&object, &number), "JSON B root must be an object { } or array [ ]");
    EXPECT_EQ(JSONDiff::rootError(&number, &number), "JSON A root must be an object { } or array [ ]");
    EXPECT_EQ(JSONDiff::rootError(nullptr, &number), std::nullopt);
    EXPECT_EQ(JSONDiff::rootError(&object, &object), std::nullopt);
    EXPECT_TRUE(JSONDiff::diffResults(&number, &object).diffs.empty());
}

struct DiffCase {
    const char* label;
    QString a;
    QString b;
    std::vector<DiffResult> expected;
};

class JSONDiffCases : public ::testing::TestWithParam<DiffCase> {};

// Every table case is small enough for the full edit script, so none should fall back to comparing
// by position.
TEST_P(JSONDiffCases, Compares)
{
    const JSONDiff::Diff result = diffTexts(GetParam().a, GetParam().b);
    EXPECT_EQ(result.diffs, GetParam().expected);
    EXPECT_FALSE(result.comparedByPosition);
}

// Array elements are compared as whole value texts, so an object in an array that differs at all
// is removed and added rather than nested; only object members recurse. Array entry indices count
// steps of the edit script, not positions: for [1,2,3] against [1,3,4], the added 4 is "[3]".
// Removals come before additions. An empty inner object on both sides is one unchanged entry, not
// an empty nested one.
INSTANTIATE_TEST_SUITE_P(
    JSONDiff, JSONDiffCases,
    ::testing::Values(
        DiffCase{"emptyObjects", "{}", "{}", {}},
        DiffCase{"emptyArrays", "[]", "[]", {}},
        DiffCase{"emptyInnerObject", R"({"a":{}})", R"({"a":{}})", {unchanged("a", "{}")}},
        DiffCase{"identicalInnerObject", R"({"a":{"b":1}})", R"({"a":{"b":1}})", {nested("a", {unchanged("b", "1")})}},
        DiffCase{"numberAgainstString", R"({"a":1})", R"({"a":"1"})", {changed("a", "1", "\"1\"")}},
        DiffCase{"arrayAgainstObject", R"({"a":[1]})", R"({"a":{"x":1}})", {changed("a", "[1]", R"({"x":1})")}},
        DiffCase{"keysInCodePointOrder", R"({"b":1,"a":1})", R"({"B":1,"a":1})",
                 {added("B", "1"), unchanged("a", "1"), removed("b", "1")}},
        DiffCase{"lastDuplicateWins", R"({"a":1,"a":2})", R"({"a":2})", {unchanged("a", "2")}},
        DiffCase{"arrayEditScript", "[1,2,3]", "[1,3,4]",
                 {unchanged("[0]", "1"), removed("[1]", "2"), unchanged("[2]", "3"), added("[3]", "4")}},
        DiffCase{"singleReplacement", "[1]", "[2]", {removed("[0]", "1"), added("[1]", "2")}},
        DiffCase{"removalsBeforeAdditions", "[1,2]", "[3,4]",
                 {removed("[0]", "1"), removed("[1]", "2"), added("[2]", "3"), added("[3]", "4")}},
        DiffCase{"swap", "[1,2]", "[2,1]", {removed("[0]", "1"), unchanged("[1]", "2"), added("[2]", "1")}},
        DiffCase{"fromEmptyArray", "[]", "[1,2]", {added("[0]", "1"), added("[1]", "2")}},
        DiffCase{"objectsInArraysAsWholeTexts", R"([{"a":1,"b":0}])", R"([{"b":0,"a":2}])",
                 {removed("[0]", R"({"a":1,"b":0})"), added("[1]", R"({"a":2,"b":0})")}},
        // Value texts sort their keys, so members in another order are the same value.
        DiffCase{"valueTextsSortKeys", R"({"a":[{"y":1,"x":2}]})", R"({"a":[{"x":2,"y":1}]})",
                 {nested("a", {unchanged("[0]", R"({"x":2,"y":1})")})}},
        DiffCase{"slashEscapedInTexts", R"({"u":"a/b"})", R"({"u":"a/c"})", {changed("u", R"("a\/b")", R"("a\/c")")}},
        // Canonically equivalent keys and texts are equal.
        DiffCase{"composedAndDecomposed", QString::fromUtf8("{\"\xC3\xA9\":\"\xC3\xA9\"}"),
                 QString::fromUtf8("{\"e\xCC\x81\":\"e\xCC\x81\"}"),
                 {DiffResult::unchanged(QString::fromUtf8("\xC3\xA9"), QString::fromUtf8("\"\xC3\xA9\""))}},
        // Integers beyond a double's precision are told apart.
        DiffCase{"longIntegers", "[12345678901234567890123]", "[12345678901234567890124]",
                 {removed("[0]", "12345678901234567890123"), added("[1]", "12345678901234567890124")}},
        DiffCase{"deepChange", R"({"a":{"b":{"c":[1],"d":true}},"e":null})", R"({"a":{"b":{"c":[1,2],"d":true}}})",
                 {nested("a", {nested("b", {nested("c", {unchanged("[0]", "1"), added("[1]", "2")}), unchanged("d", "true")})}),
                  removed("e", "null")}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(JSONDiff, CountsReachIntoNestedEntries)
{
    const JSONDiff::Diff result =
        diffTexts(R"({"a":{"b":{"c":1,"d":2,"e":3}},"f":1,"g":[1]})", R"({"a":{"b":{"c":1,"d":5,"x":0}},"f":1,"g":[]})");
    // Added is x, removed are e and g's [0], and changed is d, giving {1, 2, 1}. The unchanged
    // count is c and f. The nested headers for a, b and g are not counted.
    EXPECT_EQ(JSONDiff::changeCounts(result.diffs), (JSONDiff::ChangeCounts{1, 2, 1}));
    EXPECT_EQ(JSONDiff::unchangedCount(result.diffs), 2);
}

TEST(JSONDiff, LargeArraysBeyondTheBudgetAreComparedByPosition)
{
    // Two arrays of 50 000 elements: a change at both ends leaves no common tail, and a full table
    // would need 2.5 billion cells.
    QString a = QStringLiteral("[");
    QString b = QStringLiteral("[");
    // b equals a except at both ends, where element i becomes -i - 1, giving -1 and -50000.
    for (int i = 0; i < 50000; ++i) {
        const QString sep = i ? QStringLiteral(",") : QString();
        a += sep + QString::number(i);
        b += sep + QString::number(i == 0 || i == 49999 ? -i - 1 : i);
    }
    a += u']';
    b += u']';
    const JSONDiff::Diff result = diffTexts(a, b);
    // With nothing common at the tail, pairing by position gives exactly one entry per index:
    // changed where the elements differ, unchanged otherwise.
    EXPECT_TRUE(result.comparedByPosition);
    ASSERT_EQ(result.diffs.size(), 50000u);
    EXPECT_EQ(result.diffs[0], changed("[0]", "0", "-1"));
    EXPECT_EQ(result.diffs[1], unchanged("[1]", "1"));
    EXPECT_EQ(result.diffs[49999], changed("[49999]", "49999", "-50000"));

    // A change near the start leaves only a small table once the common tail is set aside: the
    // full edit script, with the tail as unchanged steps.
    QString c = a;
    // Only element 5 becomes the string "x". The edit script removes 5 and then adds "x", one step
    // more than the array length, so there are 50001 entries and the last element, 49999, lands at
    // step 50000.
    c.replace(QStringLiteral(",5,"), QStringLiteral(",\"x\","));
    const JSONDiff::Diff nearStart = diffTexts(a, c);
    EXPECT_FALSE(nearStart.comparedByPosition);
    ASSERT_EQ(nearStart.diffs.size(), 50001u);
    EXPECT_EQ(nearStart.diffs[5], removed("[5]", "5"));
    EXPECT_EQ(nearStart.diffs[6], added("[6]", "\"x\""));
    EXPECT_EQ(nearStart.diffs[50000], unchanged("[50000]", "49999"));

    // The budget itself: 2 × 2 cells fit in 4, 3 × 3 do not.
    EXPECT_FALSE(JSONDiff::arrayDiff({"1", "2"}, {"3", "4"}, 4).comparedByPosition);
    // Three by two is 6 cells, over the budget of 4, so elements are paired by position. Index 0
    // is changed, index 1 is unchanged, and A's extra element is removed.
    const JSONDiff::Diff byPosition = JSONDiff::arrayDiff({"1", "2", "3"}, {"4", "2"}, 4);
    EXPECT_TRUE(byPosition.comparedByPosition);
    EXPECT_EQ(byPosition.diffs, (std::vector<DiffResult>{changed("[0]", "1", "4"), unchanged("[1]", "2"), removed("[2]", "3")}));
    // Whichever way this pair is compared, B's extra elements come out as additions, the last one
    // at "[4]".
    EXPECT_EQ(JSONDiff::arrayDiff({"1"}, {"1", "2", "3", "4", "5"}, 4).diffs.back(), added("[4]", "5"));
    EXPECT_EQ(JSONDiff::positionNote(), "Large arrays were compared by position.");
}

TEST(JSONDiff, ObjectsNestedAsDeepAsTheReaderAllows)
{
    // Builds 511 levels keyed "a" around an innermost object with key b, 512 objects in all,
    // differing only in b's value.
    auto nestedObjects = [](const char* bottom) {
        QString text;
        for (int i = 0; i < 511; ++i)
            text += "{\"a\":";
        text += QString("{\"b\":") + bottom + "}";
        return text + QString(511, u'}');
    };
    const JSONDiff::Diff result = diffTexts(nestedObjects("1"), nestedObjects("2"));
    const std::vector<DiffResult>* level = &result.diffs;
    int depth = 0;
    // Walks down while each level holds a single nested entry. The 511 "a" levels are crossed this
    // way, leaving the changed b at the bottom.
    while (level->size() == 1 && level->front().kind == DiffResult::Kind::nested) {
        level = &level->front().diffs;
        ++depth;
    }
    EXPECT_EQ(depth, 511);
    EXPECT_EQ(*level, (std::vector<DiffResult>{changed("b", "1", "2")}));
    // With unchanged entries shown, rows gives one header per nested level plus a removed and an
    // added row for the changed value: 511 + 2 = 513.
    EXPECT_EQ(JSONDiff::rows(result.diffs, true).size(), 513u);
    EXPECT_EQ(JSONDiff::changeCounts(result.diffs).changed, 1);
}

TEST(JSONDiff, ScreenMessagesAndSummaryFollowTheRulesInOrder)
{
    struct Case {
        QString a;
        QString b;
        std::optional<QString> message;
        QString summary;
    };
    const QString paste = "Paste JSON into both panels above to compare";
    // The rules apply in order. An empty or blank side asks for input first. Then comes A's parse
    // error before B's, then the root errors, then mismatched kinds. Identical empty roots get the
    // check-mark message. Every other comparison gets no message, only a summary. The summary
    // leaves out zero counts and lists added before changed.
    const Case cases[] = {
        {"", "", paste, "Diff Results"},
        {"{}", "", paste, "Diff Results"},
        {"{}", "   ", paste, "Diff Results"},
        {"{", "{}", "JSON A: Unexpected end of text at line 1, column 2", "Diff Results"},
        {"{", "[", "JSON A: Unexpected end of text at line 1, column 2", "Diff Results"},
        {"{}", "[1,]", "JSON B: Expected a value, found ']' at line 1, column 4", "Diff Results"},
        {"42", "{}", "JSON A root must be an object { } or array [ ]", "Diff Results"},
        {"{}", "\"x\"", "JSON B root must be an object { } or array [ ]", "Diff Results"},
        {"{}", "[]", "Cannot compare an object with an array", "Diff Results"},
        {"[1]", "{\"a\":1}", "Cannot compare an object with an array", "Diff Results"},
        {"{}", "{}", "✓ No differences - the two JSON documents are identical", "No differences"},
        {"[]", "[]", "✓ No differences - the two JSON documents are identical", "No differences"},
        {R"({"a":1,"b":"x"})", R"({"a":1,"b":"x"})", std::nullopt, "No differences"},
        {R"({"a":{"b":1}})", R"({"a":{"b":2}})", std::nullopt, "1 changed"},
        {R"({"a":1})", R"({"a":2,"b":1,"c":[]})", std::nullopt, "2 added, 1 changed"},
        {R"({"a":1,"b":2})", R"({})", std::nullopt, "2 removed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.toStdString() + " / " + c.b.toStdString());
        const JSONDiff::Parsed a = JSONDiff::parse(c.a);
        const JSONDiff::Parsed b = JSONDiff::parse(c.b);
        const JSONDiff::Comparison comparison = JSONDiff::compare(a, b);
        EXPECT_EQ(JSONDiff::resultsMessage(c.a, c.b, a, b, comparison), c.message);
        EXPECT_EQ(comparison.summary, c.summary);
    }
    EXPECT_EQ(JSONDiff::showUnchangedLabel(3), "Show 3 unchanged");
}

// Turning rows into tuples lets a whole list be compared in one assertion, and a mismatch prints
// every field.
std::vector<std::tuple<DiffRow::Style, QString, QString, QString, int>> shape(const std::vector<DiffRow>& rows)
{
    std::vector<std::tuple<DiffRow::Style, QString, QString, QString, int>> out;
    for (const DiffRow& row : rows)
        out.emplace_back(row.style, row.prefix, row.key, row.text, row.depth);
    return out;
}

TEST(JSONDiff, RowsHideUnchangedEntriesAndCountOnlyTheTopList)
{
    using S = DiffRow::Style;
    const QString minus(QChar(0x2212));
    const std::vector<DiffResult> flat{unchanged("a", "1"), unchanged("b", "2")};
    // With unchanged entries hidden, a list holding only unchanged entries becomes a single count
    // line at depth 0. The word is "key" for one and "keys" otherwise.
    EXPECT_EQ(shape(JSONDiff::rows(flat, false)), (decltype(shape({})){{S::hiddenCount, "", "", "  2 unchanged keys hidden", 0}}));
    EXPECT_EQ(JSONDiff::rows({unchanged("a", "1")}, false).back().text, "  1 unchanged key hidden");

    // Unchanged entries inside a nested entry: its header alone, and no count line.
    const std::vector<DiffResult> inside{nested("a", {unchanged("b", "1"), unchanged("c", "2")})};
    EXPECT_EQ(shape(JSONDiff::rows(inside, false)), (decltype(shape({})){{S::groupHeader, "", "a", "{…}", 0}}));

    const std::vector<DiffResult> mixed{changed("a", "1", "2"), nested("n", {unchanged("x", "0"), nested("y", {added("[0]", "3")})}),
                                        removed("r", "\"s\""), unchanged("u", "null")};
    // A changed entry becomes a removed row and then an added row with the same key, using the
    // U+2212 minus as prefix. Nested headers show "{…}", and their children sit one depth lower.
    // The count line comes last and counts only u at the top level, not x inside n.
    EXPECT_EQ(shape(JSONDiff::rows(mixed, false)), (decltype(shape({})){
                                                       {S::removed, minus, "a", "1", 0},
                                                       {S::added, "+", "a", "2", 0},
                                                       {S::groupHeader, "", "n", "{…}", 0},
                                                       {S::groupHeader, "", "y", "{…}", 1},
                                                       {S::added, "+", "[0]", "3", 2},
                                                       {S::removed, minus, "r", "\"s\"", 0},
                                                       {S::hiddenCount, "", "", "  1 unchanged key hidden", 0},
                                                   }));
    // With unchanged entries shown there is no count line, and unchanged rows take a space as
    // their prefix at their own depth.
    EXPECT_EQ(shape(JSONDiff::rows(mixed, true)), (decltype(shape({})){
                                                      {S::removed, minus, "a", "1", 0},
                                                      {S::added, "+", "a", "2", 0},
                                                      {S::groupHeader, "", "n", "{…}", 0},
                                                      {S::unchanged, " ", "x", "0", 1},
                                                      {S::groupHeader, "", "y", "{…}", 1},
                                                      {S::added, "+", "[0]", "3", 2},
                                                      {S::removed, minus, "r", "\"s\"", 0},
                                                      {S::unchanged, " ", "u", "null", 0},
                                                  }));
    // Colour and sign in words, for screen readers.
    const std::vector<DiffRow> named = JSONDiff::rows(mixed, true);
    // Both rows of a changed entry get the same name, with old and new values, so a screen reader
    // hears the change whole on either row.
    EXPECT_EQ(JSONDiff::accessibleName(named[0]), "a changed from 1 to 2");
    EXPECT_EQ(JSONDiff::accessibleName(named[1]), "a changed from 1 to 2");
    EXPECT_EQ(JSONDiff::accessibleName(named[2]), "n, nested changes");
    EXPECT_EQ(JSONDiff::accessibleName(named[3]), "x unchanged: 0");
    EXPECT_EQ(JSONDiff::accessibleName(named[5]), "[0] added: 3");
    EXPECT_EQ(JSONDiff::accessibleName(named[6]), "r removed: \"s\"");
    EXPECT_EQ(JSONDiff::accessibleName(JSONDiff::rows(flat, false).back()), "2 unchanged keys hidden");
}

}  // namespace
