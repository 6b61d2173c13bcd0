/*
 * Lays tool cards out in a centred grid of equal columns, reports its height for a given width so
 * a scrolling parent can size it, and gives screen readers the shown cards in grid order. setCards
 * reparents the listed cards to the grid, hides those dropped from the list and sets tab order.
 * relayout then places each card using the column count, width and left offset from columnsFor,
 * animating moves when asked. The accessibility factory reads the grid's cards() list and skips
 * hidden cards.
 */
#include "browser/CardGrid.h"

#include "theme/Style.h"
#include "browser/ToolCardView.h"

#include <QAccessible>
#include <algorithm>
#include <QAccessibleWidget>
#include <QPropertyAnimation>

namespace {

// A screen reader reads the grid's cards in the order they show, left to right and top to bottom.
// The order of the grid's children says nothing of that: cards are made as a category first needs
// them, filtered-out ones stay hidden, and a card under the pointer is raised above its neighbours.
class CardGridAccessible final : public QAccessibleWidget {
public:
    explicit CardGridAccessible(CardGrid* grid) : QAccessibleWidget(grid) {}

    // Only cards that are not hidden are counted and indexed, and the list is rebuilt on every
    // call.
    int childCount() const override { return int(shownCards().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<ToolCardView*> cards = shownCards();
        // An index out of range gives null.
        return index >= 0 && index < cards.size() ? QAccessible::queryAccessibleInterface(cards[index]) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || !child->object())
            return -1;
        const QList<ToolCardView*> cards = shownCards();
        for (int i = 0; i < cards.size(); ++i)
            if (cards[i] == child->object())
                return i;
        return -1;
    }

private:
    QList<ToolCardView*> shownCards() const
    {
        QList<ToolCardView*> cards;
        // Uses the grid's own card order, which relayout also follows when placing cards row by
        // row.
        for (ToolCardView* card : static_cast<CardGrid*>(widget())->cards())
            if (card && !card->isHidden())
                cards.append(card);
        return cards;
    }
};

// Answers only for CardGrid widgets. Returning null lets Qt try other factories and its defaults.
QAccessibleInterface* makeGridInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("CardGrid") && object && object->isWidgetType())
        return new CardGridAccessible(static_cast<CardGrid*>(object));
    return nullptr;
}

}  // namespace

CardGrid::CardGrid(QWidget* parent) : QWidget(parent)
{
    // The static initializer runs once, so only the first grid installs the factory.
    static const bool accessible = [] {
        QAccessible::installFactory(makeGridInterface);
        return true;
    }();
    Q_UNUSED(accessible);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int CardGrid::minimumColumn()
{
    // Computed once on first use and clamped to the range minColumn to maxColumn.
    static const int column = std::clamp(ToolCardView::widthForEveryName(), int(minColumn), int(maxColumn));
    return column;
}

CardGrid::Columns CardGrid::columnsFor(int contentWidth)
{
    // For example, with content width 1000, minimum column 200 and spacing 20: count is 1020 / 220
    // = 4, width is (1000 - 60) / 4 = 235 unless maxColumn is smaller, and left is 0. Any width
    // gets at least one column.
    const int count = qMax(1, (contentWidth + spacing) / (minimumColumn() + spacing));
    const int width = std::min((contentWidth - spacing * (count - 1)) / count, int(maxColumn));
    // Centred: what capped columns leave, and the pixels whole-pixel columns leave, go to both sides alike.
    const int left = (contentWidth - (count * width + spacing * (count - 1))) / 2;
    // The clamps keep the column width positive and the offset non-negative on a very narrow grid.
    return {count, qMax(width, 1), qMax(left, 0)};
}

int CardGrid::heightForWidth(int width) const
{
    if (m_cards.isEmpty())
        return 0;
    const Columns columns = columnsFor(width - 2 * sideMargin);
    // Rows round up, so 7 cards in 3 columns take 3 rows. An empty grid returned 0 above.
    const int rows = (int(m_cards.size()) + columns.count - 1) / columns.count;
    return rows * ToolCardView::cardHeight() + (rows - 1) * spacing + bottomMargin + ToolCardView::margin;
}

QSize CardGrid::sizeHint() const
{
    // Asks for room for four minimum-width columns.
    const int width = 4 * (minimumColumn() + spacing) + 2 * sideMargin;
    return {width, heightForWidth(width)};
}

void CardGrid::setCards(const QList<ToolCardView*>& cards, bool animated)
{
    // Dropped cards are hidden, not deleted, and they keep this grid as their parent.
    for (ToolCardView* card : std::as_const(m_cards))
        if (!cards.contains(card))
            card->hide();
    m_cards = cards;
    for (ToolCardView* card : cards) {
        if (card->parentWidget() != this)
            card->setParent(this);
    }
    // Keyboard order follows the visual order.
    for (int i = 1; i < cards.size(); ++i)
        QWidget::setTabOrder(cards[i - 1]->infoButton(), cards[i]);
    // The height for a given width depends on the card count, so the layout is told to ask again.
    updateGeometry();
    // Layout runs before show. New cards are not visible yet, so they go straight into place, and
    // only cards already on screen animate.
    relayout(animated);
    for (ToolCardView* card : cards)
        card->show();
}

void CardGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // On resize, cards jump to their new places without animation.
    relayout(false);
}

void CardGrid::relayout(bool animated)
{
    const Columns columns = columnsFor(width() - 2 * sideMargin);
    const int height = ToolCardView::cardHeight();
    const int m = ToolCardView::margin;
    for (int i = 0; i < m_cards.size(); ++i) {
        ToolCardView* card = m_cards[i];
        const int column = i % columns.count;
        const int row = i / columns.count;
        // Each frame is m wider than the column on each side and 2m taller than cardHeight. The x
        // position shifts left by m so the column area stays aligned.
        const QRect target(sideMargin + columns.left + column * (columns.width + spacing) - m,
                           row * (height + spacing), columns.width + 2 * m, height + 2 * m);
        card->resize(target.size());
        if (animated && card->isVisible() && card->pos() != target.topLeft()) {
            // The animation is parented to the card and deletes itself when it stops.
            auto* move = new QPropertyAnimation(card, "pos", card);
            move->setDuration(Style::springDurationMs);
            move->setEasingCurve(Style::snappySpring());
            move->setEndValue(target.topLeft());
            move->start(QAbstractAnimation::DeleteWhenStopped);
        } else {
            card->move(target.topLeft());
        }
    }
}
