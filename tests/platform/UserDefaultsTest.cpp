#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

TEST(UserDefaults, FileKeepsTypesAcrossReload)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("farrowby/defaults.json");
    {
        FileUserDefaults defaults(path);
        defaults.setBool("flag", true);
        defaults.setValue("count", qint64(1179648));
        defaults.setValue("ratio", 0.25);
        defaults.setValue("one", QJsonArray{"Word Counter"});
        defaults.setString("text", "⇧⌘W");
        defaults.setData("bytes", QByteArray("\x00\xff{}", 4));
    }
    FileUserDefaults reloaded(path);
    EXPECT_EQ(reloaded.boolValue("flag"), true);
    EXPECT_EQ(reloaded.value("count").toInteger(), 1179648);
    EXPECT_EQ(reloaded.value("ratio").toDouble(), 0.25);
    // A one-name list comes back as a list, not as a text.
    ASSERT_TRUE(reloaded.value("one").isArray());
    EXPECT_EQ(reloaded.value("one").toArray().first().toString(), "Word Counter");
    EXPECT_EQ(reloaded.stringValue("text"), "⇧⌘W");
    EXPECT_EQ(reloaded.dataValue("bytes"), QByteArray("\x00\xff{}", 4));
    EXPECT_FALSE(reloaded.dataValue("text").has_value());
    EXPECT_FALSE(reloaded.boolValue("count").has_value());
    EXPECT_FALSE(reloaded.contains("missing"));
}

TEST(UserDefaults, CorruptFileIsSetAsideAndStoreStartsEmpty)
{
    for (const QByteArray& content : {QByteArray("{\"favoriteNames\": [\"Wor"), QByteArray("[1,2]")}) {
        QTemporaryDir dir;
        const QString path = dir.filePath("defaults.json");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();

        FileUserDefaults defaults(path);
        EXPECT_TRUE(defaults.snapshot().isEmpty());
        QFile aside(path + ".corrupt");
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
        EXPECT_EQ(aside.readAll(), content);
        defaults.setBool("hasCompletedOnboarding", true);
        EXPECT_EQ(FileUserDefaults(path).boolValue("hasCompletedOnboarding"), true);
    }
}

TEST(UserDefaults, RegisteredDefaultsAreReadButNeverStored)
{
    MemoryUserDefaults defaults;
    defaults.registerDefaults({{"auto", true}});
    EXPECT_EQ(defaults.boolValue("auto"), true);
    EXPECT_FALSE(defaults.contains("auto"));
    defaults.setBool("auto", false);
    EXPECT_EQ(defaults.boolValue("auto"), false);
    defaults.remove("auto");
    EXPECT_EQ(defaults.boolValue("auto"), true);
}

TEST(UserDefaults, EveryCorruptFileSetAsideIsKept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("defaults.json");
    const QByteArray contents[] = {"{broken", "[2]", "not json"};
    for (const QByteArray& content : contents) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        FileUserDefaults defaults(path);
    }
    const QString asides[] = {path + ".corrupt", path + ".corrupt.1", path + ".corrupt.2"};
    for (int i = 0; i < 3; ++i) {
        QFile aside(asides[i]);
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly)) << asides[i].toStdString();
        EXPECT_EQ(aside.readAll(), contents[i]);
    }
}

TEST(UserDefaults, AFailedWriteIsReportedOnceKeptInMemoryAndCaughtUpLater)
{
    QTemporaryDir dir;
    // A file where the folder should be: the folder cannot be made, whoever runs the test.
    const QString folder = dir.filePath("farrowby");
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = folder + "/defaults.json";

    FileUserDefaults defaults(path);
    QStringList reports;
    QObject::connect(&defaults, &UserDefaults::writeFailed,
                     [&](const QString& file, const QString& reason) { reports << file + ": " + reason; });
    defaults.setBool("first", true);
    defaults.setBool("second", true);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports.first().startsWith(path));
    EXPECT_EQ(defaults.boolValue("first"), true);
    EXPECT_EQ(defaults.boolValue("second"), true);

    ASSERT_TRUE(QFile::remove(folder));
    defaults.setBool("third", true);
    FileUserDefaults reloaded(path);
    EXPECT_EQ(reloaded.boolValue("first"), true);
    EXPECT_EQ(reloaded.boolValue("second"), true);
    EXPECT_EQ(reloaded.boolValue("third"), true);
    EXPECT_EQ(reports.size(), 1);
}

TEST(UserDefaults, ARelativeConfigHomeIsIgnored)
{
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(FileUserDefaults::defaultPath(), QDir::homePath() + "/.config/farrowby/defaults.json");
    qputenv("XDG_CONFIG_HOME", "/absolute/config");
    EXPECT_EQ(FileUserDefaults::defaultPath(), "/absolute/config/farrowby/defaults.json");
    qputenv("XDG_CONFIG_HOME", saved);
}
