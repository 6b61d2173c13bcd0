#include "common/AtomicSave.h"

#include <QSaveFile>

bool saveFileAtomically(const QString& path, const QByteArray& bytes, QString* failure)
{
    const auto fail = [failure](const QString& reason) {
        if (failure)
            *failure = reason;
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("No file name was given."));
    QSaveFile file(path);
    // Writing straight into the target when the folder refuses a temporary file would risk half a file.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    // Flushed here, not left to commit(): commit() does not notice a failure of its own last flush and
    // would rename a truncated file over the old one (small, buffered writes).
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}
