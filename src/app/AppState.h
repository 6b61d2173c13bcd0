#pragma once

#include "catalog/Tool.h"

#include <QObject>
#include <QSet>
#include <QStringList>

#include <optional>

class UserDefaults;

// Navigation requests from the tray popup and the hot keys to the main window, and the user's
// ordered favourites, kept in the preferences under "favoriteNames".
class AppState : public QObject {
    Q_OBJECT
public:
    static constexpr int maxFavorites = 12;
    static inline const QString favoriteNamesKey = QStringLiteral("favoriteNames");

    explicit AppState(UserDefaults& defaults, QObject* parent = nullptr);

    const std::optional<Tool>& pendingTool() const { return m_pendingTool; }
    void setPendingTool(const std::optional<Tool>& tool);

    bool pendingShowFavorites() const { return m_pendingShowFavorites; }
    void setPendingShowFavorites(bool value);

    const QStringList& favoriteNames() const { return m_favoriteNames; }
    // Takes the list as it is and stores nothing (the first-run flow has stored it already).
    void setFavoriteNames(const QStringList& names);

    bool showMaxFavoritesMessage() const { return m_showMaxFavoritesMessage; }
    void setShowMaxFavoritesMessage(bool value);

    QList<Tool> favoriteTools() const;
    bool isFavorite(const Tool& tool) const { return m_favoriteNames.contains(tool.name); }
    void toggleFavorite(const Tool& tool);
    void removeFavorite(const Tool& tool);
    void moveFavorites(const QSet<int>& sourceOffsets, int destination);

    // The stored list when it is an array of texts.
    static std::optional<QStringList> storedFavoriteNames(const UserDefaults& defaults);

signals:
    void pendingToolChanged();
    void pendingShowFavoritesChanged();
    void favoriteNamesChanged();
    void showMaxFavoritesMessageChanged();

private:
    void saveFavorites();

    UserDefaults& m_defaults;
    std::optional<Tool> m_pendingTool;
    bool m_pendingShowFavorites = false;
    QStringList m_favoriteNames;
    bool m_showMaxFavoritesMessage = false;
};
