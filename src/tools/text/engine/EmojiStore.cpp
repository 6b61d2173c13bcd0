#include "tools/text/engine/EmojiStore.h"

#include "common/Unicode.h"

#include <QFile>
#include <QSet>

namespace {

// Letter case folded away and the text composed, so "CAT" finds "cat" and a decomposed "é" finds a
// composed one.
QString foldedForSearch(QStringView text) { return unicode::toNFC(unicode::caseFold(text)); }

}  // namespace

EmojiStore::EmojiStore(QObject* parent) : EmojiStore(QString::fromUtf16(EmojiData::resourcePath), parent) {}

EmojiStore::EmojiStore(QString path, QObject* parent) : QObject(parent), m_path(std::move(path)) {}

void EmojiStore::load()
{
    if (m_isLoaded)
        return;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        setLoadError(true);
        return;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setLoadError(true);
        return;
    }
    std::optional<std::vector<EmojiItem>> decoded = EmojiData::decode(bytes);
    if (!decoded) {
        setLoadError(true);
        return;
    }

    std::vector<EmojiItem> items;
    items.reserve(decoded->size());
    for (EmojiItem& item : *decoded) {
        if (item.group != QStringView(EmojiData::componentGroup))
            items.push_back(std::move(item));
    }
    m_items = std::move(items);
    m_foldedNames.clear();
    m_foldedNames.reserve(m_items.size());
    for (const EmojiItem& item : m_items)
        m_foldedNames.push_back(foldedForSearch(item.name));
    emit itemsChanged();

    QStringList groups;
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
    const QString foldedQuery = query.isEmpty() ? QString() : foldedForSearch(query);
    std::vector<int> found;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (!anyGroup && m_items[i].group != group)
            continue;
        if (!foldedQuery.isEmpty() && !m_foldedNames[i].contains(foldedQuery))
            continue;
        found.push_back(static_cast<int>(i));
    }
    return found;
}

void EmojiStore::setGroups(const QStringList& groups)
{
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
