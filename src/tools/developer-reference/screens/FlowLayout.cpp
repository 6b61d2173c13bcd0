/*
 * A wrapping layout keeping its items in add order. heightForWidth and setGeometry share one
 * arrange pass, which moves items only when placing. sizeHint gives the single-row size, and
 * minimumSize the widest and tallest item.
 */
#include "tools/developer-reference/screens/FlowLayout.h"

#include <QWidget>

#include <algorithm>

FlowLayout::FlowLayout(QWidget* parent, int spacing) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(spacing);
}

FlowLayout::~FlowLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { m_items.append(item); }

QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

int FlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize FlowLayout::sizeHint() const
{
    // Everything on one row, as an unbounded width would give.
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : m_items) {
        const QSize size = item->sizeHint();
        // Gaps go only between items: three 10-wide items with spacing 8 give 10 + 18 + 18 = 46.
        width += size.width() + (width > 0 ? spacing() : 0);
        height = std::max(height, size.height());
    }
    return {width, height};
}

QSize FlowLayout::minimumSize() const
{
    // Never narrower than its widest item, which would otherwise overhang.
    QSize size;
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->sizeHint());
    return size;
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool place) const
{
    int x = rect.x();
    int y = rect.y();
    int rowHeight = 0;
    const int gap = spacing();
    for (QLayoutItem* item : m_items) {
        const QSize size = item->sizeHint();
        // x already counts the gap after the previous item when it is held against the edge.
        if (x + size.width() > rect.x() + rect.width() && x > rect.x()) {
            x = rect.x();
            y += rowHeight + gap;
            rowHeight = 0;
        }
        if (place)
            item->setGeometry(QRect(QPoint(x, y), size));
        x += size.width() + gap;
        rowHeight = std::max(rowHeight, size.height());
    }
    // The height is measured from the rect's top, so where the rect starts does not change the
    // result.
    return y + rowHeight - rect.y();
}
