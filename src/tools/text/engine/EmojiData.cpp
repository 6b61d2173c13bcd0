/*
 * Turns the emoji list's JSON into EmojiItem values, all or nothing, and gives the short pill
 * titles of groups.
 */
#include "tools/text/engine/EmojiData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace EmojiData {

std::optional<std::vector<EmojiItem>> decode(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // A parse error or a non-array top level gives nullopt; an empty array gives an empty vector.
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    const QJsonArray array = document.array();
    std::vector<EmojiItem> items;
    items.reserve(static_cast<std::size_t>(array.size()));
    for (const QJsonValue& element : array) {
        // A single non-object element rejects the whole document.
        if (!element.isObject())
            return std::nullopt;
        const QJsonObject object = element.toObject();
        const QJsonValue codes = object.value(u"codes");
        const QJsonValue character = object.value(u"char");
        const QJsonValue name = object.value(u"name");
        const QJsonValue group = object.value(u"group");
        const QJsonValue subgroup = object.value(u"subgroup");
        // A missing member is not a string, so it rejects the document in the same way.
        if (!codes.isString() || !character.isString() || !name.isString() || !group.isString()
            || !subgroup.isString())
            return std::nullopt;
        // Values go in member order: codes, character, name, group, subgroup.
        items.push_back({codes.toString(), character.toString(), name.toString(), group.toString(),
                         subgroup.toString()});
    }
    return items;
}

QString shortGroupName(const QString& group)
{
    // Exact, case-sensitive comparisons; any other spelling is returned unchanged.
    if (group == u"Smileys & Emotion")
        return QStringLiteral("Smileys");
    if (group == u"People & Body")
        return QStringLiteral("People");
    if (group == u"Animals & Nature")
        return QStringLiteral("Animals");
    if (group == u"Food & Drink")
        return QStringLiteral("Food");
    if (group == u"Travel & Places")
        return QStringLiteral("Travel");
    return group;
}

}  // namespace EmojiData
