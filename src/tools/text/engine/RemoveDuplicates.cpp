#include "tools/text/engine/RemoveDuplicates.h"

#include "common/Unicode.h"
#include "tools/text/engine/LargeText.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace RemoveDuplicates {

// A line's text, its length and 32 bits of its hash, so that most mismatches are told apart without
// reading the text.
struct LineSet::Slot {
    const char16_t* data;
    std::uint32_t size;
    std::uint32_t tag;
};

namespace {

constexpr std::uint64_t multiplier = 0x9E3779B97F4A7C15ull;

// Hashes four code units at a time and notes on the way whether any of them is U+0300 or above:
// below that nothing combines with what precedes it, so such a line is already in composed form.
std::uint64_t hashUnits(const char16_t* s, qsizetype n, bool* plainlyComposed)
{
    std::uint64_t h = multiplier ^ static_cast<std::uint64_t>(n);
    std::uint64_t high = 0;
    auto mix = [&](std::uint64_t word) {
        // A unit is U+0300 or above when one of its top six bits is set, or bits 8 and 9 both are.
        high |= (word & 0xFC00FC00FC00FC00ull) | (word & (word << 1) & 0x0200020002000200ull);
        h = (h ^ word) * multiplier;
        h ^= h >> 29;
    };
    for (; n >= 4; s += 4, n -= 4) {
        std::uint64_t word;
        std::memcpy(&word, s, sizeof word);
        mix(word);
    }
    if (n > 0) {
        std::uint64_t word = 0;
        std::memcpy(&word, s, static_cast<std::size_t>(n) * sizeof(char16_t));
        mix(word);
    }
    if (plainlyComposed)
        *plainlyComposed = high == 0;
    h *= multiplier;
    return h ^ (h >> 32);
}

std::size_t capacityFor(qsizetype lines)
{
    // At most three quarters full.
    std::size_t capacity = 16;
    while (capacity / 4 * 3 < static_cast<std::size_t>(lines))
        capacity *= 2;
    return capacity;
}

}  // namespace

LineSet::LineSet(qsizetype expectedLines)
{
    // Room for the lines up front, up to a million: a long text of few distinct lines must not get a
    // table sized by its length. Past that, the table doubles as distinct lines arrive.
    const std::size_t capacity = capacityFor(std::min<qsizetype>(expectedLines, 1 << 20));
    // Fresh zeroed pages from the system, and huge ones where it has them: a table for a million
    // lines spans megabytes, and faulting it in 4 KB at a time showed in whole-process timings.
    m_slots = static_cast<Slot*>(std::calloc(capacity, sizeof(Slot)));
    if (!m_slots)
        std::abort();
    adviseHugePages(m_slots, capacity * sizeof(Slot));
    m_mask = capacity - 1;
}

LineSet::~LineSet() { std::free(m_slots); }

LineSet::Key LineSet::key(QStringView line)
{
    bool plain = false;
    const std::uint64_t hash = hashUnits(line.utf16(), line.size(), &plain);
    if (!plain) {
        QString composed = unicode::toNFC(line);
        if (composed != line) {
            const std::uint64_t composedHash = hashUnits(QStringView(composed).utf16(), composed.size(), nullptr);
            m_composedForms.push_back(std::move(composed));
            return {m_composedForms.back(), composedHash};
        }
    }
    return {line, hash};
}

void LineSet::prefetch(const Key& key) const { __builtin_prefetch(&m_slots[key.hash & m_mask]); }

bool LineSet::insert(const Key& key)
{
    if (key.text.size() >= std::numeric_limits<std::uint32_t>::max()) {
        for (const QStringView seen : m_longLines) {
            if (seen == key.text)
                return false;
        }
        m_longLines.push_back(key.text);
        return true;
    }
    const auto size = static_cast<std::uint32_t>(key.text.size());
    const auto tag = static_cast<std::uint32_t>(key.hash >> 32);
    for (std::size_t i = key.hash & m_mask;; i = (i + 1) & m_mask) {
        Slot& slot = m_slots[i];
        if (!slot.data) {
            // An empty slot has no text, so an empty line needs somewhere to point.
            slot = {key.text.isEmpty() ? u"" : key.text.utf16(), size, tag};
            if (++m_used > m_mask / 4 * 3)
                grow();
            return true;
        }
        if (slot.tag == tag && slot.size == size && std::memcmp(slot.data, key.text.utf16(), size * sizeof(char16_t)) == 0)
            return false;
    }
}

void LineSet::grow()
{
    Slot* const old = m_slots;
    const std::size_t oldCapacity = m_mask + 1;
    m_slots = static_cast<Slot*>(std::calloc(oldCapacity * 2, sizeof(Slot)));
    if (!m_slots)
        std::abort();
    m_mask = oldCapacity * 2 - 1;
    for (std::size_t i = 0; i < oldCapacity; ++i) {
        if (!old[i].data)
            continue;
        const std::uint64_t hash = hashUnits(old[i].data, old[i].size, nullptr);
        std::size_t j = hash & m_mask;
        while (m_slots[j].data)
            j = (j + 1) & m_mask;
        m_slots[j] = old[i];
    }
    std::free(old);
}

qint64 forEachFirstOccurrence(QStringView text, const std::function<void(QStringView line)>& keep)
{
    LineSet seen(text.count(u'\n') + 1);
    // Lines are keyed a few ahead of their turn and their part of the table loaded meanwhile: the
    // table is far larger than the cache, and waiting for it was most of the time.
    constexpr int ahead = 8;
    struct Waiting {
        QStringView line;
        LineSet::Key key;
    } waiting[ahead];
    int first = 0;
    int count = 0;
    qsizetype start = 0;
    bool linesLeft = true;
    qint64 removed = 0;
    for (;;) {
        while (count < ahead && linesLeft) {
            const qsizetype end = text.indexOf(u'\n', start);
            const QStringView line = end < 0 ? text.sliced(start) : text.sliced(start, end - start);
            linesLeft = end >= 0;
            start = end + 1;
            Waiting& next = waiting[(first + count) % ahead];
            next = {line, seen.key(line)};
            seen.prefetch(next.key);
            ++count;
        }
        if (count == 0)
            return removed;
        const Waiting& turn = waiting[first];
        if (seen.insert(turn.key))
            keep(turn.line);
        else
            ++removed;
        first = (first + 1) % ahead;
        --count;
    }
}

Result removeDuplicates(QStringView text)
{
    Result result;
    result.output.reserve(text.size());
    bool first = true;
    result.removed = forEachFirstOccurrence(text, [&](QStringView line) {
        if (!first)
            result.output.append(u'\n');
        result.output.append(line);
        first = false;
    });
    return result;
}

QString header(qint64 removed)
{
    if (removed == 0)
        return QStringLiteral("No duplicates found");
    if (removed == 1)
        return QStringLiteral("1 duplicate removed");
    return QString::number(removed) + QStringLiteral(" duplicates removed");
}

}  // namespace RemoveDuplicates
