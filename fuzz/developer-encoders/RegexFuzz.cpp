#include "tools/developer-encoders/engine/RegexMatching.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ctime>

namespace {

std::chrono::nanoseconds threadProcessorTime()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

}  // namespace

// The regex tester's pattern handling: the first byte holds the two options, the rest is UTF-16
// text, the pattern up to the first U+0000 and the test string after it. Every pattern either
// compiles or gives a message; every search ends within its (short) time limit, and every range it
// reports lies inside the text, in order.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const Regex::Options options{(data[0] & 1) != 0, (data[0] & 2) != 0};
    QString all(qsizetype((size - 1) / 2), Qt::Uninitialized);
    std::memcpy(all.data(), data + 1, std::size_t(all.size()) * 2);
    const qsizetype split = all.indexOf(QChar(0));
    const QString pattern = split < 0 ? all : all.first(split);
    const QString text = split < 0 ? QString() : all.sliced(split + 1);

    const Regex::Compiled compiled = Regex::compile(pattern, options);
    if (!compiled.pattern) {
        if (compiled.error.isEmpty())
            __builtin_trap();
        return 0;
    }
    std::atomic<bool> stop{false};
    // Counted in this thread's processor time, which a busy machine does not stretch: two seconds of
    // work against a 50 ms limit means the search did not look at its deadline.
    const auto started = threadProcessorTime();
    const Regex::SearchOutcome outcome =
        Regex::collectMatches(*compiled.pattern, text, std::chrono::steady_clock::now() + std::chrono::milliseconds(50), stop);
    if (threadProcessorTime() - started > std::chrono::seconds(2))
        __builtin_trap();
    if (outcome.end == Regex::SearchEnd::stopped)
        __builtin_trap();
    const Regex::MatchList& matches = outcome.matches;
    qsizetype previousStart = 0;
    for (qsizetype i = 0; i < matches.size(); ++i) {
        if (matches.start(i, 0) < previousStart || matches.end(i, 0) < matches.start(i, 0) || matches.end(i, 0) > text.size())
            __builtin_trap();
        previousStart = matches.start(i, 0);
        for (int group = 1; group <= matches.groupCount(); ++group) {
            const qsizetype start = matches.start(i, group);
            if (start >= 0 && (matches.end(i, group) < start || matches.end(i, group) > text.size()))
                __builtin_trap();
        }
        matches.fullMatch(i);
        matches.groups(i);
    }
    return 0;
}
