#include "tools/images/engine/AtomicSave.h"

#include <QSaveFile>

namespace images {

bool saveAtomically(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    // Writing straight into the target when the folder refuses a temporary file would risk half a file.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A small write only fills the buffer; the disk refuses it (full, or a size limit) when it is
    // flushed, and commit() does not look at an error of its own final flush. So flush first: a write
    // that breaks off at the end must not be renamed over the old file.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace images
