#include "tools/developer-encoders/engine/RegexMatchRunner.h"
#include "tools/developer-encoders/engine/RegexMatching.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <limits>

#include <unicode/regex.h>

using namespace Regex;
using namespace Qt::StringLiterals;

namespace {

struct Record {
    QString fullMatch;
    QStringList groups;
    friend bool operator==(const Record&, const Record&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Record& r)
    {
        return out << '"' << r.fullMatch.toStdString() << "\" " << r.groups.join(u'|').toStdString();
    }
};

std::vector<Record> records(const MatchList& matches)
{
    std::vector<Record> out;
    for (qsizetype i = 0; i < matches.size(); ++i)
        out.push_back({matches.fullMatch(i), matches.groups(i)});
    return out;
}

// A deadline only a hang reaches.
std::chrono::steady_clock::time_point farAhead()
{
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(testing_support::hangMs);
}

// A time limit no search in these tests reaches: a search that is not stopped runs until the test's
// own hang limit fails it.
constexpr int unreachedLimitMs = std::numeric_limits<int>::max();

SearchOutcome search(const QString& pattern, const QString& text, Options options = {},
                     std::chrono::steady_clock::time_point deadline = farAhead())
{
    const Compiled compiled = compile(pattern, options);
    EXPECT_TRUE(compiled.pattern) << compiled.error.toStdString();
    if (!compiled.pattern)
        return {};
    std::atomic<bool> stop{false};
    return collectMatches(*compiled.pattern, text, deadline, stop);
}

// Backtracks for ever on a run of letters that ends in something else. The search first moves its
// start past other characters, so both of the engine's progress checks take part.
const QString runaway = u"(a+)+$"_s;
const QString runawayText = u"b \uFF9E"_s + QString(40, u'a') + u'!';

}  // namespace

TEST(RegexMatching, MatchTable)
{
    const Options none;
    const Options caseless{true, false};
    const Options lines{false, true};
    struct Case {
        QString pattern;
        Options options;
        QString text;
        std::vector<Record> expected;
    } cases[] = {
        {u"a"_s, caseless, u"A"_s, {{u"A"_s, {}}}},
        {u"a"_s, none, u"A"_s, {}},
        {u"^b"_s, lines, u"a\nb"_s, {{u"b"_s, {}}}},
        {u"^b"_s, none, u"a\nb"_s, {}},
        // Every Unicode line terminator ends a line, not only the line feed.
        {u"^x$"_s, lines, u"a\u2028x\u2029y"_s, {{u"x"_s, {}}}},
        {u"(a)|(b)"_s, none, u"b"_s, {{u"b"_s, {u"-"_s, u"b"_s}}}},
        {u"(a*)b"_s, none, u"b"_s, {{u"b"_s, {u""_s}}}},
        {u"x*"_s, none, u"ab"_s, {{u""_s, {}}, {u""_s, {}}, {u""_s, {}}}},
        {u" "_s, none, u"a b c"_s, {{u" "_s, {}}, {u" "_s, {}}}},
        {u"(\\w+)@(\\w+\\.\\w+)"_s, none, u"me@example.com, you@test.org"_s,
         {{u"me@example.com"_s, {u"me"_s, u"example.com"_s}}, {u"you@test.org"_s, {u"you"_s, u"test.org"_s}}}},
        // Characters outside the BMP are one character, and \w knows every script.
        {u"."_s, none, u"\U0001F600"_s, {{u"\U0001F600"_s, {}}}},
        {u"\\w+"_s, none, u"\u65E5\u672C caf\u00E9"_s, {{u"\u65E5\u672C"_s, {}}, {u"caf\u00E9"_s, {}}}},
        // Full case folding and set operations.
        {u"stra\u00DFe"_s, caseless, u"STRASSE"_s, {{u"STRASSE"_s, {}}}},
        {u"[\\p{L}--[a-z]]+"_s, none, u"abc\u00C9DF"_s, {{u"\u00C9DF"_s, {}}}},
        {u"z"_s, none, u"abc"_s, {}},
    };
    for (const Case& c : cases) {
        const SearchOutcome outcome = search(c.pattern, c.text, c.options);
        EXPECT_EQ(outcome.end, SearchEnd::finished) << c.pattern.toStdString();
        EXPECT_EQ(records(outcome.matches), c.expected) << c.pattern.toStdString() << " in " << c.text.toStdString();
    }
}

TEST(RegexMatching, CompileErrorsSayWhatAndWhere)
{
    struct Case {
        QString pattern;
        QString error;
    } cases[] = {
        {u"("_s, u"Unbalanced parenthesis at position 1"_s},
        {u"abc)"_s, u"Unbalanced parenthesis at position 4"_s},
        {u"[a"_s, u"Missing closing bracket at position 2"_s},
        {u"a{2,1}"_s, u"Repetition maximum is less than its minimum at position 6"_s},
        {u"(a)\\2"_s, u"Back-reference to a group that does not exist at position 5"_s},
        {u"*"_s, u"Syntax error at position 1"_s},
        {u"(?<=a+)b"_s, u"Look-behind needs a bounded length at position 7"_s},
        {u"a\n(b"_s, u"Unbalanced parenthesis at line 2, position 2"_s},
        {u"\\N{NO SUCH NAME}"_s, u"Unknown character name"_s},
    };
    for (const Case& c : cases) {
        const Compiled compiled = compile(c.pattern, {});
        EXPECT_FALSE(compiled.pattern) << c.pattern.toStdString();
        EXPECT_EQ(compiled.error, c.error) << c.pattern.toStdString();
    }
    EXPECT_TRUE(compile(u" "_s, {}).pattern);
}

TEST(RegexMatching, RunawaySearchEndsAtTheDeadlineOrWhenStopped)
{
    const Compiled compiled = compile(runaway, {});
    ASSERT_TRUE(compiled.pattern);
    // The runaway search would go on for ages: that it ends at all is the deadline's or the stop's doing.
    std::atomic<bool> stop{false};
    const SearchOutcome late =
        collectMatches(*compiled.pattern, runawayText, std::chrono::steady_clock::now() + std::chrono::milliseconds(100), stop);
    EXPECT_EQ(late.end, SearchEnd::timedOut);
    EXPECT_TRUE(late.matches.isEmpty());

    stop = true;
    EXPECT_EQ(collectMatches(*compiled.pattern, runawayText, farAhead(), stop).end, SearchEnd::stopped);

    // Zero-length matches everywhere never call back from inside the engine; the deadline still holds.
    const Compiled everywhere = compile(u"x*"_s, {});
    stop = false;
    const SearchOutcome many = collectMatches(*everywhere.pattern, QString(5'000'000, u'a'), std::chrono::steady_clock::now(), stop);
    EXPECT_EQ(many.end, SearchEnd::timedOut);
}

TEST(RegexMatchRunner, OutcomeOfEachKindOfRun)
{
    std::vector<RunResult> results;
    MatchRunner runner([&](const RunResult& r) { results.push_back(r); }, nullptr, 0);
    auto runAndWait = [&](const QString& pattern, const QString& text, Options options = {}) {
        results.clear();
        runner.runMatch(pattern, text, options);
        EXPECT_TRUE(testing_support::waitUntil([&] { return !results.empty(); }));
        return results.empty() ? RunResult{} : results.back();
    };

    RunResult r = runAndWait(u""_s, u"text"_s);
    EXPECT_FALSE(r.error);
    EXPECT_TRUE(r.matches.isEmpty());

    r = runAndWait(u"("_s, u"text"_s);
    EXPECT_EQ(r.error, u"Unbalanced parenthesis at position 1"_s);

    r = runAndWait(u"a"_s, u""_s);
    EXPECT_FALSE(r.error);
    EXPECT_TRUE(r.matches.isEmpty());

    r = runAndWait(u"a"_s, u"A a"_s, {true, false});
    EXPECT_FALSE(r.error);
    EXPECT_EQ(r.matches.size(), 2);
    EXPECT_FALSE(r.timedOut);
}

TEST(RegexMatchRunner, BurstOfEditsCompilesAndSearchesOnceForTheLastInput)
{
    std::vector<RunResult> results;
    MatchRunner runner([&](const RunResult& r) { results.push_back(r); }, nullptr, 50);
    runner.runMatch(u"("_s, u"abc abc"_s, {});
    runner.runMatch(u"(a"_s, u"abc abc"_s, {});
    runner.runMatch(u"(ab)"_s, u"abc abc"_s, {});
    runner.runMatch(u"(ab)c"_s, u"abc abc"_s, {});
    ASSERT_TRUE(testing_support::waitUntil([&] { return !runner.isBusy(); }));
    testing_support::drainEvents(100);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].error);
    EXPECT_EQ(records(results[0].matches), (std::vector<Record>{{u"abc"_s, {u"ab"_s}}, {u"abc"_s, {u"ab"_s}}}));
}

TEST(RegexMatchRunner, RunawayPatternTimesOutAndFreesItsWorker)
{
    std::vector<RunResult> results;
    MatchRunner runner([&](const RunResult& r) { results.push_back(r); }, nullptr, 0, 200);
    runner.runMatch(runaway, runawayText, {});
    ASSERT_TRUE(testing_support::waitUntil([&] { return !results.empty(); }));
    EXPECT_TRUE(results[0].timedOut);
    EXPECT_TRUE(results[0].matches.isEmpty());
    EXPECT_FALSE(results[0].error);
    EXPECT_TRUE(runner.waitForWorkers(testing_support::hangMs));

    runner.runMatch(u"a"_s, u"aaa"_s, {});
    ASSERT_TRUE(testing_support::waitUntil([&] { return results.size() == 2; }));
    EXPECT_FALSE(results[1].timedOut);
    EXPECT_EQ(results[1].matches.size(), 3);
}

TEST(RegexMatchRunner, SupersededSearchStopsAtOnceAndWritesNothing)
{
    std::vector<RunResult> results;
    MatchRunner runner([&](const RunResult& r) { results.push_back(r); }, nullptr, 0, unreachedLimitMs);
    runner.runMatch(runaway, runawayText, {});
    // Let the pause pass, so the runaway search is under way on a worker.
    testing_support::drainEvents(50);
    ASSERT_TRUE(runner.isBusy());
    runner.runMatch(u"a"_s, u"a"_s, {});
    ASSERT_TRUE(testing_support::waitUntil([&] { return !results.empty(); }));
    // Long before the runaway search's own limit: it was stopped.
    EXPECT_TRUE(runner.waitForWorkers(testing_support::hangMs));
    testing_support::drainEvents(50);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].timedOut);
    EXPECT_EQ(results[0].matches.size(), 1);
}

TEST(RegexMatchRunner, DestroyingTheRunnerStopsItsSearch)
{
    int delivered = 0;
    {
        MatchRunner runner([&](const RunResult&) { ++delivered; }, nullptr, 0, unreachedLimitMs);
        runner.runMatch(runaway, runawayText, {});
        testing_support::drainEvents(50);
        ASSERT_TRUE(runner.isBusy());
    }
    // The runner waits for its workers as it goes, and the search's own limit is never reached: getting
    // here at all means the runner stopped it.
    testing_support::drainEvents(50);
    EXPECT_EQ(delivered, 0);
}
