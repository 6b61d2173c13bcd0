#pragma once

#include <QAccessibleWidget>

#include <unordered_map>

class MarkdownBlockList;

// What screen readers see of the Markdown preview: one node per shown block, in reading order —
// headings (their level in the description), paragraphs, list and task items (a task's checked state),
// code blocks, quotes, dividers, and tables whose cells are nodes of their own, row by row. The list
// paints its blocks itself, so these nodes stand in for the widgets it does not have.
class MarkdownBlockListAccessible : public QAccessibleWidget {
public:
    explicit MarkdownBlockListAccessible(MarkdownBlockList* list);
    ~MarkdownBlockListAccessible() override;

    // Makes Qt hand out this interface for every MarkdownBlockList; safe to call more than once.
    static void install();

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // Retires the block nodes handed out so far.
    void documentChanged();

    MarkdownBlockList* list() const;
    // A node for `block` (an index into the list's items), or for one of a table's cells (`cell` ≥ 0,
    // header cells first, then row by row).
    QAccessibleInterface* nodeFor(qsizetype block, qsizetype cell) const;

private:
    mutable std::unordered_map<qint64, QAccessible::Id> m_nodes;  // (block, cell) → registered node
    mutable quint64 m_generation = 0;                             // the document they were made for
};
