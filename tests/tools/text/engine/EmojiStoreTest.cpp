/*
 * Tests EmojiStore, which reads a JSON array of emoji entries from a file, and the EmojiData
 * helpers it relies on. A successful load keeps every entry whose group is not "Component" and
 * lists the groups in the order they first appear. It emits each change signal at most once, and a
 * second load does nothing. Any malformed element rejects the whole document and sets loadError.
 * search returns indices into items, filtered by group and by a case-insensitive name match. The
 * last test checks the compiled-in list against the system's Unicode emoji test data.
 */
#include "tools/text/engine/EmojiStore.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// Builds one entry with all five members as strings. subgroup has a default, so most calls leave
// it out. The values are pasted in as they are, so they must not contain quotes or backslashes.
QByteArray entry(const char* codes, const char* character, const char* name, const char* group,
                 const char* subgroup = "sub")
{
    return QStringLiteral(R"({"codes":"%1","char":"%2","name":"%3","group":"%4","subgroup":"%5"})")
        .arg(codes, QString::fromUtf8(character), name, group, subgroup)
        .toUtf8();
}

class EmojiStoreTest : public ::testing::Test {
protected:
    // Each call writes a new numbered file (emoji1.json, emoji2.json, and so on), so stores in one
    // test never share a path.
    QString write(const QByteArray& json)
    {
        const QString path = dir.filePath(QStringLiteral("emoji%1.json").arg(++files));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
        return path;
    }
    QString list(const QList<QByteArray>& entries) { return write("[" + entries.join(",") + "]"); }

    // Maps the indices from search back to item names, keeping search's order.
    QStringList names(const EmojiStore& store, const std::vector<int>& found)
    {
        QStringList result;
        for (const int i : found)
            result << store.items()[static_cast<std::size_t>(i)].name;
        return result;
    }

    QTemporaryDir dir;
    int files = 0;
};

TEST_F(EmojiStoreTest, LoadsOnceDroppingComponentsAndCollectingGroups)
{
    // One of the five entries is a Component, so four items remain and the apple becomes index 3.
    EmojiStore store(list({entry("1F600", "😀", "grinning face", "Smileys & Emotion"),
                           entry("1F3FB", "🏻", "light skin tone", "Component"),
                           entry("1F436", "🐶", "dog face", "Animals & Nature"),
                           entry("1F642", "🙂", "slightly smiling face", "Smileys & Emotion"),
                           entry("1F34E", "🍎", "red apple", "Food & Drink", "fruit")}));
    QSignalSpy items(&store, &EmojiStore::itemsChanged);
    QSignalSpy groups(&store, &EmojiStore::groupsChanged);
    QSignalSpy loaded(&store, &EmojiStore::isLoadedChanged);
    QSignalSpy failed(&store, &EmojiStore::loadErrorChanged);
    EXPECT_TRUE(store.search("", "All").empty());  // nothing before the load

    store.load();
    ASSERT_TRUE(store.isLoaded());
    EXPECT_FALSE(store.loadError());
    ASSERT_EQ(store.items().size(), 4u);
    EXPECT_EQ(store.items()[1].character, QString::fromUtf8("🐶"));
    EXPECT_EQ(store.items()[3].subgroup, "fruit");
    // For this entry, id() equals its codes string.
    EXPECT_EQ(store.items()[0].id(), "1F600");
    // A group that recurs later is listed once, where it first appeared.
    EXPECT_EQ(store.groups(), QStringList({"Smileys & Emotion", "Animals & Nature", "Food & Drink"}));
    // A load emits each of the three success signals exactly once.
    EXPECT_EQ(items.size(), 1);
    EXPECT_EQ(groups.size(), 1);
    EXPECT_EQ(loaded.size(), 1);

    store.load();  // already loaded: nothing read, nobody notified
    EXPECT_EQ(items.size(), 1);
    EXPECT_EQ(groups.size(), 1);
    EXPECT_EQ(loaded.size(), 1);
    EXPECT_EQ(failed.size(), 0);
}

TEST_F(EmojiStoreTest, EmptyAndAllComponentListsLoadEmpty)
{
    // Both files load to an empty list: the first has no entries, and the second has only a
    // Component entry, which is dropped.
    for (const QString& path : {write("[]"), list({entry("1F3FB", "🏻", "light skin tone", "Component")})}) {
        EmojiStore store(path);
        QSignalSpy groups(&store, &EmojiStore::groupsChanged);
        store.load();
        EXPECT_TRUE(store.isLoaded());
        EXPECT_FALSE(store.loadError());
        EXPECT_TRUE(store.items().empty());
        EXPECT_TRUE(store.groups().isEmpty());
        EXPECT_EQ(groups.size(), 0);  // equal to the empty start: no notification
    }
}

TEST_F(EmojiStoreTest, AnyBadElementRejectsTheWholeDocument)
{
    const QByteArray good = entry("1F600", "😀", "grinning face", "Smileys & Emotion");
    const QList<QByteArray> documents = {
        "[" + good + R"(,{"codes":"1F601","char":"x","name":"n","group":"g"}])",          // no subgroup
        "[" + good + R"(,{"codes":"1F601","char":"x","name":7,"group":"g","subgroup":"s"}])",  // number
        "[" + good + ",42]",                                                               // not an object
        R"({"codes":"1F601"})",                                                            // not an array
        "[" + good,                                                                        // broken JSON
    };
    // Each bad document must fail the load, leave items empty and emit loadErrorChanged exactly
    // once.
    for (const QByteArray& document : documents) {
        EmojiStore store(write(document));
        QSignalSpy failed(&store, &EmojiStore::loadErrorChanged);
        store.load();
        EXPECT_TRUE(store.loadError()) << document.constData();
        EXPECT_FALSE(store.isLoaded());
        EXPECT_TRUE(store.items().empty());
        EXPECT_EQ(failed.size(), 1);
        store.load();  // tries again, fails again, tells nobody twice
        EXPECT_EQ(failed.size(), 1);
    }

    // A file that does not exist is also a load error, not an empty list.
    EmojiStore missing(dir.filePath("absent.json"));
    missing.load();
    EXPECT_TRUE(missing.loadError());
    EXPECT_FALSE(missing.isLoaded());
}

TEST_F(EmojiStoreTest, ExtraMembersAreIgnored)
{
    // A member the store does not use, even one that is not a string, does not reject the entry.
    EmojiStore store(write(R"([{"codes":"1","char":"a","name":"n","group":"g","subgroup":"s","extra":[1,2]}])"));
    store.load();
    EXPECT_TRUE(store.isLoaded());
    EXPECT_EQ(store.items().size(), 1u);
}

TEST_F(EmojiStoreTest, SearchFiltersByGroupAndName)
{
    EmojiStore store(list({entry("1", "a", "grinning face", "Smileys & Emotion"),
                           entry("2", "b", "dog face", "Animals & Nature"),
                           entry("3", "c", "flag: Côte d’Ivoire", "Flags"),
                           entry("4", "d", "cat", "Animals & Nature"),
                           entry("5", "e", "Straße", "Symbols")}));
    store.load();
    // An empty query with "All" returns every item in file order.
    EXPECT_EQ(names(store, store.search("", "All")),
              QStringList({"grinning face", "dog face", "flag: Côte d’Ivoire", "cat", "Straße"}));
    EXPECT_EQ(names(store, store.search("", "Animals & Nature")), QStringList({"dog face", "cat"}));
    EXPECT_EQ(names(store, store.search("FACE", "All")), QStringList({"grinning face", "dog face"}));
    EXPECT_EQ(names(store, store.search("face", "Animals & Nature")), QStringList({"dog face"}));
    // The match ignores case, so Ô matches ô, but it keeps the accent, as the "cote" check below
    // shows.
    EXPECT_EQ(names(store, store.search("CÔTE", "All")), QStringList({"flag: Côte d’Ivoire"}));
    // "STRASSE" matches "Straße", so the comparison treats ß and SS as equal, as full case folding
    // does.
    EXPECT_EQ(names(store, store.search("STRASSE", "All")), QStringList({"Straße"}));
    EXPECT_TRUE(store.search("cote", "All").empty());  // accents count
    EXPECT_TRUE(store.search("", "all").empty());      // only "All" lifts the group restriction
    EXPECT_TRUE(store.search("", "Travel & Places").empty());
    EXPECT_TRUE(store.search("  ", "All").empty());    // taken as typed, not trimmed
    EXPECT_TRUE(store.search("1", "All").empty());     // codes are not searched
}

TEST(EmojiData, ShortGroupNames)
{
    // A name containing " & " is cut to the word before it; a name without it comes back
    // unchanged.
    EXPECT_EQ(EmojiData::shortGroupName("Smileys & Emotion"), "Smileys");
    EXPECT_EQ(EmojiData::shortGroupName("People & Body"), "People");
    EXPECT_EQ(EmojiData::shortGroupName("Animals & Nature"), "Animals");
    EXPECT_EQ(EmojiData::shortGroupName("Food & Drink"), "Food");
    EXPECT_EQ(EmojiData::shortGroupName("Travel & Places"), "Travel");
    EXPECT_EQ(EmojiData::shortGroupName("Flags"), "Flags");
    EXPECT_EQ(EmojiData::shortGroupName("All"), "All");
}

// The list compiled into the program, against the Unicode data it is generated from.
TEST(EmojiResource, MatchesTheUnicodeTestData)
{
    // resourcePath is a UTF-16 string, hence fromUtf16.
    QFile resource(QString::fromUtf16(EmojiData::resourcePath));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    const std::optional<std::vector<EmojiItem>> items = EmojiData::decode(resource.readAll());
    ASSERT_TRUE(items.has_value());

    QSet<QString> codes;
    QStringList resourceGroups;
    // Every item must have unique codes, a character and a name; groups are collected in the order
    // they first appear.
    for (const EmojiItem& item : *items) {
        EXPECT_FALSE(codes.contains(item.codes)) << qPrintable(item.codes);
        codes.insert(item.codes);
        if (!resourceGroups.contains(item.group))
            resourceGroups << item.group;
        EXPECT_FALSE(item.character.isEmpty());
        EXPECT_FALSE(item.name.isEmpty());
    }

    // Reads the system copy of emoji-test.txt at a fixed path, so this test needs that file to be
    // installed.
    QFile testData(QStringLiteral("/usr/share/unicode/emoji/emoji-test.txt"));
    ASSERT_TRUE(testData.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList dataGroups;
    int fullyQualified = 0;
    // Group headers read "# group: Name". Component is skipped here to match the store, which
    // drops that group.
    const QRegularExpression groupLine(QStringLiteral("^# group: (.+)$"));
    while (!testData.atEnd()) {
        const QString line = QString::fromUtf8(testData.readLine()).trimmed();
        const QRegularExpressionMatch match = groupLine.match(line);
        if (match.hasMatch() && match.captured(1) != "Component")
            dataGroups << match.captured(1);
        // Each line that is not a comment and is marked fully-qualified counts as one emoji, and
        // the resource must hold exactly that many.
        if (!line.startsWith(u'#') && line.contains(QStringLiteral("; fully-qualified")))
            ++fullyQualified;
    }
    EXPECT_EQ(resourceGroups, dataGroups);
    EXPECT_EQ(static_cast<int>(items->size()), fullyQualified);
    // A minimum count keeps a nearly empty data file and resource from matching each other and
    // passing.
    EXPECT_GT(fullyQualified, 3000);

    // Given no path, this store's groups still match the Unicode data, so it reads the list built
    // into the program.
    EmojiStore store;
    store.load();
    ASSERT_TRUE(store.isLoaded());
    EXPECT_EQ(store.groups(), dataGroups);
    ASSERT_FALSE(store.search("grinning face", "All").empty());
    // search returns indices, so the first match for "grinning face" is looked up in items to
    // check its character.
    EXPECT_EQ(store.items()[static_cast<std::size_t>(store.search("grinning face", "All").front())].character,
              QString::fromUtf8("😀"));
}

}  // namespace
