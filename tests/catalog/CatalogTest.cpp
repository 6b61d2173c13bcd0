/*
 * Checks the fixed tool catalog that Tool::allTools returns: its size, its unique names, its
 * order, how many tools each category holds, and which tools start as favourites. It also checks
 * exact-name lookup through Tool::named and the descriptions from toolDescription. Equality and
 * qHash of a Tool must follow its id alone. Category text must round-trip through
 * ToolCategories::rawValue and fromRawValue, which match case by case. Every test reads the same
 * catalog, so each call must give the same ids.
 */
#include "catalog/Tool.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

TEST(Catalog, HoldsSeventyEightUniquelyNamedToolsWithStableIds)
{
    const QList<Tool>& tools = Tool::allTools();
    // ASSERT stops the test here, because a wrong size makes the unique-name count below
    // meaningless.
    ASSERT_EQ(tools.size(), 78);
    QSet<QString> names;
    for (const Tool& tool : tools) {
        names.insert(tool.name);
        // ToolCategory::all is the first entry of allCases, yet no tool may carry it; each tool
        // belongs to one of the other categories.
        EXPECT_NE(tool.category, ToolCategory::all) << tool.name.toStdString();
        EXPECT_FALSE(toolDescription(tool).isEmpty()) << tool.name.toStdString();
        // QUuid::Random is the UUID version for randomly generated ids, so each catalog id must be
        // of that version.
        EXPECT_EQ(tool.id.version(), QUuid::Random);
    }
    // The set drops repeats, so 78 entries from 78 tools proves no two tools share a name.
    EXPECT_EQ(names.size(), 78);
    EXPECT_EQ(Tool::allTools().first().id, tools.first().id);  // same values on every read
}

TEST(Catalog, OrderAndCategoryCounts)
{
    const QList<Tool>& tools = Tool::allTools();
    EXPECT_EQ(tools.first().name, "Find & Replace");
    // Fixed positions pin the order: index 13 is the fourteenth tool and index 23 the
    // twenty-fourth.
    EXPECT_EQ(tools.at(13).name, "Calculator");
    EXPECT_EQ(tools.at(23).name, "JSON Formatter");
    EXPECT_EQ(tools.last().name, "Rotate PDF");
    QMap<ToolCategory, int> counts;
    for (const Tool& tool : tools)
        ++counts[tool.category];
    // 13 + 10 + 25 + 8 + 9 + 6 + 3 + 4 = 78, so these eight categories account for every tool.
    EXPECT_EQ(counts[ToolCategory::text], 13);
    EXPECT_EQ(counts[ToolCategory::math], 10);
    EXPECT_EQ(counts[ToolCategory::developer], 25);
    EXPECT_EQ(counts[ToolCategory::images], 8);
    EXPECT_EQ(counts[ToolCategory::colors], 9);
    EXPECT_EQ(counts[ToolCategory::clock], 6);
    EXPECT_EQ(counts[ToolCategory::random], 3);
    EXPECT_EQ(counts[ToolCategory::files], 4);
}

TEST(Catalog, DefaultFavouritesInCatalogOrder)
{
    QStringList defaults;
    for (const Tool& tool : Tool::allTools())
        if (tool.isFavorite)
            defaults.append(tool.name);
    // The loop walks allTools in order, so this list also checks catalog order: Word Counter
    // (index 1) comes before JSON Formatter (index 23).
    EXPECT_EQ(defaults, QStringList({"Word Counter", "Case Converter", "JSON Formatter", "Color Converter"}));
}

TEST(Catalog, LookupByExactName)
{
    struct Case {
        QString name;
        bool found;
    };
    // Lookup is exact: an ASCII arrow in place of ↔, lowercase, a trailing space or an empty name
    // all miss.
    const Case cases[] = {
        {QStringLiteral("Comma ↔ Column"), true},
        {QStringLiteral("Comma <-> Column"), false},
        {QStringLiteral("comma ↔ column"), false},
        {QStringLiteral("ASCII / Unicode"), true},
        {QStringLiteral("Word Counter "), false},
        {QString(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tool::named(c.name).has_value(), c.found) << c.name.toStdString();
    // Word Counter sits right after Find & Replace, at index 1.
    EXPECT_EQ(Tool::named("Word Counter")->id, Tool::allTools().at(1).id);
}

TEST(Catalog, DescriptionsAndEqualityByIdAlone)
{
    Tool wordCounter = *Tool::named("Word Counter");
    EXPECT_EQ(toolDescription(wordCounter), "Counts words, characters, lines, and sentences in your text.");
    // A tool that is not in the catalog gets an empty description, even though its fields are
    // otherwise well formed.
    Tool stranger{QUuid::createUuid(), "Not A Tool", "star", ToolCategory::text, false};
    EXPECT_EQ(toolDescription(stranger), QString());

    Tool copy = wordCounter;
    copy.isFavorite = !copy.isFavorite;
    // Flipping isFavorite changes neither equality nor the hash, while a new id alone breaks
    // equality even with every other field the same.
    EXPECT_EQ(copy, wordCounter);
    EXPECT_EQ(qHash(copy), qHash(wordCounter));
    Tool twin = wordCounter;
    twin.id = QUuid::createUuid();
    EXPECT_FALSE(twin == wordCounter);
}

TEST(Catalog, CategoriesFromRawTextOnly)
{
    QStringList raw;
    for (ToolCategory category : ToolCategories::allCases()) {
        raw.append(ToolCategories::rawValue(category));
        EXPECT_EQ(ToolCategories::id(category), ToolCategories::rawValue(category));
    }
    // allCases yields "All" first, then the tool categories, and id() is the same text as
    // rawValue().
    EXPECT_EQ(raw, QStringList({"All", "Text", "Math", "Images", "Colors", "Developer", "Clock", "Random", "Files"}));
    EXPECT_EQ(ToolCategories::fromRawValue("Developer"), ToolCategory::developer);
    // fromRawValue matches case by case and rejects empty text.
    for (const char* text : {"developer", "DEVELOPER", ""})
        EXPECT_FALSE(ToolCategories::fromRawValue(QString::fromUtf8(text)).has_value()) << text;
}
