#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

namespace SortLines {

// The lines of `text` (empty ones included) in the collation order of `locale`: case and accents
// weigh less than the letters, digits compare one at a time. The sort is stable, and descending order
// inverts the comparison rather than the result, so equal lines keep their input order both ways.
QString sortedOutput(QStringView text, bool ascending, const QLocale& locale = QLocale());

// "Sorted output" for the empty text, else "<n> lines" (that word for every n).
QString header(QStringView text);

}  // namespace SortLines
