#include "common/AtomicSave.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>


namespace {

TEST(AtomicSave, SavesWholeFilesOrNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath("gradient_2x2.png");
    ASSERT_TRUE(saveFileAtomically(target, "first"));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "first");
    file.close();

    // A write that fails part way (the file size limit standing in for a full disk) reports failure and
    // leaves the old file as it was, with no temporary file behind.
    bool saved1 = true;
    bool saved2 = true;
    QString reason;
    {
        testing_support::FileSizeLimit limit(4096);
        saved1 = saveFileAtomically(target, QByteArray(1 << 20, 'x'));
        // Small enough to sit in the write buffer until the end: the break shows only when it is flushed.
        saved2 = saveFileAtomically(target, QByteArray(6000, 'y'), &reason);
    }
    EXPECT_FALSE(saved1);
    EXPECT_FALSE(saved2);
    EXPECT_FALSE(reason.isEmpty());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "first");
    file.close();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"gradient_2x2.png"});

    // Places that cannot take the file.
    EXPECT_FALSE(saveFileAtomically(dir.filePath("missing/gradient.png"), "x"));
    EXPECT_FALSE(saveFileAtomically(dir.path(), "x"));
}

}  // namespace
