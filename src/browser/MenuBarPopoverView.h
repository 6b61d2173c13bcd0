#pragma once

#include "catalog/Tool.h"

#include "toolkit/PlainButton.h"

#include <QScrollArea>

#include <QObject>
#include <QWidget>

#include <functional>

class AppState;
class SettingsStore;
class QVBoxLayout;

// What the tray popup and the hot keys ask of the program. It lives as long as the process, so the two
// hot-key notifications work whether or not the popup has ever been opened.
class PopoverActions : public QObject {
    Q_OBJECT
public:
    PopoverActions(AppState& appState, QObject* parent = nullptr);

    void openTool(const Tool& tool);
    void openFavorites();
    void openSettings();
    void quit();
    // The tool named in a tool-shortcut notification, or nothing.
    static std::optional<Tool> toolFromNotification(const QVariantMap& userInfo);

signals:
    void mainWindowRequested();
    void settingsRequested();
    void quitRequested();

private:
    AppState& m_appState;
};

// One row of the popup: a symbol, a title, optional trailing content; highlighted under the pointer.
class PopoverRow : public PlainButton {
    Q_OBJECT
public:
    struct Content {
        QString symbol{};
        int symbolSize = 12;
        int symbolColumn = 0;  // fixed width for the symbol, 0 = its own size
        QString title{};
        QFont::Weight titleWeight = QFont::Medium;
        QString shortcut{};
        QString trailingSymbol{};
        int trailingSize = 10;
        int trailingWeight = 0;
        bool trailingTertiary = false;
        int spacing = 8;
        int verticalPadding = 8;
    };
    PopoverRow(Content content, QWidget* parent = nullptr);
    void setShortcut(const QString& shortcut);
    const Content& content() const { return m_content; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Content m_content;
    bool m_hovering = false;
};

// A favourite in the popup: its symbol, name, shortcut text and a small star.
class FavoriteRow : public PopoverRow {
    Q_OBJECT
public:
    FavoriteRow(const Tool& tool, const std::optional<QString>& shortcut, std::function<void()> action,
                QWidget* parent = nullptr);
    const Tool& tool() const { return m_tool; }

private:
    Tool m_tool;
};

// The content of the tray popup: the favourites and Open App, Settings, Quit.
// The favourite rows' column, scrolling once the rows are taller than the room it is given.
class FavoritesScroll : public QScrollArea {
    Q_OBJECT
public:
    explicit FavoritesScroll(QWidget* parent = nullptr);
};

class MenuBarPopoverView : public QWidget {
    Q_OBJECT
public:
    static constexpr int fixedWidth = 240;

    MenuBarPopoverView(AppState& appState, SettingsStore& settings, PopoverActions& actions, QWidget* parent = nullptr);

    QList<FavoriteRow*> favoriteRows() const;
    bool showsNoFavorites() const;
    PopoverRow* openAppRow() const { return m_openApp; }
    PopoverRow* settingsRow() const { return m_settingsRow; }
    PopoverRow* quitRow() const { return m_quit; }
    // Keyboard users start on the first row when the popup opens.
    void focusFirstRow();
    // Keeps the whole view within `availableHeight` by letting the favourite rows scroll.
    void fitWithin(int availableHeight);
    QScrollArea* favoritesArea() const { return m_favoritesArea; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

signals:
    // A row was used or Escape pressed; the popup closes.
    void finished();

private:
    void rebuildFavorites();
    void refreshOpenAppShortcut();
    void fitFavorites();

    AppState& m_appState;
    SettingsStore& m_settings;
    PopoverActions& m_actions;
    FavoritesScroll* m_favoritesArea = nullptr;
    int m_availableHeight = 0;  // none given: as tall as the rows
    QVBoxLayout* m_favorites = nullptr;
    QWidget* m_noFavorites = nullptr;
    PopoverRow* m_openApp = nullptr;
    PopoverRow* m_settingsRow = nullptr;
    PopoverRow* m_quit = nullptr;
};
