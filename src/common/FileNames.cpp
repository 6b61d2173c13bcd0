#include "common/FileNames.h"

#include "common/Unicode.h"

#include <QFile>

namespace common {

QString fittedFileName(QStringView stem, QStringView suffix)
{
    const qsizetype suffixBytes = QFile::encodeName(suffix.toString()).size();
    if (QFile::encodeName(stem.toString()).size() + suffixBytes <= maxFileNameBytes)
        return stem.toString() + suffix.toString();
    // Whole characters only: half of an accented letter or of an emoji would leave a name nobody typed.
    qsizetype used = 0;
    qsizetype keep = 0;
    for (unicode::GraphemeIterator it(stem); it.next();) {
        used += QFile::encodeName(it.cluster().toString()).size();
        if (used + suffixBytes > maxFileNameBytes)
            break;
        keep = it.end();
    }
    return stem.first(keep).toString() + suffix.toString();
}

}  // namespace common
