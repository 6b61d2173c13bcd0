/*
 * Keeps the user's ordered favourite tool names in step with the preferences, and carries
 * navigation requests as properties with change signals. On construction it takes the stored list
 * when that is an array of texts; otherwise it gathers the catalogue's default favourites and
 * writes them at once. Toggle, remove and move each save the whole list and then emit
 * favoriteNamesChanged, while setFavoriteNames only assigns and signals.
 */
#include "app/AppState.h"

#include "platform/UserDefaults.h"

#include <QJsonArray>
#include <QTimer>

#include <algorithm>

AppState::AppState(UserDefaults& defaults, QObject* parent) : QObject(parent), m_defaults(defaults)
{
    // A stored list wins even when it is empty, so a user who cleared every favourite does not get
    // the defaults back.
    if (auto stored = storedFavoriteNames(defaults)) {
        m_favoriteNames = *stored;
        return;
    }
    for (const Tool& tool : Tool::allTools())
        if (tool.isFavorite)
            m_favoriteNames.append(tool.name);
    saveFavorites();
}

std::optional<QStringList> AppState::storedFavoriteNames(const UserDefaults& defaults)
{
    const QJsonValue value = defaults.value(favoriteNamesKey);
    if (!value.isArray())
        return std::nullopt;
    QStringList names;
    for (const QJsonValue& element : value.toArray()) {
        // A single element that is not text rejects the whole list, and the constructor then falls
        // back to the defaults.
        if (!element.isString())
            return std::nullopt;
        names.append(element.toString());
    }
    return names;
}

void AppState::setPendingTool(const std::optional<Tool>& tool)
{
    if (m_pendingTool == tool)
        return;
    m_pendingTool = tool;
    emit pendingToolChanged();
}

void AppState::setPendingShowFavorites(bool value)
{
    if (m_pendingShowFavorites == value)
        return;
    m_pendingShowFavorites = value;
    emit pendingShowFavoritesChanged();
}

void AppState::setFavoriteNames(const QStringList& names)
{
    if (m_favoriteNames == names)
        return;
    m_favoriteNames = names;
    emit favoriteNamesChanged();
}

void AppState::setShowMaxFavoritesMessage(bool value)
{
    if (m_showMaxFavoritesMessage == value)
        return;
    m_showMaxFavoritesMessage = value;
    emit showMaxFavoritesMessageChanged();
}

// Names that Tool::named does not resolve stay in the stored list but give no entry here.
QList<Tool> AppState::favoriteTools() const
{
    QList<Tool> tools;
    for (const QString& name : m_favoriteNames)
        if (auto tool = Tool::named(name))
            tools.append(*tool);
    return tools;
}

void AppState::toggleFavorite(const Tool& tool)
{
    const qsizetype index = m_favoriteNames.indexOf(tool.name);
    if (index >= 0) {
        m_favoriteNames.removeAt(index);
    } else if (m_favoriteNames.size() >= maxFavorites) {
        setShowMaxFavoritesMessage(true);
        QTimer::singleShot(2000, this, [this] { setShowMaxFavoritesMessage(false); });
        return;
    } else {
        m_favoriteNames.append(tool.name);
    }
    saveFavorites();
    emit favoriteNamesChanged();
}

void AppState::removeFavorite(const Tool& tool)
{
    m_favoriteNames.removeAll(tool.name);
    saveFavorites();
    emit favoriteNamesChanged();
}

// Destination is an index into the list before removal, and the moved names go in front of the
// name that was there. Example: [A,B,C,D] with sources {0,1} and destination 3 gives rest [C,D]
// and insertAt 1, so the result is [C,A,B,D].
void AppState::moveFavorites(const QSet<int>& sourceOffsets, int destination)
{
    QList<int> sources(sourceOffsets.begin(), sourceOffsets.end());
    std::sort(sources.begin(), sources.end());
    QStringList moved;
    QStringList rest;
    int insertAt = 0;
    for (int i = 0; i < m_favoriteNames.size(); ++i) {
        if (i == destination)
            insertAt = int(rest.size());
        if (sources.contains(i))
            moved.append(m_favoriteNames.at(i));
        else
            rest.append(m_favoriteNames.at(i));
    }
    // A destination at or past the end appends the moved names.
    if (destination >= m_favoriteNames.size())
        insertAt = int(rest.size());
    for (int i = 0; i < moved.size(); ++i)
        rest.insert(insertAt + i, moved.at(i));
    m_favoriteNames = rest;
    saveFavorites();
    emit favoriteNamesChanged();
}

void AppState::saveFavorites()
{
    m_defaults.setValue(favoriteNamesKey, QJsonArray::fromStringList(m_favoriteNames));
}
