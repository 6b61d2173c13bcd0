#include "tools/text/engine/SortLines.h"

#include "tools/text/engine/TextLines.h"

#include "common/Parallel.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <thread>

namespace SortLines {
namespace {

std::unique_ptr<icu::Collator> collatorFor(const QLocale& locale)
{
    const QByteArray name = locale.language() == QLocale::C ? QByteArray() : locale.name().toLatin1();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(
        icu::Collator::createInstance(name.isEmpty() ? icu::Locale::getRoot() : icu::Locale(name.constData()), status));
    if (U_FAILURE(status))
        return nullptr;
    return collator;
}

// A line's sort key. Keys hold no zero byte except their terminator, so comparing them bytewise, the
// terminator included, gives the collator's order; the first eight bytes, big-endian, settle most
// comparisons without leaving the entry.
struct Entry {
    std::uint64_t prefix;
    const std::uint8_t* key;
    std::uint32_t keyLength;
    std::uint32_t line;
};

bool keyBefore(const Entry& a, const Entry& b)
{
    if (a.prefix != b.prefix)
        return a.prefix < b.prefix;
    const int order = std::memcmp(a.key, b.key, std::min(a.keyLength, b.keyLength));
    return order < 0 || (order == 0 && a.keyLength < b.keyLength);
}

// Large inputs are cut into a few contiguous slices worked on side by side.
constexpr std::size_t linesPerSlice = 32 * 1024;

unsigned sliceCountFor(std::size_t lines)
{
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    return static_cast<unsigned>(std::clamp<std::size_t>(lines / linesPerSlice, 1, threads));
}

// Sort keys for lines [begin, end), written into `keys`; false if the collator fails.
bool makeKeys(const icu::Collator& collator, const std::vector<QStringView>& lines, std::size_t begin,
              std::size_t end, std::vector<std::uint8_t>& keys, std::vector<Entry>& entries)
{
    std::size_t textLength = 0;
    for (std::size_t i = begin; i < end; ++i)
        textLength += static_cast<std::size_t>(lines[i].size());
    keys.resize(textLength * 2 + (end - begin) * 8 + 64);
    std::vector<std::size_t> offsets;
    offsets.reserve(end - begin);
    std::size_t used = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const auto* chars = reinterpret_cast<const UChar*>(lines[i].utf16());
        const auto length = static_cast<int32_t>(lines[i].size());
        for (;;) {
            const std::size_t room = std::min<std::size_t>(keys.size() - used, INT32_MAX);
            const int32_t needed = collator.getSortKey(chars, length, keys.data() + used, static_cast<int32_t>(room));
            if (needed <= 0)
                return false;
            if (static_cast<std::size_t>(needed) <= room) {
                offsets.push_back(used);
                entries[i] = {0, nullptr, static_cast<std::uint32_t>(needed), static_cast<std::uint32_t>(i)};
                used += static_cast<std::size_t>(needed);
                break;
            }
            keys.resize(std::max(keys.size() * 2, used + static_cast<std::size_t>(needed)));
        }
    }
    // The buffer no longer moves: point the entries into it.
    for (std::size_t i = begin; i < end; ++i) {
        Entry& entry = entries[i];
        entry.key = keys.data() + offsets[i - begin];
        std::uint64_t prefix = 0;
        for (std::uint32_t b = 0; b < 8; ++b)
            prefix = (prefix << 8) | (b < entry.keyLength ? entry.key[b] : 0);
        entry.prefix = prefix;
    }
    return true;
}

}  // namespace

QString sortedOutput(QStringView text, bool ascending, const QLocale& locale)
{
    const std::vector<QStringView> lines = TextLines::split(text);
    const std::unique_ptr<icu::Collator> collator = collatorFor(locale);
    if (!collator || lines.size() > UINT32_MAX)
        return TextLines::join(lines);

    // One sort key per line, then byte comparisons: keys give the collator's order at a fraction of
    // the cost of comparing the texts again and again.
    const unsigned slices = sliceCountFor(lines.size());
    const auto sliceBegin = [&](unsigned slice) { return lines.size() * slice / slices; };
    std::vector<std::vector<std::uint8_t>> keys(slices);
    std::vector<std::unique_ptr<icu::Collator>> collators(slices);
    for (unsigned i = 0; i < slices; ++i)
        collators[i].reset(collator->clone());
    std::vector<Entry> entries(lines.size());
    std::vector<char> keyed(slices, 0);
    inParallel(slices, [&](unsigned slice) {
        if (collators[slice])
            keyed[slice] = makeKeys(*collators[slice], lines, sliceBegin(slice), sliceBegin(slice + 1), keys[slice], entries);
    });
    if (std::find(keyed.begin(), keyed.end(), 0) != keyed.end())
        return TextLines::join(lines);

    // Descending inverts the comparison, so equal lines keep their input order in both directions.
    const auto order = [ascending](const Entry& a, const Entry& b) { return ascending ? keyBefore(a, b) : keyBefore(b, a); };
    inParallel(slices, [&](unsigned slice) {
        std::stable_sort(entries.begin() + static_cast<std::ptrdiff_t>(sliceBegin(slice)),
                         entries.begin() + static_cast<std::ptrdiff_t>(sliceBegin(slice + 1)), order);
    });
    // Merging neighbouring slices, the left one first on ties, keeps the sort stable.
    for (unsigned width = 1; width < slices; width *= 2) {
        for (unsigned left = 0; left + width < slices; left += 2 * width) {
            const auto first = entries.begin() + static_cast<std::ptrdiff_t>(sliceBegin(left));
            const auto middle = entries.begin() + static_cast<std::ptrdiff_t>(sliceBegin(left + width));
            const auto last = entries.begin() + static_cast<std::ptrdiff_t>(sliceBegin(std::min(left + 2 * width, slices)));
            std::inplace_merge(first, middle, last, order);
        }
    }

    std::vector<QStringView> sorted;
    sorted.reserve(lines.size());
    for (const Entry& entry : entries)
        sorted.push_back(lines[entry.line]);
    return TextLines::join(sorted);
}

QString header(QStringView text)
{
    if (text.isEmpty())
        return QStringLiteral("Sorted output");
    return TextLines::countText(text);
}

}  // namespace SortLines
