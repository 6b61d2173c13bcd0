#include "platform/core/ModuleLoader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

TEST(ModuleLoader, InstalledProgramLooksOnlyInItsOwnModuleFolder)
{
    QTemporaryDir prefix;
    const QString bin = prefix.filePath("bin");
    ASSERT_TRUE(QDir().mkpath(bin));

    // Run from a build: beside the program, then the build tree's own folder.
    const QStringList fromBuild = moduleFolders(bin);
    ASSERT_FALSE(fromBuild.isEmpty());
    EXPECT_EQ(fromBuild.first(), bin);

    // Installed: the lib folder of the same prefix and nothing else, so no module of a build on the
    // machine is ever mixed into an installed program.
    const QString installed = installedModuleFolder(bin);
    EXPECT_TRUE(installed.startsWith(prefix.path() + "/lib")) << installed.toStdString();
    EXPECT_TRUE(installed.endsWith("/farrowby")) << installed.toStdString();
    ASSERT_TRUE(QDir().mkpath(installed));
    EXPECT_EQ(moduleFolders(bin), QStringList{installed});
}
