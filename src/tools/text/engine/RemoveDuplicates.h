#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <deque>
#include <functional>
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
    // A line as the table compares it: its composed form (the line itself when already composed)
    // and that form's hash.
    struct Key {
        QStringView text;
        std::uint64_t hash = 0;
    };

    explicit LineSet(qsizetype expectedLines);
    ~LineSet();
    LineSet(const LineSet&) = delete;
    LineSet& operator=(const LineSet&) = delete;

    // The key of a line. The line's text must outlive the set.
    Key key(QStringView line);
    // Starts loading the part of the table a key will look at, so that inserting it a few lines
    // later does not wait for memory.
    void prefetch(const Key& key) const;
    // True when no equivalent line was added before.
    bool insert(const Key& key);
    bool insert(QStringView line) { return insert(key(line)); }

private:
    struct Slot;

    void grow();

    Slot* m_slots = nullptr;
    std::size_t m_mask = 0;  // capacity - 1, a power of two
    std::size_t m_used = 0;
    std::deque<QString> m_composedForms;  // keys of lines not already in composed form
    std::vector<QStringView> m_longLines;  // lines too long for a slot's length, compared one by one
};

// Calls keep(line) for the first occurrence of every line, in order; returns the number of lines
// dropped as repeats.
qint64 forEachFirstOccurrence(QStringView text, const std::function<void(QStringView line)>& keep);

}  // namespace RemoveDuplicates
