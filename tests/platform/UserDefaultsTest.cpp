#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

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
