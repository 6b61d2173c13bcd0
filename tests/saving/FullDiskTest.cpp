/*
 * Runs each of the program's writers under a 100-byte file size limit and checks that it fails
 * cleanly. Each writer gets a fresh temporary folder holding its old file. The test lists the
 * watched folders, runs the write inside a scope holding the limit, and then checks three things:
 * the failure was reported, the old file's bytes are unchanged, and the listing is the same, so no
 * temporary or half-written file was left behind.
 */
#include "common/AtomicSave.h"
#include "platform/LoginItem.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"
#include "toolkit/ImageSaving.h"
#include "tools/data/engine/HtmlPreviewBrowserCopy.h"
#include "tools/developer-encoders/engine/QrCode.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <functional>

namespace {

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    // A missing file reads as a marker, so a writer that deleted the old file fails the comparison
    // instead of matching an empty before.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every file the program writes, written while the disk runs full part way through: each writer says
// it failed, and what was on disk before is still there, whole, with nothing half-written beside it.
TEST(FullDisk, EveryWriterReportsTheFailureAndKeepsTheOldFile)
{
    // Valid JSON, so the store loads it instead of setting it aside under a second name, which
    // would add a file and fail the listing check.
    const QByteArray oldPreferences = QJsonDocument(QJsonObject{{"theme", "Light"}}).toJson();
    struct Writer {
        const char* name;
        QString file;  // relative to the test folder; empty when the writer names its own file
        QByteArray before;
        // Writes something larger than the limit allows; answers whether the failure was reported.
        std::function<bool(const QString& path)> write;
    };
    const Writer writers[] = {
        {"atomic save", "plain.txt", "old", [](const QString& path) {
             // Every payload is 3000 bytes, far past the 100-byte limit; a false result counts as
             // the report.
             return !saveFileAtomically(path, QByteArray(3000, 'x'));
         }},
        {"preferences", "farrowby/defaults.json", oldPreferences, [](const QString& path) {
             FileUserDefaults defaults(path);
             bool reported = false;
             // Connected before the change because the report comes from the write that setString
             // starts; the final check also wants the value kept in memory.
             QObject::connect(&defaults, &UserDefaults::writeFailed, [&] { reported = true; });
             // A favourite added: the whole store is written again.
             defaults.setString("favoriteNames", QString(3000, 'w'));
             return reported && defaults.stringValue("favoriteNames") == QString(3000, 'w');
         }},
        {"login item", "autostart/farrowby.desktop", "[Desktop Entry]\nHidden=true\n", [](const QString& path) {
             const std::optional<QString> error = AutostartLoginItem(path, "/usr/bin/farrowby").registerItem();
             return error.has_value() && !error->isEmpty();
         }},
        {"picture save (QR code, gradient)", "qrcode.png", "old", [](const QString& path) {
             return !ImageSaving::saveImage(path, QrCode::renderQRCode(u"https://example.org", 512));
         }},
        {"HTML preview copy", {}, {}, [](const QString&) {
             HtmlPreviewBrowserCopy copy;
             return !copy.write(QString(3000, 'h')).has_value();
         }},
    };
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        testing_support::Environment environment;
        // Points the runtime folder into the test folder, where filesNow watches the preview
        // subfolder.
        environment.set("XDG_RUNTIME_DIR", dir.filePath("run"));
        ASSERT_TRUE(QDir().mkpath(dir.filePath("run")));
        QString path;
        if (!writer.file.isEmpty()) {
            path = dir.filePath(writer.file);
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(writer.before);
            file.close();
        }
        const auto filesNow = [&] {
            QStringList files;
            for (const QString& folder : {dir.path(), QFileInfo(path).absolutePath(), dir.filePath("run/farrowby-preview")})
                for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
                    files << info.absoluteFilePath();
            // The test folder and the writer's folder can be the same, so duplicates are dropped;
            // sorting lets the before and after lists compare regardless of listing order.
            files.removeDuplicates();
            files.sort();
            return files;
        };
        const QStringList filesBefore = filesNow();
        bool reported = false;
        {
            // The limit lasts only for this block, so the reads and listings below run without it.
            testing_support::FileSizeLimit limit(100);
            reported = writer.write(path);
        }
        EXPECT_TRUE(reported);
        if (!path.isEmpty()) {
            EXPECT_EQ(contentsOf(path), writer.before);
        }
        EXPECT_EQ(filesNow(), filesBefore);
    }
}

}  // namespace
