#include "common/AtomicSave.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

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
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool saved1 = saveFileAtomically(target, QByteArray(1 << 20, 'x'));
    // Small enough to sit in the write buffer until the end: the break shows only when it is flushed.
    const bool saved2 = saveFileAtomically(target, QByteArray(6000, 'y'));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(saved1);
    EXPECT_FALSE(saved2);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "first");
    file.close();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"gradient_2x2.png"});

    // Places that cannot take the file.
    EXPECT_FALSE(saveFileAtomically(dir.filePath("missing/gradient.png"), "x"));
    EXPECT_FALSE(saveFileAtomically(dir.path(), "x"));
}

}  // namespace
