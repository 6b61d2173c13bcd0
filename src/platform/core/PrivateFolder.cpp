#include "platform/core/PrivateFolder.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

bool makePrivateFolder(const QString& path, TightenMode tighten)
{
    const QByteArray native = QFile::encodeName(path);
    bool created = ::mkdir(native.constData(), 0700) == 0;
    if (!created && errno != EEXIST)
        return false;
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    if ((info.st_mode & 07777) == 0700)
        return true;
    // A folder just made can come out narrower than asked under a strict umask; it is ours to set right.
    if (!created && tighten == TightenMode::no)
        return false;
    return ::chmod(native.constData(), 0700) == 0;
}
