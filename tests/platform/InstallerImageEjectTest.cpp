/*
 * Tests detection and ejection of the disk image the program was installed from. The pure helpers
 * come first: the Applications-folder test, mount table parsing, and the report joining losetup
 * JSON with mounts. Then it tests the search of that report for the image holding the program.
 * Finally, ejectInstallerImage runs against FakeMachine, whose Environment callbacks log every
 * command and trashed path. Unmounting edits the fake's mount table and loop list, so later reads
 * see the change.
 */
#include "platform/InstallerImageEject.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

using namespace InstallerImageEject;

namespace {

// Builds output shaped like "losetup --json --list": a "loopdevices" array of name and back-file
// pairs, each marked autoclear and read-only.
QByteArray losetupJson(const QList<QPair<QString, QString>>& devices)
{
    QJsonArray list;
    for (const auto& [name, file] : devices)
        list.append(QJsonObject{{"name", name}, {"back-file", file}, {"autoclear", true}, {"ro", true}});
    return QJsonDocument(QJsonObject{{"loopdevices", list}}).toJson();
}

// A machine with some loop devices, some mounts, and udisksctl that succeeds or fails as told.
struct FakeMachine {
    // With the default arguments, unmount and loop-delete both succeed and the loop device stays
    // listed.
    FakeMachine(QList<QPair<QString, QString>> loops, QByteArray mounts, int unmountExit = 0, int loopDeleteExit = 0,
                bool loopGoesAwayWithLastVolume = false)
        : loops(std::move(loops)), mounts(std::move(mounts)), unmountExit(unmountExit), loopDeleteExit(loopDeleteExit),
          loopGoesAwayWithLastVolume(loopGoesAwayWithLastVolume)
    {
    }
    QList<QPair<QString, QString>> loops;
    QByteArray mounts;
    // Exit code of every unmount; any non-zero value leaves the mount table untouched.
    int unmountExit = 0;
    int loopDeleteExit = 0;
    // When set, a successful unmount also empties the loop list, as a device that cleared itself
    // would.
    bool loopGoesAwayWithLastVolume = false;
    // UID reported as SetupByUID by "udisksctl info"; it equals user by default, so the ownership
    // check passes.
    uint loopOwner = 1000;
    uint user = 1000;
    // By default any existing regular file counts as the running program; cases may replace this.
    std::function<bool(const QString&)> isRunningProgram = [](const QString& path) { return QFileInfo(path).isFile(); };
    QStringList calls;
    QStringList trashed;

    Environment environment(const QString& bundlePath)
    {
        Environment env;
        // Each command is logged as "tool args" before it is answered, so tests can compare the
        // exact sequence. Commands the fake does not know return no result.
        env.run = [this](const QString& tool, const QStringList& args) -> std::optional<ProcessResult> {
            calls.append(tool + QLatin1Char(' ') + args.join(QLatin1Char(' ')));
            if (tool == "losetup")
                return ProcessResult{0, losetupJson(loops)};
            if (args.value(0) == "unmount") {
                if (unmountExit == 0) {
                    QByteArray kept;
                    // Drops each mount line whose device is the unmounted one. The trailing space
                    // keeps /dev/loop3p1 from also removing /dev/loop3p10.
                    for (const QByteArray& line : mounts.split('\n'))
                        if (!line.startsWith(args.last().toUtf8() + ' '))
                            kept += line + '\n';
                    mounts = kept;
                    if (loopGoesAwayWithLastVolume)
                        loops.clear();
                }
                return ProcessResult{unmountExit, {}};
            }
            if (args.value(0) == "loop-delete")
                return ProcessResult{loopDeleteExit, {}};
            if (args.value(0) == "info")
                return ProcessResult{0, "/org/freedesktop/UDisks2/block_devices/loop3:\n  org.freedesktop.UDisks2.Loop:\n"
                                        "    Autoclear:  true\n    SetupByUID: " + QByteArray::number(loopOwner) + "\n"};
            return std::nullopt;
        };
        env.readMountTable = [this] { return mounts; };
        env.exists = [](const QString& path) { return QFileInfo::exists(path); };
        // Records the path and reports success without touching the disk.
        env.moveToTrash = [this](const QString& path) {
            trashed.append(path);
            return true;
        };
        env.isRunningProgram = isRunningProgram;
        env.bundlePath = bundlePath;
        env.userId = user;
        return env;
    }
};

}  // namespace

TEST(InstallerImageEject, ApplicationsFolderIsAWholePathComponent)
{
    struct Case {
        const char* path;
        bool qualifies;
    };
    // Only an Applications folder directly under the root or under the given home qualifies.
    // "/opt/Applications" and "ApplicationsOld" are refused, and an empty path is refused too.
    const Case cases[] = {
        {"/Applications/farrowby", true},
        {"/Applications/Farrowby/bin/farrowby", true},
        {"/home/ada/Applications/farrowby", true},
        {"/ApplicationsOld/farrowby", false},
        {"/home/ada/ApplicationsOld/farrowby", false},
        {"/home/ada/Downloads/farrowby", false},
        {"/media/ada/Farrowby/farrowby", false},
        {"/opt/Applications/farrowby", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(runsFromApplicationsFolder(QString::fromUtf8(c.path), "/home/ada"), c.qualifies) << c.path;
}

TEST(InstallerImageEject, ReportFromLoopDevicesAndMountTable)
{
    // In mount tables "\040" encodes a space, so the second mount point decodes to "Farrowby 1.0".
    const QList<MountEntry> mounts = parseMountTable(
        "/dev/sda1 / ext4 rw 0 0\n"
        "/dev/loop0p1 /media/ada/Farrowby\\0401.0 vfat ro 0 0\n"
        "/dev/loop0p10 /media/ada/Second vfat ro 0 0\n"
        "/dev/loop1 /media/ada/Other iso9660 ro 0 0\n"
        "/dev/loop10 /media/ada/Not\\040Loop1 iso9660 ro 0 0\n");
    ASSERT_EQ(mounts.size(), 5);
    EXPECT_EQ(mounts[1].mountPoint, "/media/ada/Farrowby 1.0");

    // Mounts are assigned to their loop device by partition name: loop0 gets p1 and p10 but not
    // /dev/loop10, and loop1 gets its whole-device mount.
    const QJsonObject report = attachedImagesReport(
        losetupJson({{"/dev/loop0", "/home/ada/Downloads/Farrowby.img"}, {"/dev/loop1", "/home/ada/other.iso"}}), mounts);
    const QJsonArray images = report["images"].toArray();
    ASSERT_EQ(images.size(), 2);
    EXPECT_EQ(images[0]["image-path"].toString(), "/home/ada/Downloads/Farrowby.img");
    const QJsonArray first = images[0]["system-entities"].toArray();
    ASSERT_EQ(first.size(), 2);  // its two partitions, not loop10's mount
    EXPECT_EQ(first[0]["mount-point"].toString(), "/media/ada/Farrowby 1.0");
    EXPECT_EQ(images[1]["system-entities"].toArray().size(), 1);

    // Output that is not JSON yields an empty image list, not a failure.
    EXPECT_TRUE(attachedImagesReport("not json", mounts)["images"].toArray().isEmpty());
}

TEST(InstallerImageEject, FindsTheFirstImageHoldingTheProgramButNeverTheOneItRunsFrom)
{
    QTemporaryDir root;
    const QString withApp = root.filePath("vol-a"), withoutApp = root.filePath("vol-b"), alsoApp = root.filePath("vol-c");
    for (const QString& dir : {withApp, withoutApp, alsoApp})
        QDir().mkpath(dir);
    QDir().mkpath(withApp + "/farrowby");  // a folder counts as well as a file
    QFile(alsoApp + "/farrowby").open(QIODevice::WriteOnly);
    auto exists = [](const QString& p) { return QFileInfo::exists(p); };

    // Every fake image carries an attached but unmounted p9 entity, so the results must show that
    // only mounted partitions are collected.
    auto image = [](const QString& path, const QString& device, const QStringList& mountPoints) {
        QJsonArray entities;
        entities.append(QJsonObject{{"dev-entry", device + "p9"}});  // attached, not mounted
        for (const QString& m : mountPoints)
            entities.append(QJsonObject{{"dev-entry", device + "p1"}, {"mount-point", m}});
        return QJsonObject{{"image-path", path}, {"dev-entry", device}, {"system-entities", entities}};
    };
    QJsonObject report{{"images", QJsonArray{image("/img/none.img", "/dev/loop0", {withoutApp}),
                                             image("/img/a.img", "/dev/loop1", {withApp}),
                                             image("/img/c.img", "/dev/loop2", {alsoApp})}}};
    // Images are tried in report order: none.img lacks the program, so a.img is the first match.
    auto found = findInstallerImage(report, "farrowby", "/Applications/farrowby", exists);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->imagePath, "/img/a.img");
    EXPECT_EQ(found->mountPoint, withApp);
    EXPECT_EQ(found->loopDevice, "/dev/loop1");
    EXPECT_EQ(found->mountedDevices, QStringList{"/dev/loop1p1"});

    // Running from inside the first match: that image is skipped, the next one is taken.
    found = findInstallerImage(report, "farrowby", withApp + "/farrowby", exists);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->imagePath, "/img/c.img");

    EXPECT_FALSE(findInstallerImage(report, "other-name", "/Applications/other-name", exists));
    // An "images" value that is not an array, or entries that are not objects, yield no match.
    EXPECT_FALSE(findInstallerImage(QJsonObject{{"images", "x"}}, "farrowby", "/Applications/farrowby", exists));
    EXPECT_FALSE(findInstallerImage(QJsonObject{{"images", QJsonArray{1}}}, "farrowby", "/Applications/farrowby", exists));
}

TEST(InstallerImageEject, TrashesTheImageOnlyAfterASuccessfulDetach)
{
    QTemporaryDir root;
    const QString volume = root.filePath("Farrowby");
    QDir().mkpath(volume);
    QFile(volume + "/farrowby").open(QIODevice::WriteOnly);
    const QString image = root.filePath("Farrowby.img");
    const QByteArray mounts = "/dev/loop3p1 " + volume.toUtf8() + " vfat ro 0 0\n";

    FakeMachine ok({{"/dev/loop3", image}}, mounts);
    // A successful eject lists the loops, checks the owner, unmounts each mounted partition,
    // deletes the loop device, and only then trashes the backing file.
    EXPECT_TRUE(ejectInstallerImage(ok.environment("/Applications/farrowby")));
    EXPECT_EQ(ok.trashed, QStringList{image});
    EXPECT_EQ(ok.calls, (QStringList{"losetup --json --list", "udisksctl info -b /dev/loop3",
                                     "udisksctl unmount --no-user-interaction -b /dev/loop3p1",
                                     "udisksctl loop-delete --no-user-interaction -b /dev/loop3"}));

    FakeMachine busy({{"/dev/loop3", image}}, mounts, 1);
    EXPECT_FALSE(ejectInstallerImage(busy.environment("/Applications/farrowby")));
    EXPECT_TRUE(busy.trashed.isEmpty());
    // The calls are losetup, info and the failed unmount; nothing is trashed.
    EXPECT_EQ(busy.calls.size(), 3);  // no loop-delete after a failed unmount

    FakeMachine stuck({{"/dev/loop3", image}}, mounts, 0, 1);
    // Loop-delete fails while the device is still listed, so the eject counts as failed.
    EXPECT_FALSE(ejectInstallerImage(stuck.environment("/Applications/farrowby")));
    EXPECT_TRUE(stuck.trashed.isEmpty());

    // A loop device that cleared itself with its last volume counts as detached.
    FakeMachine autoclear({{"/dev/loop3", image}}, mounts, 0, 1, true);
    // Loop-delete still exits 1 here, yet the eject succeeds because the device is gone from the
    // fake's list.
    EXPECT_TRUE(ejectInstallerImage(autoclear.environment("/Applications/farrowby")));
    EXPECT_EQ(autoclear.trashed, QStringList{image});

    FakeMachine self({{"/dev/loop3", image}}, mounts);
    EXPECT_FALSE(ejectInstallerImage(self.environment(volume + "/farrowby")));
    // Running from the mounted volume stops the eject right after the loop listing.
    EXPECT_EQ(self.calls.size(), 1);
}

TEST(InstallerImageEject, LeavesAnyImageAloneThatIsNotThisUsersReadOnlyCopyOfTheProgram)
{
    QTemporaryDir root;
    const QString volume = root.filePath("Farrowby");
    QDir().mkpath(volume);
    QFile(volume + "/farrowby").open(QIODevice::WriteOnly);
    const QString image = root.filePath("Farrowby.img");
    const QByteArray readOnly = "/dev/loop3p1 " + volume.toUtf8() + " vfat ro,nosuid 0 0\n";
    const QByteArray writable = "/dev/loop3p1 " + volume.toUtf8() + " vfat rw,nosuid 0 0\n";

    struct Case {
        const char* label;
        QByteArray mounts;
        uint owner;
        bool sameProgram;
        bool trashed;
    };
    // Only the first case passes all three checks: loop owner equal to the user, a read-only
    // mount, and the volume's file being the running program.
    const Case cases[] = {
        {"this user's read-only installer", readOnly, 1000, true, true},
        {"another user's image", readOnly, 0, true, false},
        {"mounted for writing", writable, 1000, true, false},
        {"a different file of the same name", readOnly, 1000, false, false},
    };
    for (const Case& c : cases) {
        FakeMachine machine({{"/dev/loop3", image}}, c.mounts);
        machine.loopOwner = c.owner;
        const bool same = c.sameProgram;
        machine.isRunningProgram = [same](const QString&) { return same; };
        EXPECT_EQ(ejectInstallerImage(machine.environment("/Applications/farrowby")), c.trashed) << c.label;
        EXPECT_EQ(!machine.trashed.isEmpty(), c.trashed) << c.label;
        // A refused image must see no unmount or loop-delete at all, so the refusal comes before
        // anything is changed.
        if (!c.trashed) {
            for (const QString& call : machine.calls)
                EXPECT_FALSE(call.contains("unmount") || call.contains("loop-delete")) << c.label;
        }
    }
    // The owner is read from the SetupByUID line; text without one gives no owner.
    EXPECT_EQ(loopDeviceOwner("  SetupByUID: 1000\n"), 1000u);
    EXPECT_EQ(loopDeviceOwner("  Autoclear: true\n"), std::nullopt);
}
