#include "common/AtomicSave.h"

#include <QSaveFile>

bool saveFileAtomically(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    // Writing straight into the target when the folder refuses a temporary file would risk half a file.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Flushed here, not left to commit(): commit() does not notice a failure of its own last flush and
    // would rename a truncated file over the old one (small, buffered writes).
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
