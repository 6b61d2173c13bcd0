#pragma once

#include <QString>
#include <QStringView>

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

}  // namespace RemoveDuplicates
