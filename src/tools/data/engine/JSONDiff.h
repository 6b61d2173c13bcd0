#pragma once

#include "common/JsonValue.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

// The JSON Diff: reads two documents (A and B) and lists what changed from A to B. Objects are
// compared member by member over the sorted union of their keys, descending into members that are
// objects or arrays on both sides; arrays by a longest-common-subsequence edit script over the
// compact texts of their elements; everything else by its compact text. Texts and keys are equal
// when canonically equivalent and sorted by code point after composition (NFC).
namespace JSONDiff {

struct DiffResult {
    enum class Kind { added, removed, changed, unchanged, nested };

    Kind kind = Kind::unchanged;
    // A member name, or "[k]" for the k-th step of an array's edit script.
    QString key;
    // The compact JSON text of the value: B's for `added`, A's for `removed` and `unchanged`.
    QString value;
    QString oldValue;  // `changed`: A's text
    QString newValue;  // `changed`: B's text
    std::vector<DiffResult> diffs;  // `nested`: every member or step of the inner comparison

    static DiffResult added(QString key, QString value) { return {Kind::added, std::move(key), std::move(value), {}, {}, {}}; }
    static DiffResult removed(QString key, QString value) { return {Kind::removed, std::move(key), std::move(value), {}, {}, {}}; }
    static DiffResult unchanged(QString key, QString value) { return {Kind::unchanged, std::move(key), std::move(value), {}, {}, {}}; }
    static DiffResult changed(QString key, QString oldValue, QString newValue)
    {
        return {Kind::changed, std::move(key), {}, std::move(oldValue), std::move(newValue), {}};
    }
    static DiffResult nested(QString key, std::vector<DiffResult> diffs)
    {
        return {Kind::nested, std::move(key), {}, {}, {}, std::move(diffs)};
    }
    friend bool operator==(const DiffResult&, const DiffResult&) = default;
};

// An edit script over arrays of n and m elements needs an n × m table; beyond this many cells the
// arrays are compared by position instead, so that no pair of arrays can freeze the tool or
// exhaust memory.
inline constexpr qsizetype lcsCellBudget = 16 * 1024 * 1024;
// Shown above the list when that happened anywhere in the comparison.
QString positionNote();  // "Large arrays were compared by position."

struct Diff {
    std::vector<DiffResult> diffs;
    bool comparedByPosition = false;
};

// One panel's text read: a value, an error, or neither (for a text that is only white space).
struct Parsed {
    std::optional<JsonValue> value;
    std::optional<QString> error;  // the reader's message, cut to 50 characters and "…"
};
// Trims white space and line breaks, then reads JSON, taking a bare scalar too (the root check
// refuses it with its own message).
Parsed parse(QStringView text);

// "JSON A root must be an object { } or array [ ]" (or B) when a present value is neither; A first.
std::optional<QString> rootError(const JsonValue* a, const JsonValue* b);
// The entries for two present object-or-array roots; empty otherwise (roots of different kinds too).
Diff diffResults(const JsonValue* a, const JsonValue* b);
Diff diff(const JsonValue& a, const JsonValue& b);
// The edit script of two lists of value texts, or their comparison by position beyond the budget.
Diff arrayDiff(const QStringList& a, const QStringList& b, qsizetype cellBudget = lcsCellBudget);
// Compact JSON with sorted keys and "\/", so equal values give equal texts.
QString valueText(const JsonValue& value);

struct ChangeCounts {
    qsizetype added = 0;
    qsizetype removed = 0;
    qsizetype changed = 0;
    friend bool operator==(const ChangeCounts&, const ChangeCounts&) = default;
};
// Both count inside `nested` entries at every depth.
qsizetype unchangedCount(const std::vector<DiffResult>& diffs);
ChangeCounts changeCounts(const std::vector<DiffResult>& diffs);

// Everything the screen derives from its two parsed panels, computed once per edit.
struct Comparison {
    std::optional<QString> rootError;
    bool differentKinds = false;  // an object against an array
    Diff diff;
    qsizetype unchangedCount = 0;
    ChangeCounts counts;
    QString summary;  // "Diff Results", "No differences", or "2 added, 1 changed"
};
Comparison compare(const Parsed& a, const Parsed& b);

// The message that fills the results area, or nothing when the list is shown; the rules in order.
std::optional<QString> resultsMessage(QStringView jsonA, QStringView jsonB, const Parsed& a, const Parsed& b,
                                      const Comparison& comparison);
// "Show 3 unchanged": the checkbox, shown while the unchanged count is at least 1.
QString showUnchangedLabel(qsizetype count);

// The list as the screen draws it: one row per visible line, depth first.
struct DiffRow {
    enum class Style { added, removed, unchanged, groupHeader, hiddenCount };
    Style style = Style::unchanged;
    QString prefix;  // "+", "−" (U+2212) or " "; empty for headers and the count line
    QString key;
    QString text;    // the value text; "{…}" for a group header; the whole line for the count
    int depth = 0;   // rows are indented 16 points per level
    const DiffResult* entry = nullptr;  // the entry drawn (none for the count line)
};
// The rows point into `diffs`, which must outlive them.
std::vector<DiffRow> rows(const std::vector<DiffResult>& diffs, bool showUnchanged);
// What colour and sign say, in words, for screen readers: "a changed from 1 to 2", "b added: 3",
// "c removed: null", "d unchanged: true", "e, nested changes", "2 unchanged keys hidden".
QString accessibleName(const DiffRow& row);

}  // namespace JSONDiff
