#pragma once

#include "catalog/Tool.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AppState;
class CardGrid;
class ToolCardView;
class QStackedLayout;

// The user's favourites as cards that open their tool, reorder by drag and drop, and leave the list from
// a context menu; an illustration when there are none.
class FavoritesPage : public QWidget {
    Q_OBJECT
public:
    FavoritesPage(AppState& appState, std::function<void(const Tool&)> openTool, QWidget* parent = nullptr);

    const std::optional<Tool>& draggingFavorite() const { return m_draggingFavorite; }
    void setDraggingFavorite(const std::optional<Tool>& tool);
    QList<ToolCardView*> cards() const;
    bool showsEmptyState() const;

    // What a drag of one favourite does when it reaches another favourite's card.
    void dropEntered(const Tool& target);
    void performDrop();

    // Whether the card accepts this drop, as what (a move for our own favourites, a copy otherwise).
    static Qt::DropAction dropActionFor(bool fromOurFavorite);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    QWidget* emptyState();
    void startDrag(ToolCardView* card);
    void showContextMenu(ToolCardView* card, const QPoint& globalPos);

    AppState& m_appState;
    std::function<void(const Tool&)> m_openTool;
    std::optional<Tool> m_draggingFavorite;
    CardGrid* m_grid = nullptr;
    QWidget* m_empty = nullptr;
    QStackedLayout* m_stack = nullptr;
    QHash<QString, QList<ToolCardView*>> m_cardsByName;
    QPointer<ToolCardView> m_pressedCard;
    QPoint m_pressPos;
};
