/*
 * Turns Markdown text into parsed blocks and paints them itself in a scroll area, without child
 * widgets. prepare parses once into items plus a plain reading of the whole document. setDocument
 * installs the items, bumps the generation that accessible nodes check, and records which blocks
 * are shown. resetLayout gives every block a cheap estimated height and derives tops from those
 * estimates; blocks that come into view are then laid out exactly by laidOut, and layOutVisible
 * folds their exact heights back into the tops before painting. Link hit-testing, painting and the
 * accessible rects all read these same tops, heights and cached layouts.
 */
#include "tools/data/screens/MarkdownBlockList.h"

#include "platform/Icons.h"
#include "tools/data/screens/MarkdownBlockAccessible.h"
#include "theme/ProgramStyle.h"
#include "theme/Style.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

using Kind = MarkdownBlock::Kind;

namespace {

constexpr int indentStep = 16;
constexpr int markerGap = 6;
constexpr int quoteTextInset = 13;  // the 3-point bar and 10 points of space
constexpr int codeInset = 10;
constexpr qreal minimumTextWidth = 20;

// Kinds whose text is parsed into inline runs; code blocks use their raw text, tables their cells,
// and rules and empty blocks have no text.
bool hasInlineText(Kind kind)
{
    switch (kind) {
    case Kind::h1:
    case Kind::h2:
    case Kind::h3:
    case Kind::paragraph:
    case Kind::bullet:
    case Kind::orderedItem:
    case Kind::taskListItem:
    case Kind::blockquote:
        return true;
    default:
        return false;
    }
}

// Space above a heading's text; both the estimate and the exact layout add it, so they agree on
// it.
qreal headingGap(Kind kind)
{
    switch (kind) {
    case Kind::h1:
        return 12;
    case Kind::h2:
        return 8;
    case Kind::h3:
        return 6;
    default:
        return 0;
    }
}

QFont textFont(Kind kind)
{
    switch (kind) {
    case Kind::h1:
        return Style::font(24, QFont::Bold);
    case Kind::h2:
        return Style::font(20, QFont::Bold);
    case Kind::h3:
        return Style::font(16, QFont::DemiBold);
    case Kind::blockquote: {
        QFont font = Style::font(13);
        font.setItalic(true);
        return font;
    }
    default:
        return Style::font(13);
    }
}

// Only bullets and ordered items have a text marker; task items draw an icon instead.
QString markerText(const MarkdownBlock& block)
{
    if (block.kind == Kind::bullet)
        return QStringLiteral("\u2022");
    if (block.kind == Kind::orderedItem)
        return Markdown::orderedMarker(block.number);
    return QString();
}

// The text as QTextLayout shows it: a line feed inside a code block is a forced line break there.
QString forLayout(QString text)
{
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

QList<QTextLayout::FormatRange> formatsOf(const Markdown::InlineText& inlineText, const QColor& linkColor)
{
    QList<QTextLayout::FormatRange> formats;
    // Inline code takes only the monospace font's families, so it keeps the block's size and
    // weight.
    const QStringList mono = Style::monospaceFont(12).families();
    for (const Markdown::InlineRun& run : inlineText.runs) {
        // Runs with no style and no link are left to the layout's base font.
        if (run.styles == 0 && run.link < 0)
            continue;
        QTextCharFormat format;
        if (run.styles & Markdown::strong)
            format.setFontWeight(QFont::Bold);
        if (run.styles & Markdown::emphasis)
            format.setFontItalic(true);
        if (run.styles & Markdown::strikethrough)
            format.setFontStrikeOut(true);
        if (run.styles & Markdown::code)
            format.setFontFamilies(mono);
        if (run.link >= 0) {
            format.setForeground(linkColor);
            format.setFontUnderline(true);
        }
        // Run offsets index the inline text; forLayout swaps characters one for one, so the
        // offsets still fit the laid-out string.
        formats.append({int(run.start), int(run.length), format});
    }
    return formats;
}

struct LaidText {
    std::unique_ptr<QTextLayout> layout;
    qreal height = 0;
};

LaidText layOutText(const QString& text, const QFont& font, const QList<QTextLayout::FormatRange>& formats,
                    qreal width, QTextOption::WrapMode wrap)
{
    LaidText laid;
    laid.layout = std::make_unique<QTextLayout>(forLayout(text), font);
    QTextOption option;
    option.setWrapMode(wrap);
    laid.layout->setTextOption(option);
    laid.layout->setFormats(formats);
    laid.layout->setCacheEnabled(true);
    laid.layout->beginLayout();
    qreal y = 0;
    // Every line gets the full width, at least 1, and sits directly below the previous one.
    for (QTextLine line = laid.layout->createLine(); line.isValid(); line = laid.layout->createLine()) {
        line.setLineWidth(std::max<qreal>(width, 1));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    laid.layout->endLayout();
    // Empty text still takes one line of the font, so an empty block keeps a visible height.
    laid.height = std::max(y, QFontMetricsF(font).height());
    return laid;
}

}  // namespace

// The exact layout of one block at one content width. It holds the text pieces with their offsets
// inside the block, the block's height, and for list items the marker box and first line height
// used to place the marker.
struct MarkdownBlockList::Laid {
    struct Piece {
        std::unique_ptr<QTextLayout> layout;
        QPointF at;
        const Markdown::InlineText* inlineText = nullptr;  // set where links can be clicked
        QColor color;
    };
    qreal width = -1;
    qreal height = 0;
    std::vector<Piece> pieces;
    qreal markerBox = 0;
    qreal firstLineHeight = 0;
    std::vector<qreal> rowHeights;  // tables: the header row first
};

MarkdownBlockList::Document MarkdownBlockList::prepare(QStringView markdown)
{
    Document document;
    std::vector<MarkdownBlock> blocks = Markdown::parseBlocks(markdown);
    document.items.reserve(blocks.size());
    QStringList reading;
    for (MarkdownBlock& block : blocks) {
        Item item;
        if (hasInlineText(block.kind))
            item.inlineText = Markdown::inlineText(block.text);
        item.block = std::move(block);
        // Each item's reading line is gathered as the item is made; empty blocks give no line.
        const QString read = readingOf(item);
        if (!read.isEmpty())
            reading.append(read);
        document.items.push_back(std::move(item));
    }
    // The joined reading becomes the list's accessible description in setDocument.
    document.reading = reading.join(QLatin1Char('\n'));
    return document;
}

QString MarkdownBlockList::readingOf(const Item& item)
{
    const MarkdownBlock& block = item.block;
    const QString& text = item.inlineText.text;
    switch (block.kind) {
    case Kind::h1:
        return QStringLiteral("Heading level 1: ") + text;
    case Kind::h2:
        return QStringLiteral("Heading level 2: ") + text;
    case Kind::h3:
        return QStringLiteral("Heading level 3: ") + text;
    case Kind::paragraph:
        return text;
    case Kind::bullet:
        return QStringLiteral("List item: ") + text;
    case Kind::orderedItem:
        return Markdown::orderedMarker(block.number) + QLatin1Char(' ') + text;
    case Kind::taskListItem:
        return (block.checked ? QStringLiteral("Task, checked: ") : QStringLiteral("Task, not checked: ")) + text;
    case Kind::codeBlock:
        return QStringLiteral("Code block: ") + block.text;
    case Kind::blockquote:
        return QStringLiteral("Quote: ") + text;
    case Kind::table: {
        QStringList lines{QStringLiteral("Table header: ") + block.headers.join(QStringLiteral(", "))};
        const qsizetype columns = block.headers.size();
        for (qsizetype r = 0; r < block.rows.size(); ++r) {
            // Each row is cut or padded to the header count, so headers A, B and a row holding
            // only 1 read "Row 1: 1, ".
            QStringList cells = block.rows[r].mid(0, columns);
            while (cells.size() < columns)
                cells.append(QString());
            lines.append(QStringLiteral("Row %1: ").arg(r + 1) + cells.join(QStringLiteral(", ")));
        }
        return lines.join(QLatin1Char('\n'));
    }
    case Kind::rule:
        return QStringLiteral("Divider");
    case Kind::empty:
        return QString();
    }
    return QString();
}

MarkdownBlockList::MarkdownBlockList(QWidget* parent)
    : QAbstractScrollArea(parent),
      m_openLink([](const QUrl& url) { QDesktopServices::openUrl(url); })
{
    // Before anything below can make a screen reader's interface for this widget and have it kept.
    MarkdownBlockListAccessible::install();
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar lies over the padding, so the page's background reaches the right edge.
    ProgramStyle::overlayVerticalScrollBar(this);
    verticalScrollBar()->setSingleStep(20);
    viewport()->setMouseTracking(true);
    setAccessibleName(QStringLiteral("Preview"));
    Style::watchPalette(this, [this] {
        resetLayout();  // link colours are baked into the laid-out text
        viewport()->update();
    });
}

MarkdownBlockList::~MarkdownBlockList() = default;

void MarkdownBlockList::setDocument(Document document)
{
    m_items = std::move(document.items);
    // Accessible nodes compare against this generation, so bumping it makes every node made for
    // the old items answer as invalid.
    ++m_generation;
    m_shown.clear();
    // Indices are pushed in ascending order, which the binary searches in the accessible interface
    // rely on.
    for (qsizetype i = 0; i < qsizetype(m_items.size()); ++i) {
        if (m_items[std::size_t(i)].block.kind != Kind::empty)
            m_shown.push_back(i);
    }
    setAccessibleDescription(document.reading);
    resetLayout();
    viewport()->update();
    // Screen readers are told about the reordering only when accessibility is active.
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&changed);
    }
}

// Reads whatever heights are current, estimated or exact, and lays nothing out; blockRect is the
// variant that makes them exact first.
QRectF MarkdownBlockList::blockArea(qsizetype index) const
{
    if (index < 0 || index >= qsizetype(m_items.size()))
        return {};
    return QRectF(padding, m_tops[std::size_t(index)], contentWidth(), m_heights[std::size_t(index)]);
}

qsizetype MarkdownBlockList::blockAt(qreal y) const
{
    // upper_bound finds the first block starting below y. The block before it contains y only if y
    // is above that block's bottom, so a point in the spacing between blocks gives -1.
    const auto next = std::upper_bound(m_tops.begin(), m_tops.end(), y);
    if (next == m_tops.begin())
        return -1;
    const qsizetype index = qsizetype(next - m_tops.begin()) - 1;
    return y < m_tops[std::size_t(index)] + m_heights[std::size_t(index)] ? index : -1;
}

qreal MarkdownBlockList::contentWidth() const
{
    // Never narrower than 40 points, twice the minimum text width.
    return std::max<qreal>(viewport()->width() - 2 * padding, 2 * minimumTextWidth);
}

qreal MarkdownBlockList::estimatedHeight(const Item& item, const TextMetrics& metrics) const
{
    const MarkdownBlock& block = item.block;
    switch (block.kind) {
    case Kind::rule:
        return 9;
    case Kind::empty:
        return 8;
    case Kind::table:
        // Tables guess 24 points per row plus the header: 2 body rows give 8 + 24 * 3 = 80.
        return 8 + 24.0 * qreal(block.rows.size() + 1);
    case Kind::codeBlock:
        // Code guesses 15 points per line: three lines, two line feeds, give 20 + 45 = 65.
        return 2 * codeInset + 15.0 * qreal(block.text.count(QLatin1Char('\n')) + 1);
    default: {
        const std::pair<qreal, qreal>& font = metrics[std::size_t(block.kind)];
        const qreal perLine = std::max<qreal>(1, std::floor(contentWidth() / font.second));
        // A 600 point width and a 7 point average character give 85 characters per line. 200
        // characters then take 3 lines, each one font height tall, plus the heading gap.
        const qreal lines = std::max<qreal>(1, std::ceil(qreal(item.inlineText.text.size()) / perLine));
        return headingGap(block.kind) + lines * font.first;
    }
    }
}

void MarkdownBlockList::resetLayout()
{
    const qsizetype n = qsizetype(m_items.size());
    // Every exact layout is dropped, since it may belong to old items, an old width or an old
    // palette.
    m_laid.clear();
    m_laid.resize(std::size_t(n));
    m_heights.resize(std::size_t(n));
    // The fonts are measured once per kind: measuring them per block would cost more than laying out
    // what is in view.
    TextMetrics metrics;
    for (std::size_t k = 0; k < metrics.size(); ++k) {
        const QFontMetricsF font(textFont(Kind(k)));
        metrics[k] = {font.height(), std::max<qreal>(1, font.averageCharWidth())};
    }
    for (qsizetype i = 0; i < n; ++i)
        m_heights[std::size_t(i)] = estimatedHeight(m_items[std::size_t(i)], metrics);
    m_tops.resize(std::size_t(n));
    recomputeTops(0);
    updateScrollRange();
}

void MarkdownBlockList::recomputeTops(qsizetype from)
{
    const qsizetype n = qsizetype(m_items.size());
    // When starting midway, the first top follows the previous block's bottom plus spacing, and
    // earlier tops stay as they are.
    qreal y = from == 0 ? padding : m_tops[std::size_t(from - 1)] + m_heights[std::size_t(from - 1)] + spacing;
    for (qsizetype i = from; i < n; ++i) {
        m_tops[std::size_t(i)] = y;
        y += m_heights[std::size_t(i)] + spacing;
    }
    // The total is the last block's bottom plus the bottom padding; with no items it is just the
    // padding above and below.
    m_totalHeight = n == 0 ? 2 * padding : y - spacing + padding;
}

void MarkdownBlockList::updateScrollRange()
{
    const int page = viewport()->height();
    verticalScrollBar()->setPageStep(page);
    // A total of 1234.5 and a 400 point viewport give a range of 0 to 835; content shorter than
    // the viewport gives 0 to 0.
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(m_totalHeight)) - page));
}

std::pair<qsizetype, qsizetype> MarkdownBlockList::visibleRange() const
{
    const qreal top = verticalScrollBar()->value();
    const qreal bottom = top + viewport()->height();
    // The block before the first one starting below the top is the block the top falls in, or
    // block 0 when the top is above every block.
    auto first = std::upper_bound(m_tops.begin(), m_tops.end(), top);
    qsizetype begin = std::max<qsizetype>(0, qsizetype(first - m_tops.begin()) - 1);
    qsizetype end = begin;
    const qsizetype n = qsizetype(m_items.size());
    // The range is half-open and takes every block whose top lies above the bottom edge, including
    // one only partly in view.
    while (end < n && m_tops[std::size_t(end)] < bottom)
        ++end;
    return {begin, end};
}

MarkdownBlockList::Laid& MarkdownBlockList::laidOut(qsizetype index)
{
    std::unique_ptr<Laid>& slot = m_laid[std::size_t(index)];
    const qreal width = contentWidth();
    // A cached layout is reused only at the same content width; at any other width the block is
    // laid out again.
    if (slot && slot->width == width)
        return *slot;
    slot = std::make_unique<Laid>();
    Laid& laid = *slot;
    laid.width = width;
    const Item& item = m_items[std::size_t(index)];
    const MarkdownBlock& block = item.block;
    const Palette& palette = Palette::of(this);

    auto addInline = [&](qreal x, qreal y, QColor color) {
        const QFont font = textFont(block.kind);
        // Text starting at x gets the rest of the width, never under 20 points.
        LaidText text = layOutText(item.inlineText.text, font, formatsOf(item.inlineText, palette.accent),
                                   std::max(width - x, minimumTextWidth), QTextOption::WrapAtWordBoundaryOrAnywhere);
        // A list marker is centred on the first line, not on the whole wrapped item.
        laid.firstLineHeight = text.layout->lineCount() > 0 ? text.layout->lineAt(0).height() : text.height;
        laid.pieces.push_back({std::move(text.layout), QPointF(x, y), &item.inlineText, color});
        return text.height;
    };

    switch (block.kind) {
    case Kind::h1:
    case Kind::h2:
    case Kind::h3:
    case Kind::paragraph:
        laid.height = headingGap(block.kind) + addInline(0, headingGap(block.kind), palette.label);
        break;
    case Kind::bullet:
    case Kind::orderedItem:
    case Kind::taskListItem: {
        // Nesting is clamped to 0 to 64 levels, so level 3 indents 48 points and deeper levels
        // stop at 1024.
        const qreal indent = qreal(std::max<std::int64_t>(0, std::min<std::int64_t>(block.indentLevel, 64))) * indentStep;
        if (block.kind == Kind::bullet)
            laid.markerBox = 12;
        else if (block.kind == Kind::taskListItem)
            laid.markerBox = 14;
        else
            laid.markerBox = std::max<qreal>(20, QFontMetricsF(Style::font(13)).horizontalAdvance(markerText(block)));
        const qreal textHeight = addInline(indent + laid.markerBox + markerGap, 0, palette.label);
        // A list item stays at least one body line tall, even with empty text.
        laid.height = std::max(textHeight, QFontMetricsF(Style::font(13)).height());
        break;
    }
    case Kind::blockquote:
        laid.height = addInline(quoteTextInset, 0, palette.secondary);
        break;
    case Kind::codeBlock: {
        // Code wraps anywhere, inside the 10 point inset on each side.
        LaidText code = layOutText(block.text, Style::monospaceFont(12), {}, std::max(width - 2 * codeInset, minimumTextWidth),
                                   QTextOption::WrapAnywhere);
        laid.height = code.height + 2 * codeInset;
        laid.pieces.push_back({std::move(code.layout), QPointF(codeInset, codeInset), nullptr, palette.label});
        break;
    }
    case Kind::table: {
        const qsizetype columns = std::max<qsizetype>(1, block.headers.size());
        // 600 points and 3 headers give 200 point cells; each cell's text starts 8 points in and
        // wraps at 184. value() cuts or pads rows to the header count.
        const qreal cellWidth = width / qreal(columns);
        qreal y = 4;
        auto addRow = [&](const QStringList& cells, bool header) {
            const QFont font = header ? Style::font(12, QFont::DemiBold) : Style::font(12);
            const qreal vertical = header ? 6 : 5;
            qreal rowHeight = 0;
            for (qsizetype c = 0; c < columns; ++c) {
                LaidText cell = layOutText(cells.value(c), font, {}, std::max(cellWidth - 16, minimumTextWidth / 2),
                                           QTextOption::WrapAtWordBoundaryOrAnywhere);
                rowHeight = std::max(rowHeight, cell.height);
                laid.pieces.push_back({std::move(cell.layout), QPointF(qreal(c) * cellWidth + 8, y + vertical), nullptr,
                                       palette.label});
            }
            // A row is as tall as its tallest cell plus padding above and below: 6 points for the
            // header, 5 for body rows.
            rowHeight += 2 * vertical;
            laid.rowHeights.push_back(rowHeight);
            y += rowHeight;
        };
        addRow(block.headers, true);
        for (const QStringList& row : block.rows)
            addRow(row, false);
        // The 4 points above the header and below the last row match the inset the painter takes
        // off the table's outline.
        laid.height = y + 4;
        break;
    }
    case Kind::rule:
        laid.height = 9;
        break;
    case Kind::empty:
        laid.height = 8;
        break;
    }
    return laid;
}

void MarkdownBlockList::layOutVisible()
{
    // Swapping estimates for exact heights moves every block after the first change and can bring
    // others into view, so the visible range is taken again. At most four passes run, and a pass
    // that changes no height ends the loop.
    for (int pass = 0; pass < 4; ++pass) {
        const auto [begin, end] = visibleRange();
        qsizetype firstChanged = -1;
        for (qsizetype i = begin; i < end; ++i) {
            const qreal height = laidOut(i).height;
            if (height != m_heights[std::size_t(i)]) {
                m_heights[std::size_t(i)] = height;
                if (firstChanged < 0)
                    firstChanged = i;
            }
        }
        if (firstChanged < 0)
            return;
        recomputeTops(firstChanged);
        updateScrollRange();
    }
}

QRectF MarkdownBlockList::blockRect(qsizetype index)
{
    if (index < 0 || index >= qsizetype(m_items.size()))
        return {};
    // Every block up to index is laid out, so the returned top is exact and not built on
    // estimates; the cost grows with the index.
    for (qsizetype i = 0; i <= index; ++i) {
        const qreal height = laidOut(i).height;
        if (height != m_heights[std::size_t(i)]) {
            m_heights[std::size_t(i)] = height;
            recomputeTops(i);
        }
    }
    updateScrollRange();
    return QRectF(padding, m_tops[std::size_t(index)], contentWidth(), m_heights[std::size_t(index)]);
}

qreal MarkdownBlockList::textLeft(qsizetype index)
{
    const QRectF rect = blockRect(index);
    const Laid& laid = laidOut(index);
    // The first piece's x is where the text starts: after the indent and marker for list items,
    // inside the inset for quotes and code.
    return laid.pieces.empty() ? rect.left() : rect.left() + laid.pieces.front().at.x();
}

void MarkdownBlockList::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new size changes the content width, so every estimate and layout is redone.
    resetLayout();
}

void MarkdownBlockList::scrollContentsBy(int, int)
{
    // No pixels are moved; painting subtracts the scroll value from each top.
    viewport()->update();
}

void MarkdownBlockList::paintEvent(QPaintEvent*)
{
    // Exact layout comes first, so the visible range and the tops used for painting already
    // reflect exact heights.
    layOutVisible();
    QPainter painter(viewport());
    const Palette& palette = Palette::of(this);
    painter.fillRect(viewport()->rect(), palette.control);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal scroll = verticalScrollBar()->value();
    const auto [begin, end] = visibleRange();
    for (qsizetype i = begin; i < end; ++i)
        paintBlock(painter, i, QPointF(padding, m_tops[std::size_t(i)] - scroll));
}

void MarkdownBlockList::paintBlock(QPainter& painter, qsizetype index, QPointF origin)
{
    const Palette& palette = Palette::of(this);
    Laid& laid = laidOut(index);
    const MarkdownBlock& block = m_items[std::size_t(index)].block;
    const QRectF rect(origin, QSizeF(laid.width, laid.height));

    switch (block.kind) {
    case Kind::codeBlock: {
        QPainterPath shape;
        shape.addRoundedRect(rect, 6, 6);
        painter.fillPath(shape, Palette::faded(palette.quaternary, 0.3));
        break;
    }
    case Kind::blockquote: {
        QPainterPath bar;
        bar.addRoundedRect(QRectF(rect.left(), rect.top(), 3, rect.height()), 1.5, 1.5);
        painter.fillPath(bar, Palette::faded(palette.accent, 0.7));
        break;
    }
    case Kind::rule:
        painter.fillRect(QRectF(rect.left(), rect.top() + 4, rect.width(), 1), palette.separator);
        // A rule has no text pieces, so painting ends after its line.
        return;
    case Kind::bullet:
    case Kind::orderedItem:
    case Kind::taskListItem: {
        // The indent is recovered from where the text piece was placed: the text's x minus the
        // marker box and gap.
        const qreal indent = laid.pieces.front().at.x() - laid.markerBox - markerGap;
        const QRectF box(rect.left() + indent, rect.top(), laid.markerBox, laid.firstLineHeight);
        if (block.kind == Kind::taskListItem) {
            const QString symbol = block.checked ? QStringLiteral("checkmark.square.fill") : QStringLiteral("square");
            const QColor tint = block.checked ? palette.accent : palette.secondary;
            const int size = 13;
            const QPixmap pixmap = Icons::pixmap(symbol, size, tint, Icons::Weight::regular, devicePixelRatioF());
            painter.drawPixmap(QPointF(box.center().x() - size / 2.0, box.center().y() - size / 2.0), pixmap);
        } else {
            painter.setFont(Style::font(13));
            painter.setPen(palette.label);
            painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, markerText(block));
        }
        break;
    }
    default:
        break;
    }

    // Drawn clipped to the rounded outline: the header shading, a line between columns in each row
    // and a line between rows. The outline itself is stroked after the clip is lifted.
    if (block.kind == Kind::table) {
        const qsizetype columns = std::max<qsizetype>(1, block.headers.size());
        const qreal cellWidth = rect.width() / qreal(columns);
        const QRectF table = rect.adjusted(0, 4, 0, -4);
        QPainterPath shape;
        shape.addRoundedRect(table, 6, 6);
        painter.save();
        painter.setClipPath(shape);
        painter.fillRect(QRectF(table.left(), table.top(), table.width(), laid.rowHeights.front()),
                         Palette::faded(palette.quaternary, 0.3));
        qreal y = table.top();
        for (std::size_t r = 0; r < laid.rowHeights.size(); ++r) {
            const qreal height = laid.rowHeights[r];
            for (qsizetype c = 1; c < columns; ++c)
                painter.fillRect(QRectF(table.left() + qreal(c) * cellWidth, y, 1, height), palette.separator);
            y += height;
            if (r + 1 < laid.rowHeights.size())
                painter.fillRect(QRectF(table.left(), y - 0.5, table.width(), 1), palette.separator);
        }
        painter.restore();
        painter.setPen(QPen(palette.separator, 0.5));
        painter.drawPath(shape);
    }

    // Text pieces go last, over any background, each in its own colour.
    for (const Laid::Piece& piece : laid.pieces) {
        painter.setPen(piece.color);
        piece.layout->draw(&painter, origin + piece.at);
    }
}

QString MarkdownBlockList::linkAt(QPoint viewportPoint)
{
    const QPointF content(viewportPoint.x(), viewportPoint.y() + verticalScrollBar()->value());
    // The block is chosen by its top alone. A point in the spacing below a block is tested against
    // that block's lines and matches none.
    auto next = std::upper_bound(m_tops.begin(), m_tops.end(), content.y());
    if (next == m_tops.begin())
        return QString();
    const qsizetype index = qsizetype(next - m_tops.begin()) - 1;
    Laid& laid = laidOut(index);
    const QPointF inBlock = content - QPointF(padding, m_tops[std::size_t(index)]);
    for (const Laid::Piece& piece : laid.pieces) {
        // Only pieces with inline runs can hold links, so code and table cells are skipped.
        if (!piece.inlineText)
            continue;
        const QPointF local = inBlock - piece.at;
        for (int l = 0; l < piece.layout->lineCount(); ++l) {
            const QTextLine line = piece.layout->lineAt(l);
            if (!line.naturalTextRect().contains(local))
                continue;
            // The character index under the point uses the same offsets as the runs, so the run
            // covering it gives the link.
            const int position = line.xToCursor(local.x(), QTextLine::CursorOnCharacter);
            for (const Markdown::InlineRun& run : piece.inlineText->runs) {
                if (run.link >= 0 && position >= run.start && position < run.start + run.length)
                    return piece.inlineText->links.value(run.link);
            }
            // Once the line under the point is found, no other line or piece is tried.
            return QString();
        }
    }
    return QString();
}

void MarkdownBlockList::mousePressEvent(QMouseEvent* event)
{
    // Any other button clears the pressed link, so the following release cannot open anything.
    m_pressedLink = event->button() == Qt::LeftButton ? linkAt(event->position().toPoint()) : QString();
}

void MarkdownBlockList::mouseReleaseEvent(QMouseEvent* event)
{
    const QString link = event->button() == Qt::LeftButton ? linkAt(event->position().toPoint()) : QString();
    // A link opens only when pressed and released on it, and only for the web and mail addresses.
    if (!link.isEmpty() && link == m_pressedLink && Markdown::isOpenableLink(link))
        m_openLink(QUrl(link));
    m_pressedLink.clear();
}

void MarkdownBlockList::mouseMoveEvent(QMouseEvent* event)
{
    const QString link = linkAt(event->position().toPoint());
    // The hand cursor shows only for links that a release would open.
    viewport()->setCursor(!link.isEmpty() && Markdown::isOpenableLink(link) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void MarkdownBlockList::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    // A font change drops every layout; the next paint lays the visible blocks out again.
    if (event->type() == QEvent::FontChange)
        resetLayout();
}
