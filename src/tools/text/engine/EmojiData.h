#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// One entry of the emoji list. `codes` (the code points as the list writes them) is its identity.
struct EmojiItem {
    QString codes;
    QString character;  // the emoji itself, shown and copied
    QString name;
    QString group;
    QString subgroup;

    const QString& id() const { return codes; }
};

namespace EmojiData {

// The resource compiled into the program, generated from the Unicode emoji test data at build time.
inline constexpr char16_t resourcePath[] = u":/emoji.json";
// The reserved group value that lifts the group restriction of a search.
inline constexpr char16_t allGroups[] = u"All";
inline constexpr char16_t componentGroup[] = u"Component";

// A JSON array of objects, each with the string members "codes", "char", "name", "group" and
// "subgroup" (further members are ignored). All or nothing: one bad element rejects the document.
std::optional<std::vector<EmojiItem>> decode(const QByteArray& json);

// The pill title of a group: five long names are shortened, any other text stays as it is.
QString shortGroupName(const QString& group);

}  // namespace EmojiData
