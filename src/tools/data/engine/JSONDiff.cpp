/*
 * Parses two JSON texts, checks that both roots are containers, and builds a tree of DiffResult
 * entries. Objects are matched member by member in code-point key order. Arrays are matched by a
 * longest-common-subsequence edit script over element texts, or by position when the table would
 * be too big. compare() turns parse results into counts and a summary line, resultsMessage chooses
 * the message shown in place of rows, and rows() flattens the tree with a depth for each row.
 * Counting and flattening use explicit stacks, while object comparison recurses up to maxDepth.
 */
#include "tools/data/engine/JSONDiff.h"

#include "common/JsonReader.h"
#include "common/JsonWriter.h"
#include "common/Numbers.h"
#include "common/Unicode.h"
#include "tools/data/engine/LargeText.h"

#include <algorithm>
#include <cstdint>

namespace JSONDiff {

namespace {

// Comparisons descend no deeper than the reader nests; deeper values (built some other way) are
// compared by their texts.
constexpr int maxDepth = 512;
// This is the length limit for parser error messages, counted in grapheme clusters.
constexpr qsizetype errorLength = 50;

QString cutErrorText(const QString& message)
{
    qsizetype count = 0;
    // On the 51st cluster the message is cut before it and an ellipsis is added; a message of
    // exactly 50 clusters comes back whole.
    for (unicode::GraphemeIterator it(message); it.next();) {
        if (++count > errorLength)
            return message.left(it.start()) + QChar(0x2026);
    }
    return message;
}

// A value text in the form it is compared in, with a hash to make most comparisons one step.
struct Comparable {
    QString text;
    std::size_t hash = 0;
    // The hashes are compared first, so unequal texts usually differ in one step; the texts are
    // still compared to rule out hash collisions.
    bool operator==(const Comparable& other) const { return hash == other.hash && text == other.text; }
};
Comparable comparable(const QString& text)
{
    // Texts are compared after json::canonical, so two texts it maps to the same string count as
    // equal.
    QString composed = json::canonical(text);
    const std::size_t hash = qHash(composed);
    return {std::move(composed), hash};
}

// For example, stepKey(3) gives "[3]".
QString stepKey(qsizetype k) { return QStringLiteral("[") + QString::number(k) + QStringLiteral("]"); }

Diff byPosition(const QStringList& a, const QStringList& b, const std::vector<Comparable>& ca,
                const std::vector<Comparable>& cb)
{
    Diff result;
    // This flag is carried up through compareMembers to the top-level Diff.
    result.comparedByPosition = true;
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    result.diffs.reserve(std::size_t(std::max(n, m)));
    // For example, with 3 elements in a and 5 in b, indices 0–2 are compared and 3–4 become
    // additions.
    for (qsizetype i = 0; i < std::max(n, m); ++i) {
        if (i < n && i < m) {
            if (ca[std::size_t(i)] == cb[std::size_t(i)])
                result.diffs.push_back(DiffResult::unchanged(stepKey(i), a[i]));
            else
                result.diffs.push_back(DiffResult::changed(stepKey(i), a[i], b[i]));
        } else if (i < n) {
            result.diffs.push_back(DiffResult::removed(stepKey(i), a[i]));
        } else {
            result.diffs.push_back(DiffResult::added(stepKey(i), b[i]));
        }
    }
    return result;
}

Diff editScript(const QStringList& a, const QStringList& b, qsizetype cellBudget)
{
    std::vector<Comparable> ca;
    std::vector<Comparable> cb;
    ca.reserve(std::size_t(a.size()));
    cb.reserve(std::size_t(b.size()));
    for (const QString& text : a)
        ca.push_back(comparable(text));
    for (const QString& text : b)
        cb.push_back(comparable(text));

    const qsizetype n = a.size();
    const qsizetype m = b.size();
    // A common tail is matched step by step by the walk back anyway: leave it out of the table.
    qsizetype tail = 0;
    // For example, a=[1,2,9] and b=[5,9] give a tail of 1, leaving a 2×1 table.
    while (tail < n && tail < m && ca[std::size_t(n - 1 - tail)] == cb[std::size_t(m - 1 - tail)])
        ++tail;
    const qsizetype rows = n - tail;
    const qsizetype columns = m - tail;
    // Cells hold subsequence lengths, at most min(rows, columns): 16 bits do within the budget.
    if ((rows > 0 && columns > cellBudget / rows) || std::min(rows, columns) >= 0xFFFF)
        return byPosition(a, b, ca, cb);

    const qsizetype width = columns + 1;
    // Row 0 and column 0 stay zero, standing for an empty prefix.
    std::vector<std::uint16_t> table(std::size_t((rows + 1) * width), 0);
    auto cell = [&](qsizetype i, qsizetype j) -> std::uint16_t& { return table[std::size_t(i * width + j)]; };
    for (qsizetype i = 1; i <= rows; ++i) {
        for (qsizetype j = 1; j <= columns; ++j) {
            // cell(i, j) is the longest common subsequence length of a's first i elements and b's
            // first j elements.
            if (ca[std::size_t(i - 1)] == cb[std::size_t(j - 1)])
                cell(i, j) = std::uint16_t(cell(i - 1, j - 1) + 1);
            else
                cell(i, j) = std::max(cell(i - 1, j), cell(i, j - 1));
        }
    }

    enum class Step : std::uint8_t { equal, add, remove };
    struct Move {
        Step step;
        qsizetype aIndex;
        qsizetype bIndex;
    };
    std::vector<Move> moves;
    moves.reserve(std::size_t(rows + columns + tail));
    // The list is built backwards, so the tail is pushed first and ends up last after the reverse;
    // k=tail gives index n-1 in a and m-1 in b.
    for (qsizetype k = tail; k > 0; --k)
        moves.push_back({Step::equal, rows + k - 1, columns + k - 1});
    qsizetype i = rows;
    qsizetype j = columns;
    while (i > 0 || j > 0) {
        if (i > 0 && j > 0 && ca[std::size_t(i - 1)] == cb[std::size_t(j - 1)]) {
            moves.push_back({Step::equal, i - 1, j - 1});
            --i;
            --j;
        } else if (j > 0 && (i == 0 || cell(i, j - 1) >= cell(i - 1, j))) {
            // On a tie the addition is taken walking back, so removals come first going forward.
            moves.push_back({Step::add, -1, j - 1});
            --j;
        } else {
            moves.push_back({Step::remove, i - 1, -1});
            --i;
        }
    }
    // The moves are put back into forward order.
    std::reverse(moves.begin(), moves.end());

    Diff result;
    result.diffs.reserve(moves.size());
    for (std::size_t k = 0; k < moves.size(); ++k) {
        const Move& move = moves[k];
        // Keys number the steps of the edit script, not array indices, so "[2]" names the third
        // step, whatever element position it came from.
        QString key = stepKey(qsizetype(k));
        switch (move.step) {
        case Step::equal: result.diffs.push_back(DiffResult::unchanged(std::move(key), a[move.aIndex])); break;
        case Step::add: result.diffs.push_back(DiffResult::added(std::move(key), b[move.bIndex])); break;
        case Step::remove: result.diffs.push_back(DiffResult::removed(std::move(key), a[move.aIndex])); break;
        }
    }
    return result;
}

bool sameKind(const JsonValue& a, const JsonValue& b)
{
    // Two scalars are not the same kind here; only two objects or two arrays are.
    return (a.isObject() && b.isObject()) || (a.isArray() && b.isArray());
}

void compareValues(const JsonValue& a, const JsonValue& b, int depth, Diff& out);

struct Keyed {
    QString key;  // composed
    const JsonMember* member;
};

// The members in key order, one per composed key: the last of equal keys, as lookups see it.
std::vector<Keyed> membersByKey(const JsonObject& object)
{
    std::vector<Keyed> members;
    members.reserve(object.size());
    for (const JsonMember& member : object)
        members.push_back({json::canonical(member.key), &member});
    // The stable sort keeps duplicates in their source order, and the collapse then keeps the last
    // one: {"a":1,"a":2} leaves a=2.
    std::stable_sort(members.begin(), members.end(),
                     [](const Keyed& x, const Keyed& y) { return json::compareCodePoints(x.key, y.key) < 0; });
    std::vector<Keyed> last;
    last.reserve(members.size());
    for (Keyed& keyed : members) {
        if (!last.empty() && last.back().key == keyed.key)
            last.back() = std::move(keyed);
        else
            last.push_back(std::move(keyed));
    }
    return last;
}

void compareMembers(const JsonMember* ma, const JsonMember* mb, int depth, Diff& out)
{
    if (ma && mb) {
        // Only same-kind containers below maxDepth are descended into; mixed kinds and deeper
        // values fall to the text comparison below.
        if (sameKind(ma->value, mb->value) && depth < maxDepth) {
            Diff inner;
            compareValues(ma->value, mb->value, depth + 1, inner);
            out.comparedByPosition = out.comparedByPosition || inner.comparedByPosition;
            // inner.diffs is empty only when both containers are empty, so a nested entry can hold
            // nothing but unchanged entries.
            if (inner.diffs.empty())
                out.diffs.push_back(DiffResult::unchanged(ma->key, valueText(ma->value)));
            else
                out.diffs.push_back(DiffResult::nested(ma->key, std::move(inner.diffs)));
            return;
        }
        QString textA = valueText(ma->value);
        QString textB = valueText(mb->value);
        if (json::canonical(textA) == json::canonical(textB))
            out.diffs.push_back(DiffResult::unchanged(ma->key, std::move(textA)));
        else
            out.diffs.push_back(DiffResult::changed(ma->key, std::move(textA), std::move(textB)));
    } else if (ma) {
        out.diffs.push_back(DiffResult::removed(ma->key, valueText(ma->value)));
    } else {
        out.diffs.push_back(DiffResult::added(mb->key, valueText(mb->value)));
    }
}

// Walks both objects' members in key order together: one entry per key of either.
void compareObjects(const JsonObject& a, const JsonObject& b, int depth, Diff& out)
{
    const std::vector<Keyed> inA = membersByKey(a);
    const std::vector<Keyed> inB = membersByKey(b);
    out.diffs.reserve(std::max(inA.size(), inB.size()));
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < inA.size() || j < inB.size()) {
        // This is a merge of two sorted lists: once one side is used up, the other side's keys
        // order first.
        const int order = i == inA.size() ? 1 : (j == inB.size() ? -1 : json::compareCodePoints(inA[i].key, inB[j].key));
        if (order == 0)
            compareMembers(inA[i++].member, inB[j++].member, depth, out);
        else if (order < 0)
            compareMembers(inA[i++].member, nullptr, depth, out);
        else
            compareMembers(nullptr, inB[j++].member, depth, out);
    }
}

// Only container pairs produce entries, so a diff of two scalars is empty.
void compareValues(const JsonValue& a, const JsonValue& b, int depth, Diff& out)
{
    if (a.isObject() && b.isObject()) {
        compareObjects(a.toObject(), b.toObject(), depth, out);
    } else if (a.isArray() && b.isArray()) {
        QStringList textsA;
        QStringList textsB;
        textsA.reserve(qsizetype(a.toArray().size()));
        textsB.reserve(qsizetype(b.toArray().size()));
        for (const JsonValue& element : a.toArray())
            textsA.append(valueText(element));
        for (const JsonValue& element : b.toArray())
            textsB.append(valueText(element));
        // Array elements are reduced to texts, so an edit inside an element object shows as a
        // removal plus an addition, never as a nested entry.
        out = arrayDiff(textsA, textsB);
    }
}

QString countWords(qsizetype count, const char* word)
{
    return QString::number(count) + QLatin1Char(' ') + QLatin1String(word);
}

}  // namespace

QString positionNote() { return QStringLiteral("Large arrays were compared by position."); }

Parsed parse(QStringView text)
{
    // Empty or all-whitespace input gives a Parsed with neither a value nor an error.
    const QStringView trimmed = unicode::trimWhiteSpace(text);
    if (trimmed.isEmpty())
        return {};
    const std::optional<QByteArray> utf8 = LargeText::toUtf8(trimmed);
    if (!utf8)
        return {std::nullopt, QStringLiteral("Encoding error")};
    json::ReadOptions options;
    // Scalar roots are accepted here; rootError reports them afterwards.
    options.allowFragments = true;
    json::ReadResult result = json::read(*utf8, options);
    if (!result.ok())
        return {std::nullopt, cutErrorText(result.error->message)};
    return {std::move(result.value), std::nullopt};
}

std::optional<QString> rootError(const JsonValue* a, const JsonValue* b)
{
    // A side with no value yet is no root error; there is simply nothing to compare.
    if (!a || !b)
        return std::nullopt;
    if (!a->isContainer())
        return QStringLiteral("JSON A root must be an object { } or array [ ]");
    if (!b->isContainer())
        return QStringLiteral("JSON B root must be an object { } or array [ ]");
    return std::nullopt;
}

Diff diffResults(const JsonValue* a, const JsonValue* b)
{
    if (!a || !b || !a->isContainer() || !b->isContainer())
        return {};
    return diff(*a, *b);
}

Diff diff(const JsonValue& a, const JsonValue& b)
{
    Diff result;
    compareValues(a, b, 0, result);
    return result;
}

Diff arrayDiff(const QStringList& a, const QStringList& b, qsizetype cellBudget)
{
    // Two empty arrays give no entries at all; one empty side gives only additions or only
    // removals.
    if (a.isEmpty() && b.isEmpty())
        return {};
    return editScript(a, b, cellBudget);
}

QString valueText(const JsonValue& value)
{
    // The common scalars straight away, without writing bytes first.
    switch (value.type()) {
    case JsonValue::Type::null: return QStringLiteral("null");
    case JsonValue::Type::boolean: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case JsonValue::Type::integer: return QString::number(value.toInteger());
    case JsonValue::Type::string: {
        const QString& text = value.toString();
        const bool plain = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
            const char16_t u = c.unicode();
            // A string is quoted directly only if it has no control characters, quotes,
            // backslashes, slashes or surrogates; anything else goes through the writer below.
            return u >= 0x20 && u != u'"' && u != u'\\' && u != u'/' && !QChar::isSurrogate(u);
        });
        if (plain)
            return QLatin1Char('"') + text + QLatin1Char('"');
        break;
    }
    default: break;
    }
    const json::WriteResult written = json::write(value, {false, true, true});
    if (written.ok())
        return QString::fromUtf8(written.text);
    // Only a value made outside the reader can hold a NaN or an infinity: a number shows as such,
    // anything holding one as nothing.
    return value.isNumber() ? numbers::shortest(value.toDouble()) : QString();
}

qsizetype unchangedCount(const std::vector<DiffResult>& diffs)
{
    qsizetype count = 0;
    // Unchanged entries are counted at every depth, unlike the hidden-row count in rows(), which
    // counts only the top list.
    std::vector<const std::vector<DiffResult>*> pending{&diffs};
    while (!pending.empty()) {
        const std::vector<DiffResult>* list = pending.back();
        pending.pop_back();
        for (const DiffResult& entry : *list) {
            if (entry.kind == DiffResult::Kind::unchanged)
                ++count;
            else if (entry.kind == DiffResult::Kind::nested)
                pending.push_back(&entry.diffs);
        }
    }
    return count;
}

ChangeCounts changeCounts(const std::vector<DiffResult>& diffs)
{
    ChangeCounts counts;
    std::vector<const std::vector<DiffResult>*> pending{&diffs};
    while (!pending.empty()) {
        const std::vector<DiffResult>* list = pending.back();
        pending.pop_back();
        for (const DiffResult& entry : *list) {
            switch (entry.kind) {
            case DiffResult::Kind::added: ++counts.added; break;
            case DiffResult::Kind::removed: ++counts.removed; break;
            // A changed entry counts once, though rows() shows it as two rows.
            case DiffResult::Kind::changed: ++counts.changed; break;
            case DiffResult::Kind::unchanged: break;
            case DiffResult::Kind::nested: pending.push_back(&entry.diffs); break;
            }
        }
    }
    return counts;
}

Comparison compare(const Parsed& a, const Parsed& b)
{
    Comparison result;
    const JsonValue* valueA = a.value ? &*a.value : nullptr;
    const JsonValue* valueB = b.value ? &*b.value : nullptr;
    // This summary stays when any of the early returns below is taken.
    result.summary = QStringLiteral("Diff Results");
    result.rootError = rootError(valueA, valueB);
    if (!valueA || !valueB || result.rootError)
        return result;
    if (!sameKind(*valueA, *valueB)) {
        result.differentKinds = true;
        return result;
    }
    result.diff = diffResults(valueA, valueB);
    result.unchangedCount = unchangedCount(result.diff.diffs);
    result.counts = changeCounts(result.diff.diffs);
    QStringList parts;
    if (result.counts.added > 0)
        parts << countWords(result.counts.added, "added");
    if (result.counts.removed > 0)
        parts << countWords(result.counts.removed, "removed");
    if (result.counts.changed > 0)
        parts << countWords(result.counts.changed, "changed");
    // For example, "2 added, 1 changed".
    result.summary = parts.isEmpty() ? QStringLiteral("No differences") : parts.join(QStringLiteral(", "));
    return result;
}

std::optional<QString> resultsMessage(QStringView jsonA, QStringView jsonB, const Parsed& a, const Parsed& b,
                                      const Comparison& comparison)
{
    const QString paste = QStringLiteral("Paste JSON into both panels above to compare");
    // Checks run in priority order: both panels empty, A's parse error, B's, root error, kind
    // mismatch, then no differences.
    if (jsonA.isEmpty() && jsonB.isEmpty())
        return paste;
    if (a.error)
        return QStringLiteral("JSON A: ") + *a.error;
    if (b.error)
        return QStringLiteral("JSON B: ") + *b.error;
    if (comparison.rootError)
        return comparison.rootError;
    if (comparison.differentKinds)
        return QStringLiteral("Cannot compare an object with an array");
    // Identical non-empty documents still produce unchanged entries, so this message appears only
    // when both roots are empty and of the same kind.
    if (a.value && b.value && comparison.diff.diffs.empty())
        return QStringLiteral("✓ No differences - the two JSON documents are identical");
    if (!comparison.diff.diffs.empty())
        return std::nullopt;
    // This is reached when only one panel has a value, such as when the other holds only
    // whitespace.
    return paste;
}

QString showUnchangedLabel(qsizetype count)
{
    return QStringLiteral("Show ") + QString::number(count) + QStringLiteral(" unchanged");
}

std::vector<DiffRow> rows(const std::vector<DiffResult>& diffs, bool showUnchanged)
{
    const QString plus = QStringLiteral("+");
    // The minus row sign is U+2212, not a hyphen.
    const QString minus = QString(QChar(0x2212));
    const QString space = QStringLiteral(" ");
    std::vector<DiffRow> out;
    struct Level {
        const std::vector<DiffResult>* list;
        std::size_t next;
    };
    std::vector<Level> levels{{&diffs, 0}};
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.list->size()) {
            levels.pop_back();
            continue;
        }
        const DiffResult& e = (*level.list)[level.next++];
        // Depth is 0 for entries in the top list and grows by one per nested group.
        const int depth = int(levels.size()) - 1;
        switch (e.kind) {
        case DiffResult::Kind::added:
            out.push_back({DiffRow::Style::added, plus, e.key, e.value, depth, &e});
            break;
        case DiffResult::Kind::removed:
            out.push_back({DiffRow::Style::removed, minus, e.key, e.value, depth, &e});
            break;
        case DiffResult::Kind::changed:
            // A change gives two rows, old value then new, both pointing at the same entry.
            out.push_back({DiffRow::Style::removed, minus, e.key, e.oldValue, depth, &e});
            out.push_back({DiffRow::Style::added, plus, e.key, e.newValue, depth, &e});
            break;
        case DiffResult::Kind::unchanged:
            if (showUnchanged)
                out.push_back({DiffRow::Style::unchanged, space, e.key, e.value, depth, &e});
            break;
        case DiffResult::Kind::nested:
            // Nested entries from arrays get the same "{…}" placeholder as objects.
            out.push_back({DiffRow::Style::groupHeader, {}, e.key, QStringLiteral("{…}"), depth, &e});
            levels.push_back({&e.diffs, 0});  // `level` is not used after this
            break;
        }
    }
    // Only the top list counts what it hides, and only what lies directly in it.
    const qsizetype hidden = std::count_if(diffs.begin(), diffs.end(),
                                           [](const DiffResult& e) { return e.kind == DiffResult::Kind::unchanged; });
    if (!showUnchanged && hidden >= 1) {
        // For example, 1 gives "  1 unchanged key hidden" and 3 gives "  3 unchanged keys hidden".
        const QString line = QStringLiteral("  ") + QString::number(hidden) + QStringLiteral(" unchanged key")
                             + (hidden == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" hidden");
        out.push_back({DiffRow::Style::hiddenCount, {}, {}, line, 0, nullptr});
    }
    return out;
}

QString accessibleName(const DiffRow& row)
{
    // Only the hidden-count row has no entry; its name is its text without the leading spaces.
    if (!row.entry)
        return row.text.trimmed();
    const DiffResult& e = *row.entry;
    switch (e.kind) {
    case DiffResult::Kind::added: return e.key + QStringLiteral(" added: ") + e.value;
    case DiffResult::Kind::removed: return e.key + QStringLiteral(" removed: ") + e.value;
    // Both rows of a change get this same name.
    case DiffResult::Kind::changed: return e.key + QStringLiteral(" changed from ") + e.oldValue + QStringLiteral(" to ") + e.newValue;
    case DiffResult::Kind::unchanged: return e.key + QStringLiteral(" unchanged: ") + e.value;
    case DiffResult::Kind::nested: return e.key + QStringLiteral(", nested changes");
    }
    return {};
}

}  // namespace JSONDiff
