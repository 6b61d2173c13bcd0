#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <deque>
#include <vector>

namespace RemoveDuplicates {

struct Result {
    QString output;
    qint64 removed = 0;
};

// Keeps the first occurrence of every line and drops the later repeats. Lines are equal when they are
// canonically equivalent (composed and decomposed forms match); case, spaces and a trailing carriage
// return all count. Empty lines take part like any other.
Result removeDuplicates(QStringView text);

// "No duplicates found", "1 duplicate removed", "<n> duplicates removed".
QString header(qint64 removed);

// The lines met so far, compared as removeDuplicates compares them. One flat table of views into
// the lines themselves: no allocation per line, so a million lines cost a few large blocks.
class LineSet {
public:
    explicit LineSet(qsizetype expectedLines);
    ~LineSet();
    LineSet(const LineSet&) = delete;
    LineSet& operator=(const LineSet&) = delete;

    // True when no equivalent line was added before. The line's text must outlive the set.
    bool insert(QStringView line);

private:
    struct Slot;

    bool insertKey(QStringView key, std::uint64_t hash);
    void grow();

    Slot* m_slots = nullptr;
    std::size_t m_mask = 0;  // capacity - 1, a power of two
    std::size_t m_used = 0;
    std::deque<QString> m_composedForms;  // keys of lines not already in composed form
    std::vector<QStringView> m_longLines;  // lines too long for a slot's length, compared one by one
};

// Calls keep(line) for the first occurrence of every line, in order; returns the number of lines
// dropped as repeats.
template <typename Keep>
qint64 forEachFirstOccurrence(QStringView text, Keep&& keep)
{
    LineSet seen(text.count(u'\n') + 1);
    qint64 removed = 0;
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = text.indexOf(u'\n', start);
        const QStringView line = end < 0 ? text.sliced(start) : text.sliced(start, end - start);
        if (seen.insert(line))
            keep(line);
        else
            ++removed;
        if (end < 0)
            return removed;
        start = end + 1;
    }
}

}  // namespace RemoveDuplicates
