#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// After an installation from a disk image the program tidies up: once it runs from an Applications
// folder it detaches the image it was copied from (a loop device with the program on a mounted
// volume) and moves the image file to the Trash. Nothing of it is ever shown or reported.
namespace InstallerImageEject {

constexpr int delayMs = 8000;

struct MountEntry {
    QString device;
    QString mountPoint;
    QStringList options;  // "ro", "nosuid", ...
};

// The lines of /proc/self/mounts, with its octal escapes (\040 for a space …) undone.
QList<MountEntry> parseMountTable(const QByteArray& table);

// The attached images as `losetup --json --list` and the mount table describe them, in the report
// shape the search reads:
//   {"images": [{"image-path": file, "dev-entry": "/dev/loop0",
//                "system-entities": [{"dev-entry": "/dev/loop0p1", "mount-point": "/media/…",
//                                     "read-only": true}]}]}
// An entity is a mount of the loop device itself or of one of its partitions.
QJsonObject attachedImagesReport(const QByteArray& losetupJson, const QList<MountEntry>& mounts);

struct InstallerImage {
    QString imagePath;
    QString mountPoint;           // the volume that holds the program
    bool mountedReadOnly = false; // that volume's mount
    QString loopDevice;
    QStringList mountedDevices;   // every mounted volume of the image, to unmount before detaching
};

// The first image (in report order) one of whose mounted volumes holds an item named `bundleName`
// and that `acceptable` accepts. An image any of whose volumes holds `runningProgramPath` is never
// chosen: detaching it would pull the program's own files away.
std::optional<InstallerImage> findInstallerImage(
    const QJsonObject& report, const QString& bundleName, const QString& runningProgramPath,
    const std::function<bool(const QString&)>& exists,
    const std::function<bool(const InstallerImage&)>& acceptable = [](const InstallerImage&) { return true; });

// Whether a program at `bundlePath` runs from "/Applications" or "<home>/Applications" (or a folder
// inside them). Whole path components: "/ApplicationsOld" does not count.
bool runsFromApplicationsFolder(const QString& bundlePath, const QString& homePath);

struct ProcessResult {
    int exitCode = -1;
    QByteArray standardOutput;
};

// Runs a system tool ("losetup", "udisksctl") from the system's own folders with an argument vector
// (never through a shell) and waits for it; nothing when it could not be started or crashed.
using ProcessRunner = std::function<std::optional<ProcessResult>(const QString& tool, const QStringList& arguments)>;

struct Environment {
    ProcessRunner run;
    std::function<QByteArray()> readMountTable;
    std::function<bool(const QString&)> exists;
    std::function<bool(const QString&)> moveToTrash;
    // Whether the file at a path is the running program's own file, byte for byte.
    std::function<bool(const QString&)> isRunningProgram;
    QString bundlePath;
    uint userId = 0;  // the user the program runs as
};

// The user who set up a loop device, from `udisksctl info` ("SetupByUID: 1000"); nothing when it
// does not say.
std::optional<uint> loopDeviceOwner(const QByteArray& udisksInfo);

// The system's tools and files, for the running program.
Environment systemEnvironment();

// One pass, without the wait: find the image, detach it (unmount its volumes, delete the loop
// device), and move its file to the Trash only when the detach succeeded. Returns whether an image
// was moved to the Trash. Only an image this user attached, whose volume is mounted read-only and
// holds a byte-for-byte copy of the running program, is touched: anything else is the user's own disk
// image and is left alone.
bool ejectInstallerImage(const Environment& environment);

// Called when the main window shows its content: when the program runs from an Applications folder,
// waits delayMs and then runs one pass on a low-priority thread of its own. Returns at once.
void ejectInstallerImageIfNeeded();

}  // namespace InstallerImageEject
