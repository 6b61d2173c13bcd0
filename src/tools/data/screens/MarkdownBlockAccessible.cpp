/*
 * Exposes a MarkdownBlockList to screen readers as a document whose children are nodes for its
 * shown blocks, with a table block's cells as children of that block's node. The factory set up by
 * install hands out a MarkdownBlockListAccessible for each MarkdownBlockList. That interface
 * creates BlockNode objects lazily through nodeFor, registers them with Qt and caches their ids
 * under a key packed from block and cell. Each node keeps the generation it was made for, and
 * nodeFor deletes the whole cache once the list reports a newer generation.
 */
#include "tools/data/screens/MarkdownBlockAccessible.h"

#include "tools/data/screens/MarkdownBlockList.h"

#include <QScrollBar>

using Kind = MarkdownBlock::Kind;

namespace {

// Qt consults this factory for objects it needs an interface for. Only a widget of class
// MarkdownBlockList gets one here; returning null leaves the object to other factories.
QAccessibleInterface* makeInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("MarkdownBlockList") && object && object->isWidgetType())
        return new MarkdownBlockListAccessible(static_cast<MarkdownBlockList*>(object));
    return nullptr;
}

// The block goes above bit 24 and cell + 1 in the low 24 bits, so a block's own node (cell -1) has
// low bits 0. Block 3 gives 3 << 24 and its first cell gives (3 << 24) | 1; indexOfChild relies on
// this split.
qint64 nodeKey(qsizetype block, qsizetype cell) { return (qint64(block) << 24) | qint64(cell + 1); }

// A table without headers still counts one column, so divisions by the column count never see
// zero.
qsizetype columnsOf(const MarkdownBlock& block) { return std::max<qsizetype>(1, block.headers.size()); }

qsizetype cellCount(const MarkdownBlock& block)
{
    // The header counts as one extra row: 3 headers and 2 body rows give 3 * 3 = 9 cells. Other
    // kinds have none.
    return block.kind == Kind::table ? columnsOf(block) * (block.rows.size() + 1) : 0;
}

// One block, or one cell of a table block. It holds the list and the document generation it was
// made for, so a node outliving its document answers as invalid instead of reading another block.
class BlockNode final : public QAccessibleInterface {
public:
    BlockNode(MarkdownBlockList* list, quint64 generation, qsizetype block, qsizetype cell)
        : m_list(list), m_generation(generation), m_block(block), m_cell(cell)
    {
    }

    bool isValid() const override
    {
        // The generation check means a node from an earlier document never indexes the list's new
        // items, even when the index would be in range.
        return m_list && m_list->documentGeneration() == m_generation && m_block < qsizetype(m_list->items().size());
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_list ? m_list->window()->windowHandle() : nullptr; }

    QAccessibleInterface* parent() const override
    {
        if (!isValid())
            return nullptr;
        // A cell's parent is its block node, fetched through nodeFor so the cached node is the one
        // returned.
        QAccessibleInterface* listNode = QAccessible::queryAccessibleInterface(m_list.data());
        if (m_cell < 0)
            return listNode;
        auto* owner = static_cast<MarkdownBlockListAccessible*>(listNode);
        return owner->nodeFor(m_block, -1);
    }
    int childCount() const override { return m_cell < 0 && isValid() ? int(cellCount(block())) : 0; }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        return owner()->nodeFor(m_block, index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int i = 0; i < childCount(); ++i) {
            if (this->child(i) == child)
                return i;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* cell = child(i);
            // Cell rects are the even shares worked out in rect(), so a hit lands on the cell a
            // reader highlights.
            if (cell->rect().contains(x, y))
                return cell;
        }
        return nullptr;
    }

    QAccessible::Role role() const override
    {
        if (!isValid())
            return QAccessible::NoRole;
        if (m_cell >= 0)
            return m_cell < columnsOf(block()) ? QAccessible::ColumnHeader : QAccessible::Cell;
        switch (block().kind) {
        case Kind::h1:
        case Kind::h2:
        case Kind::h3:
            return QAccessible::Heading;
        case Kind::bullet:
        case Kind::orderedItem:
        case Kind::taskListItem:
            return QAccessible::ListItem;
        case Kind::table:
            return QAccessible::Table;
        case Kind::rule:
            return QAccessible::Separator;
        default:
            return QAccessible::Paragraph;
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        // Only a task item's own node reports a check state, taken from the parsed block.
        if (m_cell < 0 && block().kind == Kind::taskListItem) {
            state.checkable = true;
            state.checked = block().checked;
        }
        // A node is offscreen when the list is hidden or its global rect misses the viewport's
        // global rect.
        const QRect shown = QRect(m_list->viewport()->mapToGlobal(QPoint(0, 0)), m_list->viewport()->size());
        state.offscreen = !m_list->isVisible() || !shown.intersects(rect());
        return state;
    }

    QString text(QAccessible::Text type) const override
    {
        if (!isValid())
            return QString();
        const MarkdownBlockList::Item& item = m_list->items()[std::size_t(m_block)];
        const MarkdownBlock& block = item.block;
        if (type == QAccessible::Name)
            return nameOf(item);
        if (type != QAccessible::Description)
            return QString();
        if (m_cell >= 0) {
            const qsizetype columns = columnsOf(block);
            // With 3 columns, cell 1 is row 0 and reads "Column 2 header", and cell 4 reads "Row
            // 1, column 2". Columns are numbered from 1 and the header is row 0, so body rows
            // start at 1.
            const qsizetype row = m_cell / columns;
            const qsizetype column = m_cell % columns + 1;
            return row == 0 ? QStringLiteral("Column %1 header").arg(column)
                            : QStringLiteral("Row %1, column %2").arg(row).arg(column);
        }
        switch (block.kind) {
        case Kind::h1:
            return QStringLiteral("Heading level 1");
        case Kind::h2:
            return QStringLiteral("Heading level 2");
        case Kind::h3:
            return QStringLiteral("Heading level 3");
        case Kind::bullet:
            return QStringLiteral("List item");
        case Kind::orderedItem:
            return QStringLiteral("List item ") + Markdown::orderedMarker(block.number);
        case Kind::taskListItem:
            return block.checked ? QStringLiteral("Task, checked") : QStringLiteral("Task, not checked");
        case Kind::codeBlock:
            return QStringLiteral("Code block");
        case Kind::blockquote:
            return QStringLiteral("Quote");
        case Kind::table:
            return QStringLiteral("Table, %1 columns, %2 rows").arg(columnsOf(block)).arg(block.rows.size() + 1);
        default:
            return QString();
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        QRectF area = m_list->blockArea(m_block);
        if (m_cell >= 0) {
            // The rows' laid-out heights are the list's own business; an even share is near enough
            // for a reader's highlight.
            const qsizetype columns = columnsOf(block());
            const qsizetype rows = block().rows.size() + 1;
            const qreal width = area.width() / qreal(columns);
            const qreal height = area.height() / qreal(rows);
            // A 300 by 90 area with 3 columns and 2 body rows gives 100 by 30 cells; cell 4 is
            // column 1, row 1, offset by (100, 30).
            area = QRectF(area.left() + qreal(m_cell % columns) * width, area.top() + qreal(m_cell / columns) * height,
                          width, height);
        }
        // blockArea is in content coordinates, so the origin is the viewport's global position
        // moved up by the scroll offset.
        const QPoint origin = m_list->viewport()->mapToGlobal(QPoint(0, -m_list->verticalScrollBar()->value()));
        return area.toAlignedRect().translated(origin);
    }

private:
    const MarkdownBlock& block() const { return m_list->items()[std::size_t(m_block)].block; }
    MarkdownBlockListAccessible* owner() const
    {
        return static_cast<MarkdownBlockListAccessible*>(QAccessible::queryAccessibleInterface(m_list.data()));
    }
    QString nameOf(const MarkdownBlockList::Item& item) const
    {
        const MarkdownBlock& block = item.block;
        if (m_cell >= 0) {
            const qsizetype columns = columnsOf(block);
            const qsizetype row = m_cell / columns;
            const qsizetype column = m_cell % columns;
            // value() yields an empty string for a column the row lacks, as happens when a row has
            // fewer cells than there are headers.
            return row == 0 ? block.headers.value(column) : block.rows[row - 1].value(column);
        }
        switch (block.kind) {
        case Kind::codeBlock:
            return block.text;
        case Kind::table:
            return QStringLiteral("Table");
        case Kind::rule:
            return QStringLiteral("Divider");
        default:
            return item.inlineText.text;
        }
    }

    QPointer<MarkdownBlockList> m_list;
    quint64 m_generation;
    qsizetype m_block;
    qsizetype m_cell;  // -1: the block itself
};

}  // namespace

MarkdownBlockListAccessible::MarkdownBlockListAccessible(MarkdownBlockList* list)
    : QAccessibleWidget(list, QAccessible::Document)
{
}

// Deleting the registered nodes here leaves no node in Qt's registry for a list interface that is
// gone.
MarkdownBlockListAccessible::~MarkdownBlockListAccessible() { documentChanged(); }

void MarkdownBlockListAccessible::install()
{
    // The function-local static runs the lambda once, so only the first call installs the factory.
    static const bool installed = [] {
        QAccessible::installFactory(makeInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

MarkdownBlockList* MarkdownBlockListAccessible::list() const { return static_cast<MarkdownBlockList*>(widget()); }

void MarkdownBlockListAccessible::documentChanged()
{
    // Each id was registered by nodeFor. Deleting it removes the node from Qt's registry and frees
    // it, and the emptied map then serves the next generation.
    for (const auto& [key, id] : m_nodes)
        QAccessible::deleteAccessibleInterface(id);
    m_nodes.clear();
}

QAccessibleInterface* MarkdownBlockListAccessible::nodeFor(qsizetype block, qsizetype cell) const
{
    // Nodes handed out for an earlier document are retired the first time the new one is asked for.
    if (m_generation != list()->documentGeneration()) {
        const_cast<MarkdownBlockListAccessible*>(this)->documentChanged();
        m_generation = list()->documentGeneration();
    }
    const qint64 key = nodeKey(block, cell);
    if (auto found = m_nodes.find(key); found != m_nodes.end())
        return QAccessible::accessibleInterface(found->second);
    // A new node is stamped with the current generation and registered. The registry holds it
    // until documentChanged deletes it by id.
    auto* node = new BlockNode(list(), list()->documentGeneration(), block, cell);
    m_nodes.emplace(key, QAccessible::registerAccessibleInterface(node));
    return node;
}

// Empty blocks are not shown and so are not children; child i is the i-th shown block.
int MarkdownBlockListAccessible::childCount() const { return int(list()->shownBlocks().size()); }

QAccessibleInterface* MarkdownBlockListAccessible::child(int index) const
{
    const std::vector<qsizetype>& shown = list()->shownBlocks();
    if (index < 0 || index >= int(shown.size()))
        return nullptr;
    return nodeFor(shown[std::size_t(index)], -1);
}

int MarkdownBlockListAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const std::vector<qsizetype>& shown = list()->shownBlocks();
    for (const auto& [key, id] : m_nodes) {
        // Only block nodes, whose low 24 bits are zero, are children of the list; the block index
        // comes from the high bits.
        if (QAccessible::accessibleInterface(id) != child || (key & 0xFFFFFF) != 0)
            continue;
        // setDocument fills shownBlocks in ascending order, so a binary search finds the block's
        // position among the children. A block that is no longer shown gives -1.
        const auto at = std::lower_bound(shown.begin(), shown.end(), qsizetype(key >> 24));
        return at != shown.end() && *at == qsizetype(key >> 24) ? int(at - shown.begin()) : -1;
    }
    return -1;
}

QAccessibleInterface* MarkdownBlockListAccessible::childAt(int x, int y) const
{
    // The global point is mapped into the viewport, then moved down by the scroll offset, matching
    // the content coordinates blockAt works in.
    const QPoint content = list()->viewport()->mapFromGlobal(QPoint(x, y)) +
                           QPoint(0, list()->verticalScrollBar()->value());
    const qsizetype block = list()->blockAt(content.y());
    if (block < 0)
        return nullptr;
    const std::vector<qsizetype>& shown = list()->shownBlocks();
    // A hit on an empty block, which has a place in the layout but is not a child, gives no node.
    if (!std::binary_search(shown.begin(), shown.end(), block))
        return nullptr;
    return nodeFor(block, -1);
}
