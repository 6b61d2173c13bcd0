#include "tools/data/engine/JSONDiff.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// Two documents separated by a NUL byte (or the two halves of the input). A document against itself
// has no changes, and the changes from A to B mirror those from B to A.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    const void* nul = std::memchr(bytes, 0, size);
    const std::size_t split = nul ? std::size_t(static_cast<const char*>(nul) - bytes) : size / 2;
    const QString textA = QString::fromUtf8(bytes, qsizetype(split));
    const QString textB = QString::fromUtf8(bytes + std::min(size, split + (nul ? 1 : 0)),
                                            qsizetype(size - std::min(size, split + (nul ? 1 : 0))));
    const JSONDiff::Parsed a = JSONDiff::parse(textA);
    const JSONDiff::Parsed b = JSONDiff::parse(textB);
    const JSONDiff::Comparison forward = JSONDiff::compare(a, b);
    const JSONDiff::Comparison backward = JSONDiff::compare(b, a);
    if (forward.counts.added != backward.counts.removed || forward.counts.removed != backward.counts.added
        || forward.counts.changed != backward.counts.changed || forward.unchangedCount != backward.unchangedCount)
        __builtin_trap();
    const JSONDiff::Comparison same = JSONDiff::compare(a, a);
    if (same.counts != JSONDiff::ChangeCounts{})
        __builtin_trap();
    JSONDiff::resultsMessage(textA, textB, a, b, forward);
    for (const JSONDiff::DiffRow& row : JSONDiff::rows(forward.diff.diffs, size & 1)) {
        if (JSONDiff::accessibleName(row).isEmpty())
            __builtin_trap();
    }
    return 0;
}
