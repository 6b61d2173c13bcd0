/*
 * Shows the rows of a JSON comparison in a list that sizes, paints and edits each row itself.
 * DiffRowModel holds the rows together with an owner pointer that keeps alive what they refer to.
 * DiffRowDelegate places each row's parts with rowGeometry, both to size the row and to paint it.
 * It reads rows straight from that model, so it works only with DiffRowModel. DiffListView wires
 * the model and delegate together, forwards setRows to the model, and handles Ctrl+C and Return
 * itself.
 */
#include "tools/data/screens/JSONDiffListView.h"

#include "common/WorkPool.h"
#include "theme/ProgramStyle.h"
#include "platform/Pasteboard.h"
#include "theme/Style.h"
#include "toolkit/ElidedLabel.h"
#include "toolkit/TextView.h"
#include "toolkit/ToolServices.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextLayout>

using JSONDiff::DiffRow;

class DiffRowModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // The swap happens between the reset calls, so the view never reads rows that belong to a
    // different owner. The old rows and owner stay alive in locals until after endResetModel. A
    // set of 10,000 rows or fewer is destroyed here when the function returns; a larger one is
    // destroyed on a work pool thread.
    void setRows(std::shared_ptr<const void> owner, std::vector<DiffRow> rows)
    {
        beginResetModel();
        std::vector<DiffRow> previousRows = std::exchange(m_rows, std::move(rows));
        std::shared_ptr<const void> previousOwner = std::exchange(m_owner, std::move(owner));
        endResetModel();
        // Hundreds of thousands of rows, and the comparison they point into, are let go on a worker.
        if (previousRows.size() > 10'000)
            common::workPool().start(
                [rows = std::move(previousRows), owner = std::move(previousOwner)]() mutable {
                    // The rows are cleared before the owner is released, because they point into
                    // the entries the owner keeps alive.
                    rows.clear();
                    owner.reset();
                });
    }
    const std::vector<DiffRow>& rows() const { return m_rows; }

    // The list is flat: a valid parent has no children.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(m_rows.size()); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= int(m_rows.size()))
            return {};
        const DiffRow& row = m_rows[std::size_t(index.row())];
        // The display and edit roles both give the value text; the accessible role gives the
        // spoken description from JSONDiff::accessibleName.
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return row.text;
        case Qt::AccessibleTextRole:
            return JSONDiff::accessibleName(row);
        default:
            return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        const DiffRow& row = m_rows[std::size_t(index.row())];
        // ItemIsEditable is what lets the delegate's read-only field open. Header and hidden-count
        // rows never get it.
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Only rows with a value text open for selecting it.
        if (row.style == DiffRow::Style::added || row.style == DiffRow::Style::removed
            || row.style == DiffRow::Style::unchanged)
            flags |= Qt::ItemIsEditable;
        return flags;
    }

private:
    std::vector<DiffRow> m_rows;
    std::shared_ptr<const void> m_owner;
};

namespace {

// The indent per nesting level, so a row at depth 2 starts 32 points in. The other constants set
// the cap on wrapped value lines and the padding and gaps within a row.
constexpr int levelIndent = 16;
constexpr int maxValueLines = 3;
constexpr int horizontalInset = 8;
constexpr int verticalInset = 3;
constexpr int prefixWidth = 12;
constexpr int itemSpacing = 6;

// sizeHint, paint and the editor all take their fonts from here, so a row is measured with the
// same metrics it is painted with.
QFont rowFont(QFont::Weight weight) { return Style::monospaceFont(11, weight); }

// Where the parts of a value row go within the row's rectangle.
struct RowGeometry {
    QRect background;
    QRect prefix;
    QRect key;
    QRect colon;
    QRect value;
    int valueLines = 1;
    int charsPerLine = 1;
};

// Lays the parts out left to right: a fixed 12-wide prefix column, the key at its bold width, the
// colon, then the value filling the rest. For example, take a 400-wide rect at x 0, depth 1, a key
// 30 wide, a colon 7 wide and a character 7 wide. Then left = 16, the prefix starts at 24, the key
// at 42 and the colon at 78. The value starts at 91 and is max(56, 399 − 8 − 91 + 1) = 301 wide,
// which is 43 characters per line.
RowGeometry rowGeometry(const DiffRow& row, const QRect& rect)
{
    const QFontMetrics bold(rowFont(QFont::DemiBold));
    const QFontMetrics regular(rowFont(QFont::Normal));
    RowGeometry g;
    const int left = rect.left() + row.depth * levelIndent;
    // rect.right() is left + width − 1, hence the + 1 here and in the value width.
    g.background = QRect(left, rect.top(), std::max(0, rect.right() - left + 1), rect.height());
    int x = left + horizontalInset;
    const int top = rect.top() + verticalInset;
    const int line = regular.lineSpacing();
    g.prefix = QRect(x, top, prefixWidth, line);
    x += prefixWidth + itemSpacing;
    const int keyWidth = bold.horizontalAdvance(row.key);
    g.key = QRect(x, top, keyWidth, line);
    x += keyWidth + itemSpacing;
    const int colonWidth = regular.horizontalAdvance(QLatin1Char(':'));
    g.colon = QRect(x, top, colonWidth, line);
    x += colonWidth + itemSpacing;
    // Clamping the character width to at least 1 keeps the divisions below from dividing by zero.
    const int charWidth = std::max(1, regular.horizontalAdvance(QLatin1Char('0')));
    // A very long key still leaves the value a few characters.
    const int valueWidth = std::max(8 * charWidth, rect.right() - horizontalInset - x + 1);
    g.charsPerLine = std::max(1, valueWidth / charWidth);
    // Value texts are compact JSON on one line; wrapped at the column width they take at most three
    // lines. Counting characters rather than shaping text keeps the height of an unseen row cheap.
    const qsizetype length = row.text.size();
    // This is a ceiling division clamped to between 1 and 3 lines. A 100-character value at 43 per
    // line takes 3 lines, and an empty value still takes 1.
    g.valueLines = int(std::clamp<qsizetype>((length + g.charsPerLine - 1) / g.charsPerLine, 1, maxValueLines));
    g.value = QRect(x, top, valueWidth, g.valueLines * line);
    return g;
}

}  // namespace

namespace {

class DiffRowDelegate : public QStyledItemDelegate {
public:
    // The view is kept so sizeHint can read the viewport width.
    explicit DiffRowDelegate(QListView* view) : QStyledItemDelegate(view), m_view(view) {}

    // Only value rows depend on the width. For them, rowGeometry is called with a rect of height
    // 1, because only the value height it computes matters; the top and bottom insets are then
    // added to it.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const DiffRow& row = rowAt(index);
        Q_UNUSED(option);
        // Rows span the list; their height follows from the width their value text wraps in.
        const int width = std::max(120, m_view->viewport()->width() - 2 * m_view->spacing());
        switch (row.style) {
        case DiffRow::Style::groupHeader:
            return {width, QFontMetrics(rowFont(QFont::Normal)).lineSpacing() + 2};
        case DiffRow::Style::hiddenCount:
            return {width, QFontMetrics(Style::font(10)).lineSpacing() + 4};
        default: {
            const RowGeometry g = rowGeometry(row, QRect(0, 0, width, 1));
            return {width, g.value.height() + 2 * verticalInset};
        }
        }
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const DiffRow& row = rowAt(index);
        const Palette& palette = Palette::of(qobject_cast<const QWidget*>(option.widget));
        // save/restore keeps this item's pen, font and brush from leaking into the next item
        // painted.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRect rect = option.rect;
        const bool current = option.state & QStyle::State_HasFocus;
        switch (row.style) {
        case DiffRow::Style::groupHeader: {
            const QFont bold = rowFont(QFont::DemiBold);
            const QFont regular = rowFont(QFont::Normal);
            // A header is indented by its depth plus the width of two spaces in the 13-point font,
            // with a 4-point gap between the bold key and its text.
            int x = rect.left() + row.depth * levelIndent + QFontMetrics(Style::font(13)).horizontalAdvance(QStringLiteral("  "));
            painter->setPen(palette.secondary);
            painter->setFont(bold);
            const QRect keyRect(x, rect.top(), QFontMetrics(bold).horizontalAdvance(row.key), rect.height());
            painter->drawText(keyRect, Qt::AlignLeft | Qt::AlignVCenter, row.key);
            x = keyRect.right() + 1 + 4;
            painter->setFont(regular);
            painter->drawText(QRect(x, rect.top(), rect.right() - x, rect.height()), Qt::AlignLeft | Qt::AlignVCenter, row.text);
            break;
        }
        case DiffRow::Style::hiddenCount:
            painter->setPen(palette.tertiary);
            painter->setFont(Style::font(10));
            // Hidden-count rows ignore depth and start at the row's left edge.
            painter->drawText(rect.adjusted(0, 2, 0, -2), Qt::AlignLeft | Qt::AlignVCenter, row.text);
            break;
        default: {
            const RowGeometry g = rowGeometry(row, rect);
            // Unchanged rows, and any style other than added or removed, are drawn in the tertiary
            // colour with no background. Added and removed rows get their colour and a rounded
            // fill at 14% strength, starting at the depth indent.
            QColor fg = palette.tertiary;
            QColor bg;
            if (row.style == DiffRow::Style::added) {
                fg = palette.green;
                bg = Palette::faded(palette.green, 0.14);
            } else if (row.style == DiffRow::Style::removed) {
                fg = palette.red;
                bg = Palette::faded(palette.red, 0.14);
            }
            if (bg.isValid()) {
                QPainterPath path;
                path.addRoundedRect(QRectF(g.background), 4, 4);
                painter->fillPath(path, bg);
            }
            painter->setPen(fg);
            painter->setFont(rowFont(QFont::DemiBold));
            painter->drawText(g.prefix, Qt::AlignHCenter | Qt::AlignTop, row.prefix);
            painter->drawText(g.key, Qt::AlignLeft | Qt::AlignTop, row.key);
            painter->setFont(rowFont(QFont::Normal));
            painter->drawText(g.colon, Qt::AlignLeft | Qt::AlignTop, QStringLiteral(":"));
            paintValue(painter, row.text, g);
            break;
        }
        }
        // The focus outline starts where the row's content starts. The half-point inset puts the
        // 1-point pen on pixel centres.
        if (current) {
            QPen pen(palette.accent);
            pen.setWidthF(1.0);
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            const int left = row.style == DiffRow::Style::hiddenCount ? rect.left() : rect.left() + row.depth * levelIndent;
            painter->drawRoundedRect(QRectF(left, rect.top(), rect.right() - left, rect.height() - 1).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        }
        painter->restore();
    }

    // The field has no frame, a document margin of 0 and the row font, so its text lies where the
    // painted value was. The row's key becomes its accessible name.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const DiffRow& row = rowAt(index);
        // The value is selected and copied exactly as the document holds it.
        auto* field = new TextView(parent);
        field->setReadOnly(true);
        field->setFrameShape(QFrame::NoFrame);
        field->setFont(rowFont(QFont::Normal));
        field->setDocumentMargin(0);
        field->setAccessibleName(row.key);
        return field;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* field = static_cast<TextView*>(editor);
        field->setText(rowAt(index).text);
        // The whole value is selected at once, ready for copying.
        field->selectAll();
    }

    // Left empty, so closing the field never writes anything back into the rows.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const RowGeometry g = rowGeometry(rowAt(index), option.rect);
        // The field covers exactly the value rectangle, leaving the prefix, key and colon as
        // painted.
        editor->setGeometry(g.value);
    }

private:
    QListView* m_view;

    // The static_cast relies on the view's model being a DiffRowModel.
    static const DiffRow& rowAt(const QModelIndex& index)
    {
        const auto* model = static_cast<const DiffRowModel*>(index.model());
        return model->rows()[std::size_t(index.row())];
    }

    // Each line is drawn on a baseline, starting one ascent below the value's top. The lines come
    // from elidedLines for the value's width and at most g.valueLines lines.
    static void paintValue(QPainter* painter, const QString& text, const RowGeometry& g)
    {
        const QFontMetrics metrics(painter->font());
        int y = g.value.top() + metrics.ascent();
        for (const QString& line : elidedLines(text, painter->font(), g.value.width(), g.valueLines)) {
            painter->drawText(QPoint(g.value.left(), y), line);
            y += metrics.lineSpacing();
        }
    }
};

}  // namespace

// Row heights differ, so item sizes are not uniform and scrolling is per pixel. Batched layout
// lays out 2000 rows at a time instead of all at once. Adjust re-lays out rows on resize, so
// wrapped heights follow the new width. Return is handled in keyPressEvent rather than by an edit
// trigger.
DiffListView::DiffListView(QWidget* parent) : QListView(parent)
{
    m_model = new DiffRowModel(this);
    setModel(m_model);
    setItemDelegate(new DiffRowDelegate(this));
    setFrameShape(QFrame::NoFrame);
    setUniformItemSizes(false);
    setLayoutMode(QListView::Batched);
    setBatchSize(2000);
    setResizeMode(QListView::Adjust);
    setSpacing(1);  // 2 points between rows
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ProgramStyle::overlayVerticalScrollBar(this);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setViewportMargins(11, 11, 11, 11);
    setAccessibleName(QStringLiteral("Differences"));
    Style::watchPalette(this, [this] {
        QPalette p = palette();
        const Palette& tokens = Palette::of(this);
        // Only the base: the window colour is what tells which theme the list is drawn in.
        p.setColor(QPalette::Base, tokens.control);
        setPalette(p);
        viewport()->update();
    });
}

void DiffListView::setRows(std::shared_ptr<const void> owner, std::vector<DiffRow> rows)
{
    m_model->setRows(std::move(owner), std::move(rows));
}

const std::vector<DiffRow>& DiffListView::rows() const { return m_model->rows(); }

QString DiffListView::rowAccessibleName(int row) const
{
    return m_model->data(m_model->index(row), Qt::AccessibleTextRole).toString();
}

void DiffListView::keyPressEvent(QKeyEvent* event)
{
    // Copying needs a current row and no open field; while the field is open, the field itself
    // handles the copy. For a header or hidden-count row nothing is copied, but the event is still
    // accepted.
    if (event->matches(QKeySequence::Copy) && currentIndex().isValid() && state() != EditingState) {
        const DiffRow& row = rows()[std::size_t(currentIndex().row())];
        if (row.style != DiffRow::Style::hiddenCount && row.style != DiffRow::Style::groupHeader)
            ToolServices::of(this).clipboard().setString(row.text);
        event->accept();
        return;
    }
    // Return or Enter opens the field only on rows the model marks editable; any other key, and
    // Return elsewhere, goes to the default handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState
        && currentIndex().isValid() && (model()->flags(currentIndex()) & Qt::ItemIsEditable)) {
        edit(currentIndex());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}
