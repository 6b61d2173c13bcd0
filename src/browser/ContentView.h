#pragma once

#include "catalog/Tool.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

#include <optional>

class AppState;
class SettingsStore;
class CardGrid;
class CategoryPill;
class DragTip;
class FavoritesPage;
class MaxFavoritesBanner;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class SearchField;
class ToolCardView;
class QAbstractButton;
class QPainter;
class ScreenTransition;

// The tool browser shown in the main window once the first run is over: search, category pills, the
// favourites page or the filtered grid, and the open tool in place of all that.
class ContentView : public QWidget {
    Q_OBJECT
public:
    // Makes the screen of an opened tool; `onBack` closes it again.
    using ToolViewFactory = std::function<QWidget*(const Tool& tool, std::function<void()> onBack)>;

    ContentView(AppState& appState, SettingsStore& settings, ToolViewFactory makeToolView, QWidget* parent = nullptr);
    ~ContentView() override;

    // Tests switch the slides and fades off to see each state at once.
    static void setAnimationsEnabled(bool enabled);

    QString searchText() const;
    void setSearchText(const QString& text);
    ToolCategory selectedCategory() const { return m_selectedCategory; }
    bool showingFavorites() const { return m_showingFavorites; }
    void setShowingFavorites(bool showing);
    void selectCategory(ToolCategory category);
    const std::optional<Tool>& activeTool() const { return m_activeTool; }
    void setActiveTool(const std::optional<Tool>& tool);
    bool showFavoriteDragTip() const { return m_showFavoriteDragTip; }
    bool doNotShowDragTipAgain() const { return m_doNotShowDragTipAgain; }

    QList<Tool> filteredTools() const;
    // What the page shows now, for tests and the screen reader: the grid's visible cards in order.
    QList<ToolCardView*> visibleGridCards() const;
    bool showsNoToolsFound() const;
    FavoritesPage* favoritesPage() const { return m_favoritesPage; }
    QList<CategoryPill*> pills() const { return m_pills; }
    SearchField* searchField() const { return m_search; }
    QWidget* toolScreen() const { return m_toolScreen; }
    QWidget* homeView() const { return m_home; }
    DragTip* dragTip() const { return m_dragTip; }
    MaxFavoritesBanner* banner() const { return m_banner; }

    void openPendingTool();
    void showPendingFavorites();
    void updateDragTip();

signals:
    void settingsRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    ToolViewFactory m_makeToolView;
    QWidget* buildHome();
    void refreshPills();
    void refreshPage();
    void refreshGrid();
    void ensureGridPage();
    void setShowFavoriteDragTip(bool show, bool animated);
    void setDoNotShowDragTipAgain(bool value);
    void transition(QWidget* leaving, bool leavingToLeading, QWidget* entering, bool enteringFromLeading);
    void paintBackdrop(QPainter& painter, const QRect& area) const;
    void pictureHomeWhenSettled();
    void forgetHomePicture();
    ToolCardView* gridCard(const Tool& tool);

    AppState& m_appState;
    SettingsStore& m_settings;
    ToolCategory m_selectedCategory = ToolCategory::all;
    bool m_showingFavorites = true;
    std::optional<Tool> m_activeTool;
    bool m_showFavoriteDragTip = false;
    bool m_doNotShowDragTipAgain = false;
    bool m_lastFavoritesEmpty = false;

    QWidget* m_home = nullptr;
    QPointer<QWidget> m_toolScreen;
    QPointer<ScreenTransition> m_transition;
    // The browser as Back will show it, drawn while a tool is open; empty once anything it shows changes.
    QPixmap m_homePicture;
    quint64 m_homePictureGeneration = 0;
    SearchField* m_search = nullptr;
    QList<CategoryPill*> m_pills;
    DragTip* m_dragTip = nullptr;
    QStackedWidget* m_pages = nullptr;
    QScrollArea* m_favoritesScroll = nullptr;
    QScrollArea* m_gridScroll = nullptr;
    FavoritesPage* m_favoritesPage = nullptr;
    CardGrid* m_grid = nullptr;
    QWidget* m_noTools = nullptr;
    QHash<QString, ToolCardView*> m_gridCards;
    MaxFavoritesBanner* m_banner = nullptr;
};
