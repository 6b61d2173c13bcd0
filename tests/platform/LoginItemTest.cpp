#include "platform/LoginItem.h"

#include <gtest/gtest.h>

#include <QDir>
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

namespace {

QString makeProgram(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("#!/bin/sh\n");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

QString readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void writeFile(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

}  // namespace

TEST(LoginItem, StartsAnInstalledProgramByNameAndAnyOtherByPath)
{
    QTemporaryDir dir;
    const QString usrLocalBin = dir.filePath("usr/local/bin");
    const QString usrBin = dir.filePath("usr/bin");
    const QStringList searchPath{usrLocalBin, usrBin};
    const QString installed = makeProgram(usrBin + "/farrowby");
    const QString build = makeProgram(dir.filePath("work/build/release/src/farrowby"));
    const QString elsewhere = makeProgram(dir.filePath("opt/farrowby/bin/farrowby"));
    ASSERT_TRUE(QFile::link(usrBin, dir.filePath("bin")));  // a merged /usr

    EXPECT_EQ(AutostartLoginItem::launchCommand(installed, searchPath), "farrowby");
    // The same program reached through a link is still the one the session finds.
    EXPECT_EQ(AutostartLoginItem::launchCommand(dir.filePath("bin/farrowby"), searchPath), "farrowby");
    EXPECT_EQ(AutostartLoginItem::launchCommand(build, searchPath), build);
    EXPECT_EQ(AutostartLoginItem::launchCommand(elsewhere, searchPath), elsewhere);
    EXPECT_EQ(AutostartLoginItem::launchCommand(dir.filePath("gone/farrowby"), searchPath), dir.filePath("gone/farrowby"));

    // Another farrowby earlier on the path would be the one started by name: the entry names ours.
    makeProgram(usrLocalBin + "/farrowby");
    EXPECT_EQ(AutostartLoginItem::launchCommand(installed, searchPath), installed);

    AutostartLoginItem item(dir.filePath("autostart/farrowby.desktop"), usrLocalBin + "/farrowby", searchPath);
    EXPECT_FALSE(item.registerItem().has_value());
    EXPECT_TRUE(readFile(dir.filePath("autostart/farrowby.desktop")).contains("\nExec=farrowby\n"));
}

TEST(LoginItem, RefreshPointsAnOlderEntryAtThisProgramAndKeepsTheRest)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("autostart/farrowby.desktop");
    const QString program = "/opt/farrowby/bin/farrowby";
    struct Case {
        const char* name;
        QString before;
        QString after;  // empty: left as it was
    };
    const Case cases[] = {
        {"an older build's entry",
         "[Desktop Entry]\nType=Application\nName=Farrowby\nExec=/home/me/src/build/release/src/farrowby\n"
         "X-GNOME-Autostart-Delay=10\n",
         "[Desktop Entry]\nType=Application\nName=Farrowby\nExec=/opt/farrowby/bin/farrowby\n"
         "X-GNOME-Autostart-Delay=10\n"},
        {"a command only in an action",
         "[Desktop Entry]\nName=Farrowby\n\n[Desktop Action open]\nExec=/old/farrowby --open\n",
         "[Desktop Entry]\nExec=/opt/farrowby/bin/farrowby\nName=Farrowby\n\n[Desktop Action open]\n"
         "Exec=/old/farrowby --open\n"},
        {"an entry that is up to date", "[Desktop Entry]\nExec=/opt/farrowby/bin/farrowby\nIcon=x\n", {}},
        {"an entry the user switched off", "[Desktop Entry]\nExec=/old/farrowby\nHidden=true\n", {}},
    };
    for (const Case& c : cases) {
        writeFile(path, c.before);
        AutostartLoginItem item(path, program);
        EXPECT_FALSE(item.refreshItem().has_value()) << c.name;
        EXPECT_EQ(readFile(path), c.after.isEmpty() ? c.before : c.after) << c.name;
    }

    // Without an entry there is nothing to refresh, and none is made.
    QFile::remove(path);
    AutostartLoginItem item(path, program);
    EXPECT_FALSE(item.refreshItem().has_value());
    EXPECT_FALSE(QFile::exists(path));
}
