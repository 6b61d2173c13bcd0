/*
 * Loads the emoji list and answers name searches. readList opens the file, decodes it, drops the
 * "Component" group and folds each name, so item i and folded name i share an index. The
 * compiled-in path is read through a per-process cache. load then fills the store, derives the
 * groups in first-appearance order and sets its flags. search scans the items linearly against the
 * group and the folded query.
 */
#include "tools/text/engine/EmojiStore.h"

#include "common/Unicode.h"

#include <QFile>
#include <QSet>

#include <optional>

namespace {

// Letter case folded away and the text composed, so "CAT" finds "cat" and a decomposed "é" finds a
// composed one.
QString foldedForSearch(QStringView text) { return unicode::toNFC(unicode::caseFold(text)); }

}  // namespace

EmojiStore::EmojiStore(QObject* parent) : EmojiStore(QString::fromUtf16(EmojiData::resourcePath), parent) {}

EmojiStore::EmojiStore(QString path, QObject* parent) : QObject(parent), m_path(std::move(path)) {}

namespace {

struct ReadList {
    std::vector<EmojiItem> items;
    std::vector<QString> foldedNames;
};

std::optional<ReadList> readList(const QString& path)
{
    QFile file(path);
    // A failure to open or read gives nullopt, which load turns into loadError.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    std::optional<std::vector<EmojiItem>> decoded = EmojiData::decode(bytes);
    if (!decoded)
        return std::nullopt;

    ReadList list;
    list.items.reserve(decoded->size());
    for (EmojiItem& item : *decoded) {
        // Component entries are dropped before folding, so the two vectors stay the same length.
        if (item.group != QStringView(EmojiData::componentGroup))
            list.items.push_back(std::move(item));
    }
    list.foldedNames.reserve(list.items.size());
    for (const EmojiItem& item : list.items)
        list.foldedNames.push_back(foldedForSearch(item.name));
    return list;
}

// The compiled-in list never changes, so it is decoded once per process (one list, about half a
// megabyte) and every later store shares its strings.
const std::optional<ReadList>& compiledInList()
{
    // Only a successful read stays cached: while it is nullopt, every call reads again.
    static std::optional<ReadList> list;
    if (!list)
        list = readList(QString::fromUtf16(EmojiData::resourcePath));
    return list;
}

}  // namespace

void EmojiStore::load()
{
    if (m_isLoaded)
        return;
    std::optional<ReadList> read =
        m_path == QStringView(EmojiData::resourcePath) ? compiledInList() : readList(m_path);
    if (!read) {
        // m_isLoaded stays false, so a later load retries.
        setLoadError(true);
        return;
    }
    m_items = std::move(read->items);
    m_foldedNames = std::move(read->foldedNames);
    // itemsChanged is emitted before groups and isLoaded change.
    emit itemsChanged();

    QStringList groups;
    // The set removes duplicates while the list keeps the order of first appearance.
    QSet<QString> seen;
    for (const EmojiItem& item : m_items) {
        if (!seen.contains(item.group)) {
            seen.insert(item.group);
            groups.append(item.group);
        }
    }
    setGroups(groups);
    setIsLoaded(true);
}

std::vector<int> EmojiStore::search(const QString& query, const QString& group) const
{
    const bool anyGroup = group == QStringView(EmojiData::allGroups);
    // An empty query means no name filter.
    const QString foldedQuery = query.isEmpty() ? QString() : foldedForSearch(query);
    std::vector<int> found;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        // Group names must match exactly, unless the group is "All".
        if (!anyGroup && m_items[i].group != group)
            continue;
        // Substring test on the folded name, which shares index i with the item.
        if (!foldedQuery.isEmpty() && !m_foldedNames[i].contains(foldedQuery))
            continue;
        found.push_back(static_cast<int>(i));
    }
    return found;
}

void EmojiStore::setGroups(const QStringList& groups)
{
    // These setters emit only when the value actually changes.
    if (groups == m_groups)
        return;
    m_groups = groups;
    emit groupsChanged();
}

void EmojiStore::setIsLoaded(bool loaded)
{
    if (loaded == m_isLoaded)
        return;
    m_isLoaded = loaded;
    emit isLoadedChanged();
}

void EmojiStore::setLoadError(bool failed)
{
    if (failed == m_loadError)
        return;
    m_loadError = failed;
    emit loadErrorChanged();
}
