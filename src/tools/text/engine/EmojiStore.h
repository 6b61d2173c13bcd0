#pragma once

#include "tools/text/engine/EmojiData.h"

#include <QObject>
#include <QStringList>

#include <vector>

// The emoji list of the Emoji Search screen: read once from the program's resources, without the
// "Component" group, and searched by name. Each screen owns its own store; the compiled-in list is
// decoded once per process and shared by them.
class EmojiStore : public QObject {
    Q_OBJECT

public:
    explicit EmojiStore(QObject* parent = nullptr);
    // Reads the list from `path` instead of the compiled-in resource.
    explicit EmojiStore(QString path, QObject* parent = nullptr);

    const std::vector<EmojiItem>& items() const { return m_items; }
    // The groups of `items` in order of first appearance.
    const QStringList& groups() const { return m_groups; }
    bool isLoaded() const { return m_isLoaded; }
    bool loadError() const { return m_loadError; }

    // Reads the list unless it has been read; a failure only sets `loadError`, so a later call tries again.
    void load();
    // Positions in `items`, in list order, of the entries in `group` ("All" for every group) whose
    // name contains `query` ignoring letter case (accents count). The query is taken as typed.
    std::vector<int> search(const QString& query, const QString& group) const;

signals:
    void itemsChanged();
    void groupsChanged();
    void isLoadedChanged();
    void loadErrorChanged();

private:
    void setGroups(const QStringList& groups);
    void setIsLoaded(bool loaded);
    void setLoadError(bool failed);

    QString m_path;
    std::vector<EmojiItem> m_items;
    std::vector<QString> m_foldedNames;  // the names as the search compares them, made once per load
    QStringList m_groups;
    bool m_isLoaded = false;
    bool m_loadError = false;
};
