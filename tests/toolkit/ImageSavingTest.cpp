/*
 * Checks that ImageSaving::saveImage returns false and leaves no file when the target cannot be
 * written: a missing directory, a path through a plain file, a path under /proc, a read-only
 * directory, and also a null image.
 */
#include "toolkit/ImageSaving.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <unistd.h>

using namespace Qt::StringLiterals;

TEST(ImageSaving, AFailedSaveLeavesNoFile)
{
    QTemporaryDir dir;
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(Qt::white);
    QFile plain(dir.filePath(u"plain"_s));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // The second path goes through the plain file as if it were a directory.
    QStringList unwritable = {dir.filePath(u"missing/picture.png"_s), dir.filePath(u"plain/picture.png"_s),
                              u"/proc/picture.png"_s};
    if (geteuid() != 0) {
        // Permissions bind everyone but the superuser.
        QDir(dir.path()).mkdir(u"locked"_s);
        QFile::setPermissions(dir.filePath(u"locked"_s), QFile::ReadOwner | QFile::ExeOwner);
        unwritable << dir.filePath(u"locked/picture.png"_s);
    }
    for (const QString& path : unwritable) {
        EXPECT_FALSE(ImageSaving::saveImage(path, image)) << path.toStdString();
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    }
    // Only the file made above may remain, so no failed save left any file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{u"plain"_s});
    EXPECT_FALSE(ImageSaving::saveImage(dir.filePath(u"empty.png"_s), QImage()));
    EXPECT_FALSE(QFile::exists(dir.filePath(u"empty.png"_s)));
}
