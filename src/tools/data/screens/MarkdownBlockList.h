#pragma once

#include "tools/data/engine/MarkdownBlocks.h"
#include "tools/data/engine/MarkdownInline.h"

#include <QAbstractScrollArea>
#include <QUrl>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QTextLayout;

// The Markdown preview: one self-painted, scrolling list of blocks. Only the blocks in view are laid
// out and painted; the others keep an estimated height until they scroll into view, so a document of
// megabytes scrolls as lightly as a short one.
class MarkdownBlockList : public QAbstractScrollArea {
    Q_OBJECT
public:
    // A block with its inline formatting worked out. Everything the list shows is made here, off the
    // UI thread for a large text.
    struct Item {
        MarkdownBlock block;
        Markdown::InlineText inlineText;  // the formatted text of headings, paragraphs, items and quotes
    };
    struct Document {
        std::vector<Item> items;
        QString reading;  // what a screen reader reads, block by block in order
    };
    static Document prepare(QStringView markdown);
    // One block as a screen reader reads it: "Heading level 1: Title", "Task, checked: buy milk", …
    static QString readingOf(const Item& item);

    explicit MarkdownBlockList(QWidget* parent = nullptr);
    ~MarkdownBlockList() override;

    void setDocument(Document document);
    const std::vector<Item>& items() const { return m_items; }

    // Which document is shown: counts up with every setDocument.
    quint64 documentGeneration() const { return m_generation; }
    // The blocks a reader meets, in order (indices into items(): every block but the empty lines).
    const std::vector<qsizetype>& shownBlocks() const { return m_shown; }
    // Where a block lies in the scrolled content as far as it is known now (laid out or estimated),
    // without laying anything out.
    QRectF blockArea(qsizetype index) const;
    // The block at content height `y`, or -1.
    qsizetype blockAt(qreal y) const;

    // Where a block lies in the scrolled content, once it has been laid out (content coordinates).
    QRectF blockRect(qsizetype index);
    // The left edge of a text block's text, in content coordinates.
    qreal textLeft(qsizetype index);
    // Where a clicked link goes; the desktop's handler unless a test hands in its own.
    void setLinkOpener(std::function<void(const QUrl&)> opener) { m_openLink = std::move(opener); }

    static constexpr int padding = 16;
    static constexpr int spacing = 4;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Laid;
    qreal contentWidth() const;
    // Line height and average character width of each block kind's font.
    using TextMetrics = std::array<std::pair<qreal, qreal>, std::size_t(MarkdownBlock::Kind::empty) + 1>;
    qreal estimatedHeight(const Item& item, const TextMetrics& metrics) const;
    Laid& laidOut(qsizetype index);
    // Lays out the blocks in view until their heights stop changing; true when a height changed.
    void layOutVisible();
    void recomputeTops(qsizetype from);
    void updateScrollRange();
    void resetLayout();
    std::pair<qsizetype, qsizetype> visibleRange() const;
    QString linkAt(QPoint viewportPoint);
    void paintBlock(QPainter& painter, qsizetype index, QPointF origin);

    std::vector<Item> m_items;
    std::vector<qsizetype> m_shown;
    quint64 m_generation = 0;
    std::vector<std::unique_ptr<Laid>> m_laid;
    std::vector<qreal> m_heights;
    std::vector<qreal> m_tops;  // content y of each block
    qreal m_totalHeight = 0;
    QString m_pressedLink;
    std::function<void(const QUrl&)> m_openLink;
};
