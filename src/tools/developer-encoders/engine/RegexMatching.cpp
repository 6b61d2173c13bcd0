#include "tools/developer-encoders/engine/RegexMatching.h"

#include "common/Numbers.h"

#include <unicode/regex.h>
#include <unicode/utext.h>

#include <climits>

namespace Regex {

namespace {

QString describeCompileFailure(UErrorCode code)
{
    switch (code) {
    case U_REGEX_RULE_SYNTAX: return QStringLiteral("Syntax error");
    case U_REGEX_BAD_ESCAPE_SEQUENCE: return QStringLiteral("Unknown escape sequence");
    case U_REGEX_PROPERTY_SYNTAX: return QStringLiteral("Invalid Unicode property");
    case U_REGEX_UNIMPLEMENTED: return QStringLiteral("Unsupported feature");
    case U_REGEX_MISMATCHED_PAREN: return QStringLiteral("Unbalanced parenthesis");
    case U_REGEX_NUMBER_TOO_BIG: return QStringLiteral("Number too large");
    case U_REGEX_BAD_INTERVAL: return QStringLiteral("Invalid repetition count");
    case U_REGEX_MAX_LT_MIN: return QStringLiteral("Repetition maximum is less than its minimum");
    case U_REGEX_INVALID_BACK_REF: return QStringLiteral("Back-reference to a group that does not exist");
    case U_REGEX_INVALID_FLAG: return QStringLiteral("Invalid option flag");
    case U_REGEX_LOOK_BEHIND_LIMIT: return QStringLiteral("Look-behind needs a bounded length");
    case U_REGEX_SET_CONTAINS_STRING: return QStringLiteral("Character class contains a string");
    case U_REGEX_MISSING_CLOSE_BRACKET: return QStringLiteral("Missing closing bracket");
    case U_REGEX_INVALID_RANGE: return QStringLiteral("Invalid character range");
    case U_REGEX_PATTERN_TOO_BIG: return QStringLiteral("Pattern too large");
    case U_REGEX_INVALID_CAPTURE_GROUP_NAME: return QStringLiteral("Invalid group name");
    case U_ILLEGAL_CHAR_FOUND: return QStringLiteral("Unknown character name");
    default: return QStringLiteral("Invalid pattern");
    }
}

// ICU counts lines from 1 and columns from 1 within the line (0 when it has no position).
QString compileErrorMessage(UErrorCode code, const UParseError& where)
{
    QString message = describeCompileFailure(code);
    if (where.line > 1)
        message += numbers::format(" at line %d, position %d", int(where.line), int(where.offset));
    else if (where.offset > 0)
        message += numbers::format(" at position %d", int(where.offset));
    return message;
}

// What the engine's callbacks look at: the caller's stop flag and the deadline.
struct Watch {
    std::chrono::steady_clock::time_point deadline;
    const std::atomic<bool>* stop;
    unsigned findCountdown = 0;
    bool timedOut = false;

    bool keepGoing()
    {
        if (stop->load(std::memory_order_relaxed))
            return false;
        if (std::chrono::steady_clock::now() >= deadline) {
            timedOut = true;
            return false;
        }
        return true;
    }
};

// Called after every 10,000 backtracking steps: rare enough to read the clock every time.
UBool U_CALLCONV onMatchProgress(const void* context, int32_t)
{
    return static_cast<Watch*>(const_cast<void*>(context))->keepGoing();
}

// Called each time the search moves its start one character on: the clock is read only every few
// thousand calls, on a count of its own, so the backtracking checks above never wait for it.
UBool U_CALLCONV onFindProgress(const void* context, int64_t)
{
    Watch& watch = *static_cast<Watch*>(const_cast<void*>(context));
    if (watch.stop->load(std::memory_order_relaxed))
        return false;
    if (watch.findCountdown-- > 0)
        return true;
    watch.findCountdown = 4095;
    return watch.keepGoing();
}

}  // namespace

Compiled compile(QStringView pattern, Options options)
{
    uint32_t flags = 0;
    if (options.caseInsensitive)
        flags |= UREGEX_CASE_INSENSITIVE;
    if (options.multiline)
        flags |= UREGEX_MULTILINE;
    if (pattern.size() > INT32_MAX)
        return {nullptr, describeCompileFailure(U_REGEX_PATTERN_TOO_BIG)};
    UErrorCode status = U_ZERO_ERROR;
    UParseError where{};
    // A read-only alias of the pattern's characters: compiling copies what it keeps.
    const icu::UnicodeString source(false, reinterpret_cast<const UChar*>(pattern.utf16()), int32_t(pattern.size()));
    std::shared_ptr<const icu::RegexPattern> compiled(icu::RegexPattern::compile(source, flags, where, status));
    if (U_FAILURE(status) || !compiled)
        return {nullptr, compileErrorMessage(status, where)};
    return {std::move(compiled), {}};
}

std::unique_ptr<icu::RegexPattern> clonePattern(const icu::RegexPattern& pattern)
{
    return std::unique_ptr<icu::RegexPattern>(pattern.clone());
}

MatchList::MatchList(QString text, int groupCount) : m_text(std::move(text)), m_groupSlots(groupCount + 1) {}

QString MatchList::fullMatch(qsizetype index) const
{
    const qsizetype from = start(index, 0);
    return m_text.sliced(from, end(index, 0) - from);
}

QStringList MatchList::groups(qsizetype index) const
{
    QStringList out;
    out.reserve(groupCount());
    for (int group = 1; group < m_groupSlots; ++group) {
        const qsizetype from = start(index, group);
        if (from < 0)
            out.append(QStringLiteral("-"));
        else
            out.append(m_text.sliced(from, end(index, group) - from));
    }
    return out;
}

SearchOutcome collectMatches(const icu::RegexPattern& pattern, const QString& text,
                             std::chrono::steady_clock::time_point deadline, const std::atomic<bool>& stop)
{
    // The matcher reads the text in place; `text` and `input` outlive it.
    UErrorCode status = U_ZERO_ERROR;
    struct Input {
        UText text = UTEXT_INITIALIZER;
        ~Input() { utext_close(&text); }
    } input;
    utext_openUChars(&input.text, reinterpret_cast<const UChar*>(text.utf16()), text.size(), &status);
    std::unique_ptr<icu::RegexMatcher> matcher(pattern.matcher(status));
    if (U_FAILURE(status) || !matcher)
        return {SearchEnd::timedOut, {}};
    matcher->reset(&input.text);
    Watch watch{deadline, &stop};
    matcher->setMatchCallback(onMatchProgress, &watch, status);
    matcher->setFindProgressCallback(onFindProgress, &watch, status);
    if (U_FAILURE(status))
        return {SearchEnd::timedOut, {}};

    const int groupCount = matcher->groupCount();
    MatchList matches(text, groupCount);
    std::vector<qsizetype> ranges(std::size_t(2 * (groupCount + 1)));
    // Each found match is also a point to look at the flag and the clock: a pattern that matches
    // everywhere (x*) never calls back while it finds.
    unsigned found = 0;
    while (matcher->find(status)) {
        for (int group = 0; group <= groupCount; ++group) {
            ranges[std::size_t(2 * group)] = qsizetype(matcher->start64(group, status));
            ranges[std::size_t(2 * group + 1)] = qsizetype(matcher->end64(group, status));
        }
        if (U_FAILURE(status))
            break;
        matches.append(ranges.data());
        if ((++found & 1023) == 0 && !watch.keepGoing())
            break;
    }
    matcher.reset();

    if (stop.load(std::memory_order_relaxed))
        return {SearchEnd::stopped, {}};
    // A stop by the deadline, a backtracking stack that ran out or any other failure of the
    // engine: the pattern is too costly for this text.
    if (watch.timedOut || U_FAILURE(status))
        return {SearchEnd::timedOut, {}};
    return {SearchEnd::finished, std::move(matches)};
}

}  // namespace Regex
