/*
 * Shows grouped metadata as a painted table. `setSections` flattens the sections into `Row`
 * values, a caption row for each section followed by its entries, and hands them to the inner
 * `Model` through a reset. It then sets row heights, caption spans and column widths. `Model`
 * answers the text and accessibility roles from the table's own `m_rows`, and `Delegate` paints
 * every cell by hand from the same rows and `m_copiedRow`. Copying goes through `copyRow`, from a
 * click in the copy column or a key press, and `CopyFeedback`'s `copiedChanged` later clears the
 * checkmark and repaints.
 */
#include "tools/images/screens/MetadataTable.h"

#include "platform/Icons.h"
#include "theme/Style.h"
#include "toolkit/CopyFeedback.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// These row heights are set in `setSections`, and their sum becomes `m_height`, which `sizeHint`
// reports. With both scroll bars off, that height is what lets every row show.
constexpr int entryHeight = 24;         // 4 above and below a 16-point line
constexpr int captionHeight = 20;       // 6 above the caption
constexpr int sectionGap = 12;          // below each section
// This is the floor for the key column in `layoutColumns`, and part of the width `sizeHint` asks
// for.
constexpr int minimumKeyWidth = 140;
constexpr int copyWidth = 24;           // a 16-point button and the 8 before it

QFont keyFont() { return Style::font(12, QFont::DemiBold); }
QFont valueFont() { return Style::font(12); }
QFont captionFont() { return Style::font(11, QFont::DemiBold); }

// A value on one line: its first line break ends what shows.
QString oneLine(const QString& text)
{
    // Both `\n` and `\r` end the shown text, so "a\r\nb" shows as "a" followed by the ellipsis
    // character. Text with no break comes back whole.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' || text[i] == u'\r')
            return text.left(i) + QChar(0x2026);
    }
    return text;
}

}  // namespace

// A read-only model over the table's `m_rows`. It keeps no rows of its own, so every change to the
// list must go through `reset` for views to stay in step.
class MetadataTable::Model final : public QAbstractTableModel {
public:
    explicit Model(MetadataTable* table) : QAbstractTableModel(table), m_table(table) {}

    // The model is a flat table: a valid parent, meaning a child level, has no rows and no
    // columns.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(m_table->m_rows.size()); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : MetadataTable::columnCount; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // There is no bounds check, so this relies on being asked only for indexes inside
        // `rowCount`.
        const Row& row = m_table->m_rows[size_t(index.row())];
        // A caption row answers only in its key cell, which the span set in `setSections`
        // stretches across all three columns. Its other cells and roles return an empty
        // `QVariant`.
        if (!row.caption.isEmpty()) {
            if (index.column() == keyColumn && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole))
                return row.caption;
            return {};
        }
        switch (index.column()) {
        case keyColumn:
            if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
                return row.entry.keyPath;
            break;
        case valueColumn:
            if (role == Qt::DisplayRole)
                return row.entry.value;
            // A screen reader hears the value cell as key path, colon, value. The tooltip carries
            // the full value, which painting may cut at a line break or elide.
            if (role == Qt::AccessibleTextRole)
                return row.entry.keyPath + QStringLiteral(": ") + row.entry.value;
            if (role == Qt::ToolTipRole)
                return row.entry.value;
            break;
        case copyColumn:
            if (role == Qt::AccessibleTextRole)
                return QStringLiteral("Copy ") + row.entry.keyPath;
            if (role == Qt::ToolTipRole)
                return QStringLiteral("Copy to clipboard");
            break;
        default: break;
        }
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // Captions are enabled but not selectable. Entries are selectable, though the view's
        // `NoSelection` mode keeps anything from being selected.
        if (!m_table->m_rows[size_t(index.row())].caption.isEmpty())
            return Qt::ItemIsEnabled;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

    // The rows are taken by value and moved into the table between the begin and end of the reset,
    // so attached views drop every old index.
    void reset(std::vector<Row> rows)
    {
        beginResetModel();
        m_table->m_rows = std::move(rows);
        endResetModel();
    }

private:
    MetadataTable* m_table;
};

// Paints each cell in place of the default item drawing, reading the rows, the focus state and the
// copied row straight from the table.
class MetadataTable::Delegate final : public QStyledItemDelegate {
public:
    explicit Delegate(MetadataTable* table) : QStyledItemDelegate(table), m_table(table) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const Palette& palette = Palette::of(m_table);
        const Row& row = m_table->m_rows[size_t(index.row())];
        painter->save();
        if (!row.caption.isEmpty()) {
            painter->setFont(captionFont());
            painter->setPen(palette.secondary);
            QRect text = option.rect;
            // The caption sits in a strip one font height tall at the foot of the row. Example: a
            // row from 100 to 131 (20 + 12 gap) with a 14-pixel font starts its text strip at 118,
            // leaving the gap empty above it.
            text.setTop(text.bottom() - QFontMetrics(captionFont()).height() + 1);
            painter->drawText(text, Qt::AlignLeft | Qt::AlignBottom, row.caption);
            painter->restore();
            return;
        }
        const QRect line = option.rect;
        // The keyboard's place: a quiet highlight on the row it is in.
        if (m_table->hasFocus() && m_table->currentIndex().row() == index.row())
            painter->fillRect(line, Palette::faded(palette.label, 0.06));
        switch (index.column()) {
        case keyColumn: {
            painter->setFont(keyFont());
            painter->setPen(palette.label);
            // The key is elided 8 pixels short of its column, so a long key keeps a gap before the
            // value column.
            const QString shown = QFontMetrics(keyFont()).elidedText(row.entry.keyPath, Qt::ElideRight, line.width() - 8);
            painter->drawText(line.adjusted(0, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, shown);
            break;
        }
        case valueColumn: {
            painter->setFont(valueFont());
            painter->setPen(palette.secondary);
            // The value is cut at its first line break before eliding, so a multi-line value shows
            // on one line ending in an ellipsis.
            const QString shown = QFontMetrics(valueFont()).elidedText(oneLine(row.entry.value), Qt::ElideRight, line.width());
            painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter, shown);
            break;
        }
        case copyColumn: {
            // The copied row shows a checkmark in the accent colour until the feedback ends and
            // `m_copiedRow` goes back to -1.
            const bool copied = m_table->m_copiedRow == index.row();
            const QColor color = copied ? palette.accent : palette.secondary;
            const QPixmap icon = Icons::pixmap(copied ? Icons::symbolName("checkmark") : Icons::symbolName("doc.on.doc"), 11,
                                               color, Icons::Weight::regular, m_table->devicePixelRatioF());
            // The icon sits in a 16-pixel box against the row's right edge, centred vertically,
            // and is drawn 2 pixels in from the box's corner.
            const QRect box(line.right() - 15, line.center().y() - 7, 16, 16);
            painter->drawPixmap(QPoint(box.x() + 2, box.y() + 2), icon);
            break;
        }
        default: break;
        }
        painter->restore();
    }

private:
    MetadataTable* m_table;
};

// Sets up a table that shows all rows at fixed heights and never scrolls or selects. The keyboard
// moves the current row and copies, and the mouse copies through the button column.
MetadataTable::MetadataTable(QWidget* parent) : QTableView(parent)
{
    m_model = new Model(this);
    setModel(m_model);
    setItemDelegate(new Delegate(this));
    m_feedback = new CopyFeedback(this);
    // The checkmark is cleared only when the feedback turns off. The repaint runs in both cases.
    connect(m_feedback, &CopyFeedback::copiedChanged, this, [this](bool copied) {
        if (!copied)
            m_copiedRow = -1;
        viewport()->update();
    });
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The header's own minimum would widen the narrow copy column past the table's edge.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    // `NoSelection` keeps the default highlight away. The focused row is shown instead by the
    // delegate's own tint.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    // With this off, Tab leaves the table instead of walking its cells, and the arrow keys move
    // between rows.
    setTabKeyNavigation(false);
    setMouseTracking(true);
    // The vertical policy is Fixed and `sizeHint`'s height is the sum of the row heights, so the
    // enclosing layout shows every row with the scroll bars off.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setStyleSheet(QStringLiteral("QTableView { background: transparent; border: none; }"));
    viewport()->setAutoFillBackground(false);
    setAccessibleName(QStringLiteral("Metadata"));
    // Only a click in the copy column copies; clicks on a key or a value do nothing.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == copyColumn)
            copyRow(index.row());
    });
}

// Rebuilds all rows, the widest key, the total height and the caption spans, then lays out the
// columns. A caption's text is its section name in capitals.
void MetadataTable::setSections(const std::vector<images::metadata::Section>& sections)
{
    std::vector<Row> rows;
    const QFontMetrics keys(keyFont());
    // A key is measured only when its length times the average character width beats the widest so
    // far. Example: with the widest at 150 and an average width of 7, a 20-character key (140) is
    // skipped and a 25-character key (175) is measured.
    m_widestKey = 0;
    for (const images::metadata::Section& section : sections) {
        // Every section gets a caption row, even one with no entries.
        rows.push_back({section.name.toUpper(), {}});
        for (const images::metadata::Entry& entry : section.entries) {
            rows.push_back({QString(), entry});
            // Measuring every key would cost as much as painting them all; the longest texts suffice.
            if (entry.keyPath.size() * keys.averageCharWidth() > m_widestKey)
                m_widestKey = std::max(m_widestKey, keys.horizontalAdvance(entry.keyPath));
        }
    }
    // The row number of the copied entry would point at a different entry in the new list, so it
    // is cleared before the reset.
    m_copiedRow = -1;
    // Spans belong to the view, not the model: a caption row of the previous list would otherwise
    // swallow the value and copy button of whatever entry now stands in its place.
    clearSpans();
    m_model->reset(std::move(rows));
    // Example: two sections of 3 and 2 entries give 20 + 3×24 + (20 + 12) + 2×24 = 172.
    m_height = 0;
    bool first = true;
    for (int row = 0; row < int(m_rows.size()); ++row) {
        const bool caption = !m_rows[size_t(row)].caption.isEmpty();
        // Only the very first row goes without the section gap; `first` turns false after that
        // row, whatever kind it is.
        const int height = caption ? captionHeight + (first ? 0 : sectionGap) : entryHeight;
        first = false;
        setRowHeight(row, height);
        if (caption)
            setSpan(row, 0, 1, columnCount);
        m_height += height;
    }
    // The column widths depend on the `m_widestKey` just computed. `updateGeometry` lets the
    // layout pick up the new height.
    layoutColumns();
    updateGeometry();
}

// Returns a pointer into `m_rows`, which is valid until the next `setSections`. A row out of range
// or a caption row gives null.
const images::metadata::Entry* MetadataTable::entryAt(int row) const
{
    if (row < 0 || row >= int(m_rows.size()) || !m_rows[size_t(row)].caption.isEmpty())
        return nullptr;
    return &m_rows[size_t(row)].entry;
}

bool MetadataTable::isCaption(int row) const
{
    return row >= 0 && row < int(m_rows.size()) && !m_rows[size_t(row)].caption.isEmpty();
}

// Nothing changes when the row has no entry or the copy fails. Otherwise the row shows its
// checkmark until `copiedChanged` turns false.
void MetadataTable::copyRow(int row)
{
    const images::metadata::Entry* entry = entryAt(row);
    if (!entry || !m_feedback->copyAndNotify(entry->value))
        return;
    m_copiedRow = row;
    viewport()->update();
}

// The width is a nominal 264 (140 + 24 + 100), and the height is the sum of the row heights.
// `minimumSizeHint` repeats this, so the table is never squeezed shorter.
QSize MetadataTable::sizeHint() const { return {minimumKeyWidth + copyWidth + 100, m_height}; }

void MetadataTable::keyPressEvent(QKeyEvent* event)
{
    // Space, Return, Enter or the platform's copy shortcut copy the current row. On a caption row
    // nothing is copied, but the key is still consumed.
    const bool copyKey = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                         event->matches(QKeySequence::Copy);
    if (copyKey && currentIndex().isValid()) {
        copyRow(currentIndex().row());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
    // Other keys may move the current row, and the delegate draws its tint from that row, so the
    // viewport is repainted.
    viewport()->update();
}

void MetadataTable::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    // Coming in with Tab lands on the first entry, not on a caption.
    if (!currentIndex().isValid() || isCaption(currentIndex().row())) {
        for (int row = 0; row < int(m_rows.size()); ++row) {
            if (!isCaption(row)) {
                setCurrentIndex(m_model->index(row, valueColumn));
                break;
            }
        }
    }
    // Repaints so the focus tint appears on the current row.
    viewport()->update();
}

void MetadataTable::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    layoutColumns();
}

// The key column is the widest key plus 8, at least 140 and at most 45% of the width, but never
// under 140. Example: width 600 and widest key 300 give clamp(308, 140, 270) = 270, a copy column
// of 24, and a value column of 600 − 270 − 24 = 306.
void MetadataTable::layoutColumns()
{
    const int width = viewport()->width();
    const int key = std::clamp(m_widestKey + 8, minimumKeyWidth, std::max(minimumKeyWidth, width * 45 / 100));
    setColumnWidth(keyColumn, key);
    setColumnWidth(copyColumn, copyWidth);
    setColumnWidth(valueColumn, std::max(0, width - key - copyWidth));
}
