/*
 * Tests the desktop-entry login item. It covers Exec quoting, writing and removing the entry,
 * status (including a user's Hidden=true), errors when the folder cannot be made, and the choice
 * of bare name versus full path against a search path. It also covers refreshItem, which rewrites
 * the Exec key of an existing entry in some cases and leaves it alone in others.
 */
#include "platform/LoginItem.h"
#include "platform/core/ModuleLoader.h"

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
    // An empty optional means success; a value would carry the error.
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
    // Hidden=true makes the entry count as not registered, although the file is still there.
    EXPECT_EQ(item.status(), LoginItemStatus::notRegistered);

    EXPECT_FALSE(item.unregisterItem().has_value());
    EXPECT_FALSE(QFile::exists(path));
    // Unregistering an entry that is already gone is not an error.
    EXPECT_FALSE(item.unregisterItem().has_value());
}

TEST(LoginItem, UnwritableFolderReportsAnError)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath("autostart"));
    // A plain file named autostart stops the folder from being created, so registering must return
    // an error.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
    blocker.close();
    AutostartLoginItem item(dir.filePath("autostart/farrowby.desktop"), "/usr/bin/farrowby");
    EXPECT_TRUE(item.registerItem().has_value());
}

namespace {

// Creates the parent folders and an owner-executable shell stub, so the file counts as a program
// on a search path.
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
    // A failing ASSERT here only returns from this helper; the calling test carries on.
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

    // The bare name is used only when the first match on the search path is this same program.
    EXPECT_EQ(AutostartLoginItem::launchCommand(installed, searchPath), "farrowby");
    // The same program reached through a link is still the one the session finds.
    EXPECT_EQ(AutostartLoginItem::launchCommand(dir.filePath("bin/farrowby"), searchPath), "farrowby");
    // A build, a program outside the search path and a missing file are all started by their full
    // path.
    EXPECT_EQ(AutostartLoginItem::launchCommand(build, searchPath), build);
    EXPECT_EQ(AutostartLoginItem::launchCommand(elsewhere, searchPath), elsewhere);
    EXPECT_EQ(AutostartLoginItem::launchCommand(dir.filePath("gone/farrowby"), searchPath), dir.filePath("gone/farrowby"));

    // Another farrowby earlier on the path would be the one started by name: the entry names ours.
    makeProgram(usrLocalBin + "/farrowby");
    EXPECT_EQ(AutostartLoginItem::launchCommand(installed, searchPath), installed);

    // The program in usr/local/bin is the first match on the path, so its entry names it as
    // "farrowby".
    AutostartLoginItem item(dir.filePath("autostart/farrowby.desktop"), usrLocalBin + "/farrowby", searchPath);
    EXPECT_FALSE(item.registerItem().has_value());
    EXPECT_TRUE(readFile(dir.filePath("autostart/farrowby.desktop")).contains("\nExec=farrowby\n"));
}

TEST(LoginItem, RefreshPointsAnOlderEntryAtThisProgramAndKeepsTheRest)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("autostart/farrowby.desktop");
    const QStringList searchPath{dir.filePath("usr/bin")};
    const QString installed = makeProgram(dir.filePath("opt/farrowby/bin/farrowby"));
    // Creates the module folder that installedModuleFolder gives for the bin folder holding the
    // program these cases treat as installed.
    ASSERT_TRUE(QDir().mkpath(installedModuleFolder(dir.filePath("opt/farrowby/bin"))));
    const QString build = makeProgram(dir.filePath("src/build/src/farrowby"));
    const QString otherBuild = makeProgram(dir.filePath("my work/build/src/farrowby"));
    const QString quotedOtherBuild = AutostartLoginItem::quoteExecArgument(otherBuild);
    const QString gone = dir.filePath("moved/build/src/farrowby");

    struct Case {
        const char* name;
        QString program;
        QString before;
        QString after;  // empty: left as it was
    };
    // Only the Exec key of the main group is replaced, and the other keys keep their place. When
    // that group has no Exec, one is added right after its header, and the Exec of an action is
    // left alone.
    const Case cases[] = {
        {"an installed program takes over a build's entry", installed,
         "[Desktop Entry]\nType=Application\nExec=" + quotedOtherBuild + "\nX-GNOME-Autostart-Delay=10\n",
         "[Desktop Entry]\nType=Application\nExec=" + installed + "\nX-GNOME-Autostart-Delay=10\n"},
        {"an entry whose program is gone", build, "[Desktop Entry]\nExec=" + gone + "\nName=Farrowby\n",
         "[Desktop Entry]\nExec=" + build + "\nName=Farrowby\n"},
        {"an entry naming a command the session cannot find", build, "[Desktop Entry]\nExec=farrowby\n",
         "[Desktop Entry]\nExec=" + build + "\n"},
        {"a command only in an action", installed,
         "[Desktop Entry]\nName=Farrowby\n\n[Desktop Action open]\nExec=/old/farrowby --open\n",
         "[Desktop Entry]\nExec=" + installed + "\nName=Farrowby\n\n[Desktop Action open]\nExec=/old/farrowby --open\n"},
        // A build run now and then leaves the login starting the program that is there.
        {"a build leaves an installed program's entry", build, "[Desktop Entry]\nExec=" + installed + "\n", {}},
        {"a build leaves another build's entry", build, "[Desktop Entry]\nExec=" + quotedOtherBuild + " --x\n", {}},
        {"an entry that is up to date", installed, "[Desktop Entry]\nExec=" + installed + "\nIcon=x\n", {}},
        {"an entry the user switched off", installed, "[Desktop Entry]\nExec=" + gone + "\nHidden=true\n", {}},
    };
    // Each case writes its own file first, so no case sees another's result; an empty "after"
    // means the file must stay byte for byte the same.
    for (const Case& c : cases) {
        writeFile(path, c.before);
        AutostartLoginItem item(path, c.program, searchPath);
        EXPECT_FALSE(item.refreshItem().has_value()) << c.name;
        EXPECT_EQ(readFile(path), c.after.isEmpty() ? c.before : c.after) << c.name;
    }

    // Without an entry there is nothing to refresh, and none is made.
    QFile::remove(path);
    AutostartLoginItem item(path, installed, searchPath);
    EXPECT_FALSE(item.refreshItem().has_value());
    EXPECT_FALSE(QFile::exists(path));
}
