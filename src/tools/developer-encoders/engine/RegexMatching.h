#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class RegexPattern;
U_NAMESPACE_END

// Regular-expression matching for the regex tester, on ICU's engine: ICU syntax, ranges in UTF-16
// code units, and a search that can be stopped from outside and gives up at a deadline.
namespace Regex {

struct Options {
    bool caseInsensitive = false;  // letters match regardless of case
    bool multiline = false;        // ^ and $ also match at the start and end of every line
};

// A compiled pattern, or the reason it did not compile.
struct Compiled {
    std::shared_ptr<const icu::RegexPattern> pattern;  // null when it did not compile
    QString error;                                     // a short description, e.g. "Unbalanced parenthesis at position 1"
};
Compiled compile(QStringView pattern, Options options);

// A copy of a compiled pattern for another thread: ICU's objects are not shared across threads here.
std::unique_ptr<icu::RegexPattern> clonePattern(const icu::RegexPattern& pattern);

// The matches of one search, in the order they occur. Each match keeps the ranges of its whole text
// and of each capture group in the searched text; the texts are made only when asked for, so a
// search that finds millions of matches stays small.
class MatchList {
public:
    MatchList() = default;
    MatchList(QString text, int groupCount);

    qsizetype size() const { return m_groupSlots ? qsizetype(m_ranges.size()) / (2 * m_groupSlots) : 0; }
    bool isEmpty() const { return m_ranges.empty(); }
    int groupCount() const { return m_groupSlots ? m_groupSlots - 1 : 0; }

    // The text of the whole match; empty for a zero-length match.
    QString fullMatch(qsizetype index) const;
    // One entry per capture group 1…n: the captured text (possibly empty), or "-" when the group
    // took no part in the match.
    QStringList groups(qsizetype index) const;
    // The range of group `group` (0 for the whole match) in the searched text; start -1 when the
    // group took no part.
    qsizetype start(qsizetype index, int group) const { return m_ranges[slot(index, group)]; }
    qsizetype end(qsizetype index, int group) const { return m_ranges[slot(index, group) + 1]; }

    // Adds a match: `ranges` holds start and end of the whole match, then of each group.
    void append(const qsizetype* ranges) { m_ranges.insert(m_ranges.end(), ranges, ranges + 2 * m_groupSlots); }

private:
    std::size_t slot(qsizetype index, int group) const { return std::size_t(index * m_groupSlots + group) * 2; }

    QString m_text;
    int m_groupSlots = 0;  // the whole match plus each group
    std::vector<qsizetype> m_ranges;
};

enum class SearchEnd {
    finished,  // every match was found
    timedOut,  // the deadline passed, or the pattern needs more backtracking than the engine allows
    stopped,   // the caller asked the search to stop
};

struct SearchOutcome {
    SearchEnd end = SearchEnd::finished;
    MatchList matches;  // empty unless finished
};

// Every match of `pattern` in the whole of `text`, with no matching options. The search checks
// `stop` and the clock as it goes, so a runaway pattern ends soon after `deadline`.
SearchOutcome collectMatches(const icu::RegexPattern& pattern, const QString& text,
                             std::chrono::steady_clock::time_point deadline, const std::atomic<bool>& stop);

}  // namespace Regex
