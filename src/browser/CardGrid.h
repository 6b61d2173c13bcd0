#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class ToolCardView;

// Lays cards out in adaptive columns of 140 to 180 px, 16 px apart, centred between the side margins; a
// column is never narrower than the longest tool name needs, so no name is cut.
class CardGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int minColumn = 140;
    static constexpr int maxColumn = 180;
    // minColumn, or wider where the program font needs more room for a name, up to maxColumn.
    static int minimumColumn();
    static constexpr int spacing = 16;
    static constexpr int sideMargin = 20;
    static constexpr int bottomMargin = 20;

    explicit CardGrid(QWidget* parent = nullptr);

    // The cards in display order; the grid takes them as children.
    void setCards(const QList<ToolCardView*>& cards, bool animated = false);
    const QList<ToolCardView*>& cards() const { return m_cards; }

    struct Columns {
        int count;
        int width;
        int left;  // of the first column, within the content width
    };
    static Columns columnsFor(int contentWidth);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {minimumColumn() + 2 * sideMargin, 0}; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout(bool animated);
    QList<ToolCardView*> m_cards;
};
