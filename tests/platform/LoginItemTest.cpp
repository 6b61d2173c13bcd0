#include "platform/LoginItem.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

TEST(LoginItem, ExecArgumentsAreQuotedForTheLauncher)
{
    struct Case {
        const char* argument;
        const char* exec;
    };
    const Case cases[] = {
        {"/usr/bin/farrowby", "/usr/bin/farrowby"},
        {"/home/a b/farrowby", "\"/home/a b/farrowby\""},
        {"/opt/$HOME/x", "\"/opt/\\\\$HOME/x\""},
        {"/opt/100%/x", "/opt/100%%/x"},
        {"/opt/it's", "\"/opt/it's\""},
        {"/opt/q\"uote", "\"/opt/q\\\\\"uote\""},
        {"/opt/back\\slash", "\"/opt/back\\\\\\\\slash\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutostartLoginItem::quoteExecArgument(QString::fromUtf8(c.argument)), QString::fromUtf8(c.exec))
            << c.argument;
}

TEST(LoginItem, RegisterWritesEntryUnregisterRemovesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("autostart/farrowby.desktop");
    AutostartLoginItem item(path, "/home/a b/bin/farrowby");
    EXPECT_EQ(item.status(), LoginItemStatus::notRegistered);
    EXPECT_FALSE(item.registerItem().has_value());
    EXPECT_EQ(item.status(), LoginItemStatus::enabled);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString entry = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(entry.contains("\nExec=\"/home/a b/bin/farrowby\"\n")) << entry.toStdString();
    file.close();

    // A user who hid the entry in their session settings has it switched off.
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("Hidden=true\n");
    file.close();
    EXPECT_EQ(item.status(), LoginItemStatus::notRegistered);

    EXPECT_FALSE(item.unregisterItem().has_value());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(item.unregisterItem().has_value());
}

TEST(LoginItem, UnwritableFolderReportsAnError)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath("autostart"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
    blocker.close();
    AutostartLoginItem item(dir.filePath("autostart/farrowby.desktop"), "/usr/bin/farrowby");
    EXPECT_TRUE(item.registerItem().has_value());
}
