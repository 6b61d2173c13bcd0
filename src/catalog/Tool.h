#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

enum class ToolCategory { all, text, math, images, colors, developer, clock, random, files };

namespace ToolCategories {
const QList<ToolCategory>& allCases();
QString rawValue(ToolCategory category);
inline QString id(ToolCategory category) { return rawValue(category); }
// Exactly the nine raw texts, case-sensitive.
std::optional<ToolCategory> fromRawValue(const QString& text);
}  // namespace ToolCategories

// One tool of the catalog. Its id is fresh in every run; its name is what storage and messages use.
struct Tool {
    QUuid id;
    QString name;
    QString icon;
    ToolCategory category = ToolCategory::text;
    bool isFavorite = false;

    // The fixed, ordered catalog; the same values (and ids) for every reader of one run.
    static const QList<Tool>& allTools();
    // The first catalog tool with exactly this name.
    static std::optional<Tool> named(const QString& name);

    friend bool operator==(const Tool& a, const Tool& b) { return a.id == b.id; }
};

inline size_t qHash(const Tool& tool, size_t seed = 0) { return qHash(tool.id, seed); }

// The tool's one-sentence description; empty for a name the catalog does not know.
QString toolDescription(const Tool& tool);
