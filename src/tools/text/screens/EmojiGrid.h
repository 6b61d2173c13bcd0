#pragma once

#include "tools/text/engine/EmojiData.h"

#include <QAbstractListModel>
#include <QCache>
#include <QElapsedTimer>
#include <QListView>
#include <QPixmap>
#include <QRegion>
#include <QStyledItemDelegate>

#include <vector>

class QVariantAnimation;

// The font the emoji are drawn in: the colour emoji face at `pixelSize`.
QFont emojiFont(int pixelSize);

// The rows of the emoji grid: a header above each section, the emoji cells, and a closing spacer.
class EmojiGridModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum class Kind { header, cell, footer };
    struct Row {
        Kind kind = Kind::cell;
        const EmojiItem* item = nullptr;  // cells only
        QString title;                    // headers only
        bool countHeader = false;         // "<n> emoji" rather than a group name
    };
    static constexpr int kindRole = Qt::UserRole + 1;

    using QAbstractListModel::QAbstractListModel;

    void setRows(std::vector<Row> rows);
    const Row& row(int index) const { return m_rows[static_cast<std::size_t>(index)]; }
    const std::vector<int>& headerRows() const { return m_headerRows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<Row> m_rows;
    std::vector<int> m_headerRows;
};

// The scrolling grid: rows of cells under section headers that stay pinned to the top while their
// section scrolls. Only the rows in view are laid out in detail and painted, so thousands of cells
// cost nothing until they scroll in.
class EmojiGridView : public QListView {
    Q_OBJECT
public:
    static constexpr int cellWidth = 64;
    static constexpr int cellHeight = 60;
    static constexpr int maxColumnWidth = 80;
    static constexpr int spacing = 2;
    static constexpr int horizontalPadding = 16;
    static constexpr int topPadding = 12;
    static constexpr int bottomPadding = 20;
    static constexpr int sectionSpacing = 20;

    explicit EmojiGridView(QWidget* parent = nullptr);

    EmojiGridModel* gridModel() const { return m_model; }
    void setCopiedCharacter(const QString& character);
    const QString& copiedCharacter() const { return m_copied; }
    // How far the pointer's hover look has come in for `row`, 0 to 1.
    qreal hoverProgress(int row) const;

    // The width of one column slot (the cell's column and the space after it) and the header height.
    QSize slotSize() const;
    int headerBoxHeight() const;
    int rowWidth() const;
    int columnCount() const;

    QModelIndex indexAt(const QPoint& point) const override;

    // The picture of `character`, drawn now if this paint still has time for it; a null pixmap when
    // it has not, and the `cell` is drawn again a moment later.
    QPixmap emojiPictureWithinBudget(const QString& character, const QRect& cell) const;
    // Whether cells in view still wait to be drawn again with their picture.
    bool picturesPending() const { return !m_deferredCells.isEmpty() || m_deferredRepaintDue; }

signals:
    void emojiClicked(const QString& character);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void activate(const QModelIndex& index);
    void setHoverRow(int row);
    // The header pinned at the top of the view, and where its box is drawn; none while the section's
    // own header is still in view. `shift` moves the rows by that much first: where they stood before
    // a scroll.
    int pinnedHeaderRow(QRect* box, int shift = 0) const;
    // Where the rows' own coordinates start in the viewport.
    QPoint contentOrigin() const { return {-horizontalOffset(), -verticalOffset()}; }
    void repaintDeferredCells();

    EmojiGridModel* m_model = nullptr;
    QString m_copied;
    int m_hoverRow = -1;
    int m_leavingRow = -1;
    QVariantAnimation* m_hoverIn = nullptr;
    QVariantAnimation* m_hoverOut = nullptr;
    // Each colour emoji is a PNG the font library decodes on first drawing, about a millisecond and a
    // half apiece: a paint draws new ones for a few milliseconds only, so the screen shows at once and
    // the rest of the emoji follow in the next frames. The pictures are kept here rather than in Qt's
    // shared pixmap cache, whose limit a maximised grid on a dense screen outgrows: the pictures in
    // view would push one another out and be drawn again without end.
    void keepPicturesInView();
    QElapsedTimer m_paintClock;
    mutable QCache<QString, QPixmap> m_pictures;
    mutable qreal m_picturesRatio = 0;
    mutable qint64 m_drawingNs = 0;
    mutable int m_picturesDrawn = 0;
    // The cells a paint left without their picture, in the rows' own coordinates: the viewport may
    // scroll before they are drawn again, and they are drawn where they are by then.
    mutable QRegion m_deferredCells;
    bool m_deferredRepaintScheduled = false;
    // Asked for and not painted yet.
    bool m_deferredRepaintDue = false;
};

// Draws one grid row: an emoji cell (the emoji over its name, tinted while hovered or just copied),
// a section header, or the closing spacer.
class EmojiCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit EmojiCellDelegate(EmojiGridView* view);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paintHeaderBox(QPainter* painter, const QRect& box, const EmojiGridModel::Row& header) const;
    // A cell's name as drawn under its emoji: at most two lines, the second ending in "…" where the
    // name goes on.
    static QStringList shownNameLines(const QString& name);
    static QFont nameFont();

private:
    EmojiGridView* m_view;
};
