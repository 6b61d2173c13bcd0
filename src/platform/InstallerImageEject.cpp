/*
 * Finds the loop-mounted disk image the program was installed from and detaches it. A pass first
 * builds a report from `losetup --json --list` and the mount table. It then searches the report
 * for an image whose volume holds an item with the program's bundle name, and checks ownership, a
 * read-only mount and byte equality through the Environment callbacks. Finally it unmounts every
 * volume of that image, deletes the loop device and moves the image file to the Trash. All system
 * access goes through Environment, so parsing and search work on plain data while
 * systemEnvironment supplies the real tools.
 */
#include "platform/InstallerImageEject.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <unistd.h>

namespace InstallerImageEject {

namespace {

// Undoes the mount table's octal escapes: a backslash followed by three octal digits becomes one
// byte, so \040 gives 0*64 + 4*8 + 0 = 32, a space. A backslash without three octal digits after
// it, or with a value past 0xFF (octal 777 would be 511), is kept as it stands. The bytes are
// decoded as UTF-8 only after every escape is undone, so escaped multibyte characters come out
// whole.
QString unescapeMountField(const QByteArray& field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c == '\\' && i + 3 < field.size()) {
            const QByteArray digits = field.mid(i + 1, 3);
            bool ok = digits.size() == 3;
            int value = 0;
            for (char d : digits) {
                if (d < '0' || d > '7') {
                    ok = false;
                    break;
                }
                value = value * 8 + (d - '0');
            }
            if (ok && value <= 0xFF) {
                out.append(char(value));
                // Skips the three digits just consumed; the loop's own increment then moves past
                // the last of them.
                i += 3;
                continue;
            }
        }
        out.append(c);
    }
    return QString::fromUtf8(out);
}

// "/dev/loop0" itself or one of its partitions "/dev/loop0p1".
bool isVolumeOf(const QString& device, const QString& loopDevice)
{
    if (device == loopDevice)
        return true;
    // The 'p' keeps "/dev/loop10" from counting as a volume of "/dev/loop1": it starts with
    // "/dev/loop1" but not with "/dev/loop1p".
    if (!device.startsWith(loopDevice + QLatin1Char('p')))
        return false;
    const QStringView rest = QStringView(device).mid(loopDevice.size() + 1);
    // A bare trailing "p" such as "/dev/loop0p", or a suffix with anything but digits, is no
    // partition.
    if (rest.isEmpty())
        return false;
    for (QChar c : rest)
        if (!c.isDigit())
            return false;
    return true;
}

// Compares whole path components: "/media/x/app" is inside "/media/x" but "/media/xy" is not. An
// empty folder contains nothing, and "/" contains every absolute path.
bool isInside(const QString& path, const QString& folder)
{
    if (folder.isEmpty())
        return false;
    if (folder == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/'));
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// Gives an empty string when the tool is in none of these folders, which the runner turns into no
// result.
QString systemTool(const QString& name)
{
    // Only the system's own folders: never whatever a changed PATH puts first.
    return QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"),
                                                 QStringLiteral("/sbin"), QStringLiteral("/bin")});
}

// A fresh report of attached images, or nothing when losetup cannot run or exits non-zero. An
// unreadable mount table still yields the images, just with no volumes.
std::optional<QJsonObject> currentReport(const Environment& environment)
{
    const auto listed = environment.run(QStringLiteral("losetup"), {QStringLiteral("--json"), QStringLiteral("--list")});
    if (!listed || listed->exitCode != 0)
        return std::nullopt;
    return attachedImagesReport(listed->standardOutput, parseMountTable(environment.readMountTable()));
}

// Compares byte for byte in 64 KiB chunks after a cheap size check; a file that cannot be opened
// counts as different.
bool sameContents(const QString& a, const QString& b)
{
    QFile first(a), second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) || first.size() != second.size())
        return false;
    constexpr qint64 chunk = 1 << 16;
    while (!first.atEnd()) {
        if (first.read(chunk) != second.read(chunk))
            return false;
    }
    // Both files must be exhausted together, confirming nothing of the second was left unread
    // after the equal chunks.
    return second.atEnd();
}

// True only if the report still lists the same loop device bound to the same image file; a device
// reused for another file does not count.
bool stillAttached(const QJsonObject& report, const InstallerImage& image)
{
    for (const QJsonValue& value : report.value(QStringLiteral("images")).toArray()) {
        const QJsonObject entry = value.toObject();
        if (entry.value(QStringLiteral("dev-entry")).toString() == image.loopDevice &&
            entry.value(QStringLiteral("image-path")).toString() == image.imagePath)
            return true;
    }
    return false;
}

}  // namespace

// simplified() collapses runs of whitespace so fields split on single spaces: device, mount point,
// type, options. Lines with fewer than two fields, such as the empty one after the final newline,
// are skipped. A line without a fourth field gets no options.
QList<MountEntry> parseMountTable(const QByteArray& table)
{
    QList<MountEntry> mounts;
    for (const QByteArray& line : table.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2 || fields[0].isEmpty())
            continue;
        const QStringList options = fields.size() > 3 ? QString::fromUtf8(fields[3]).split(QLatin1Char(',')) : QStringList();
        mounts.append({unescapeMountField(fields[0]), unescapeMountField(fields[1]), options});
    }
    return mounts;
}

// Unparsable JSON gives an empty document and so an empty images list. Loop devices without a
// string name or backing file are left out. Each other device gets every mount of itself or of one
// of its partitions, with read-only taken from an exact "ro" option.
QJsonObject attachedImagesReport(const QByteArray& losetupJson, const QList<MountEntry>& mounts)
{
    QJsonArray images;
    const QJsonDocument doc = QJsonDocument::fromJson(losetupJson);
    for (const QJsonValue& value : doc.object().value(QStringLiteral("loopdevices")).toArray()) {
        const QJsonObject device = value.toObject();
        const QJsonValue name = device.value(QStringLiteral("name"));
        const QJsonValue file = device.value(QStringLiteral("back-file"));
        if (!name.isString() || !file.isString())
            continue;
        QJsonArray entities;
        for (const MountEntry& mount : mounts)
            if (isVolumeOf(mount.device, name.toString()))
                entities.append(QJsonObject{{QStringLiteral("dev-entry"), mount.device},
                                            {QStringLiteral("mount-point"), mount.mountPoint},
                                            {QStringLiteral("read-only"), mount.options.contains(QStringLiteral("ro"))}});
        images.append(QJsonObject{{QStringLiteral("image-path"), file.toString()},
                                  {QStringLiteral("dev-entry"), name.toString()},
                                  {QStringLiteral("system-entities"), entities}});
    }
    return QJsonObject{{QStringLiteral("images"), images}};
}

// Walks the images in report order. For each image, every mounted entity adds its device to
// mountedDevices, and the first mount point holding bundleName supplies mountPoint and the
// read-only flag. Any mount point that contains runningProgramPath rules the image out. An image
// is returned only with a mount point and a loop device, and only if acceptable passes; acceptable
// runs just for otherwise fitting images.
std::optional<InstallerImage> findInstallerImage(const QJsonObject& report, const QString& bundleName,
                                                 const QString& runningProgramPath,
                                                 const std::function<bool(const QString&)>& exists,
                                                 const std::function<bool(const InstallerImage&)>& acceptable)
{
    const QJsonValue images = report.value(QStringLiteral("images"));
    if (!images.isArray() || bundleName.isEmpty())
        return std::nullopt;
    for (const QJsonValue& imageValue : images.toArray()) {
        // An image entry that is not an object ends the whole search with nothing, not just that
        // entry.
        if (!imageValue.isObject())
            return std::nullopt;
        const QJsonObject image = imageValue.toObject();
        const QJsonValue imagePath = image.value(QStringLiteral("image-path"));
        const QJsonValue entities = image.value(QStringLiteral("system-entities"));
        if (!imagePath.isString() || !entities.isArray())
            continue;
        InstallerImage found{imagePath.toString(), {}, false, image.value(QStringLiteral("dev-entry")).toString(), {}};
        bool holdsRunningProgram = false;
        for (const QJsonValue& entityValue : entities.toArray()) {
            const QJsonValue mountPoint = entityValue.toObject().value(QStringLiteral("mount-point"));
            // Entities without a string mount point are skipped entirely, so their device is not
            // queued for unmounting either.
            if (!mountPoint.isString())
                continue;
            const QString mount = mountPoint.toString();
            if (isInside(runningProgramPath, mount))
                holdsRunningProgram = true;
            found.mountedDevices.append(entityValue.toObject().value(QStringLiteral("dev-entry")).toString());
            if (found.mountPoint.isEmpty() && exists(QDir(mount).filePath(bundleName))) {
                found.mountPoint = mount;
                found.mountedReadOnly = entityValue.toObject().value(QStringLiteral("read-only")).toBool(false);
            }
        }
        if (!found.mountPoint.isEmpty() && !holdsRunningProgram && !found.loopDevice.isEmpty() && acceptable(found))
            return found;
    }
    return std::nullopt;
}

// Returns the number from the first "SetupByUID:" line that has one, so "    SetupByUID:    1000"
// gives 1000; a line with no number after the label is passed over.
std::optional<uint> loopDeviceOwner(const QByteArray& udisksInfo)
{
    for (const QByteArray& line : udisksInfo.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (!trimmed.startsWith("SetupByUID:"))
            continue;
        bool ok = false;
        const uint uid = trimmed.mid(int(qstrlen("SetupByUID:"))).trimmed().toUInt(&ok);
        if (ok)
            return uid;
    }
    return std::nullopt;
}

bool runsFromApplicationsFolder(const QString& bundlePath, const QString& homePath)
{
    if (bundlePath.isEmpty())
        return false;
    // Cleaning first means "/Applications/../tmp/app" becomes "/tmp/app" and does not count; an
    // empty home skips the home-folder check.
    const QString path = QDir::cleanPath(bundlePath);
    if (isInside(path, QStringLiteral("/Applications")))
        return true;
    return !homePath.isEmpty() && isInside(path, QDir::cleanPath(homePath + QStringLiteral("/Applications")));
}

// Returns false at the first step that fails: no report, no acceptable image, a volume that will
// not unmount, or a loop device that stays attached. The Trash move comes last, so the image file
// is kept whenever the detach does not finish.
bool ejectInstallerImage(const Environment& environment)
{
    const auto report = currentReport(environment);
    if (!report)
        return false;
    const QString bundleName = QFileInfo(environment.bundlePath).fileName();
    // Checks run cheapest first. A read-write mount is refused before any tool runs, and an
    // unknown or foreign owner is refused before the bundle is read. A missing isRunningProgram
    // callback refuses every image.
    const auto safeToEject = [&](const InstallerImage& candidate) {
        if (!candidate.mountedReadOnly)
            return false;
        const auto info = environment.run(QStringLiteral("udisksctl"),
                                          {QStringLiteral("info"), QStringLiteral("-b"), candidate.loopDevice});
        // An absent owner is an empty optional, which never equals userId.
        if (!info || info->exitCode != 0 || loopDeviceOwner(info->standardOutput) != environment.userId)
            return false;
        return environment.isRunningProgram && environment.isRunningProgram(QDir(candidate.mountPoint).filePath(bundleName));
    };
    const auto image = findInstallerImage(*report, bundleName, environment.bundlePath, environment.exists, safeToEject);
    if (!image)
        return false;

    const QString udisksctl = QStringLiteral("udisksctl");
    // Every volume is unmounted before the loop device is deleted; the first failure stops the
    // pass with the loop device still in place.
    for (const QString& device : image->mountedDevices) {
        const auto unmounted = environment.run(
            udisksctl, {QStringLiteral("unmount"), QStringLiteral("--no-user-interaction"), QStringLiteral("-b"), device});
        if (!unmounted || unmounted->exitCode != 0)
            return false;  // a busy volume: the image stays where it is
    }
    const auto deleted = environment.run(udisksctl, {QStringLiteral("loop-delete"), QStringLiteral("--no-user-interaction"),
                                                     QStringLiteral("-b"), image->loopDevice});
    if (!deleted || deleted->exitCode != 0) {
        // A loop device set up to clear itself goes away with its last volume; only a device that is
        // still attached to the image counts as a failed detach.
        const auto after = currentReport(environment);
        if (!after || stillAttached(*after, *image))
            return false;
    }
    return environment.moveToTrash(image->imagePath);
}

// Wires Environment to the real system: tools found only in the system folders, this process's
// mount table, QFileInfo checks, the desktop Trash, and /proc/self/exe as the running program.
Environment systemEnvironment()
{
    Environment environment;
    // Returns a result for any exit code. It gives nothing when the tool is missing, does not
    // finish within 120000 ms (two minutes), or does not exit normally. Stdin and stderr go to the
    // null device so a tool cannot wait for input.
    environment.run = [](const QString& tool, const QStringList& arguments) -> std::optional<ProcessResult> {
        const QString program = systemTool(tool);
        if (program.isEmpty())
            return std::nullopt;
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        process.setStandardErrorFile(QProcess::nullDevice());
        process.setStandardInputFile(QProcess::nullDevice());
        process.start(QIODevice::ReadOnly);
        // A hung tool is killed and given one more second to exit before the runner gives up.
        if (!process.waitForFinished(120000)) {
            process.kill();
            process.waitForFinished(1000);
            return std::nullopt;
        }
        const QByteArray output = process.readAllStandardOutput();
        if (process.exitStatus() != QProcess::NormalExit)
            return std::nullopt;
        return ProcessResult{process.exitCode(), output};
    };
    environment.readMountTable = [] {
        QFile file(QStringLiteral("/proc/self/mounts"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // A dangling symbolic link still counts as existing, since QFileInfo::exists follows links and
    // would report it missing.
    environment.exists = [](const QString& path) {
        const QFileInfo info(path);
        return info.exists() || info.isSymLink();
    };
    environment.moveToTrash = [](const QString& path) { return QFile::moveToTrash(path); };
    environment.isRunningProgram = [](const QString& path) { return sameContents(path, QStringLiteral("/proc/self/exe")); };
    environment.bundlePath = QCoreApplication::applicationFilePath();
    environment.userId = getuid();
    return environment;
}

void ejectInstallerImageIfNeeded()
{
    if (!runsFromApplicationsFolder(QCoreApplication::applicationFilePath(), QDir::homePath()))
        return;
    // The timer belongs to the application object, so the pass waits for the event loop plus
    // delayMs (8000 ms) before starting. The work then runs off the main thread at lowest
    // priority, and the thread deletes itself once finished.
    QTimer::singleShot(delayMs, QCoreApplication::instance(), [] {
        QThread* thread = QThread::create([] { ejectInstallerImage(systemEnvironment()); });
        QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        thread->start(QThread::LowestPriority);
    });
}

}  // namespace InstallerImageEject
