/*
 * Lays out a TextBuffer block by block for drawing and scrolling. displayText swaps control
 * characters, stray surrogates and U+FE0F for drawable characters; build turns each line of a
 * block into a QTextLayout and reuses layouts for identical line text from a size-bounded cache.
 * block() keeps a short most-recently-used list of built blocks and records their exact heights;
 * other blocks get heights estimated from their line lengths. A prefix-sum array over these
 * heights answers heightBefore, totalHeight and blockAtHeight. textChanged only marks the height
 * table stale; sync realigns it with the buffer by block ids on next use, while font, width or
 * line-format changes drop everything.
 */
#include "toolkit/TextViewLayout.h"

#include "toolkit/EmojiText.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

constexpr char16_t variationSelector16 = 0xFE0F;
constexpr char16_t zeroWidthJoiner = 0x200D;

// True for C0 controls except tab, for DEL, for a surrogate without its partner, and for U+FE0F. A
// high surrogate as the last character, or one followed by a non-low surrogate, counts as stray.
bool needsSymbol(QStringView text, qsizetype i)
{
    const char16_t c = text[i].unicode();
    if (c < 0x20)
        return c != u'\t';
    if (c == 0x7F)
        return true;
    if (QChar::isHighSurrogate(c))
        return i + 1 >= text.size() || !text[i + 1].isLowSurrogate();
    if (QChar::isLowSurrogate(c))
        return i == 0 || !text[i - 1].isHighSurrogate();
    return c == variationSelector16;
}

}  // namespace

// The result always has the input's length, with one character for one, so offsets into the drawn
// text equal offsets into the buffer. A first scan returns the text unchanged when nothing needs
// replacing. For example, "a\tb" followed by U+0001 becomes "a\tb" followed by U+2401, and a lone
// surrogate becomes U+FFFD.
QString displayText(QStringView text)
{
    qsizetype first = 0;
    while (first < text.size() && !needsSymbol(text, first))
        ++first;
    if (first == text.size())
        return text.toString();
    QString shown = text.toString();
    for (qsizetype i = first; i < text.size(); ++i) {
        if (!needsSymbol(text, i))
            continue;
        const char16_t c = text[i].unicode();
        if (c == variationSelector16) {
            // The colour emoji font has no glyph of its own for U+FE0F, so the font system would take
            // it from another face and the emoji it follows, or the joined sequence it sits in (🏳️‍🌈),
            // would fall apart into pieces. A joiner, which the emoji font has and which draws nothing,
            // keeps them together in that font.
            shown[i] = QChar(zeroWidthJoiner);
            continue;
        }
        // U+2400 … U+241F and U+2421 are the symbols for the C0 controls and DEL.
        shown[i] = c < 0x20 ? QChar(0x2400 + c) : c == 0x7F ? QChar(0x2421) : QChar(QChar::ReplacementCharacter);
    }
    return shown;
}

int BlockLines::lineAt(qsizetype offset) const
{
    const auto it = std::upper_bound(lines.cbegin(), lines.cend(), offset,
                                     [](qsizetype value, const Line& line) { return value < line.start; });
    return std::max<int>(0, int(it - lines.cbegin()) - 1);
}

// Each entry in lineStartsIn is the offset just after a break. The line before it ends one
// character earlier, or two for CRLF. "ab\r\ncd" with starts [4] gives {0, 2, 2} and then the
// remainder {4, 2, 0}.
BlockLines TextViewLayout::linesOf(const TextBuffer& text, qsizetype block)
{
    BlockLines result;
    const QStringView piece = text.blockText(block);
    const QList<qint32>& starts = text.lineStartsIn(block);
    result.lines.reserve(starts.size() + 1);
    qsizetype start = 0;
    for (const qint32 next : starts) {
        // next >= 2 is checked before piece[next - 2] is read, so a break at offset 1 cannot read
        // before the block.
        const int breakLength = next >= 2 && piece[next - 1] == u'\n' && piece[next - 2] == u'\r' ? 2 : 1;
        result.lines.push_back({start, next - breakLength - start, breakLength});
        start = next;
    }
    // What follows the last break: the rest of a line that may go on in the next block, or the empty
    // last line of a text that ends with a break.
    if (start < piece.size() || block == text.blockCount() - 1)
        result.lines.push_back({start, piece.size() - start, 0});
    return result;
}

void TextViewLayout::setFont(const QFont& font)
{
    // An equal font is skipped only once the prefix table exists. Before that, the metrics are
    // measured even if the font is unchanged.
    if (font == m_font && m_prefix.size() > 0)
        return;
    m_font = font;
    const QFontMetricsF metrics(font);
    m_rowHeight = metrics.lineSpacing();
    m_charWidth = std::max<qreal>(1, metrics.averageCharWidth());
    forgetAll();
}

void TextViewLayout::setWidth(qreal width)
{
    // Width is kept at least 1, so estimate never divides by zero.
    width = std::max<qreal>(1, width);
    if (width == m_width)
        return;
    m_width = width;
    forgetAll();
}

void TextViewLayout::setLineFormats(LineFormats formats)
{
    m_lineFormats = std::move(formats);
    forgetAll();
}

// The prefix array keeps its storage, but m_prefixValid = 0 makes refreshPrefix recompute it from
// the first block.
void TextViewLayout::forgetAll()
{
    m_kept.clear();
    m_recentLines.clear();
    m_recentLength = 0;
    m_heights.clear();
    m_synced = false;
    m_prefixValid = 0;
}

void TextViewLayout::setComposition(const TextBuffer& text, qsizetype position, const QString& composing,
                                    const QList<QTextLayout::FormatRange>& formats)
{
    const quint64 before = m_composingBlock;
    m_composingBlock = 0;
    m_composingAt = -1;
    m_composing = composing;
    m_composingFormats = formats;
    // The composing position is stored as a block id plus an offset inside that block. For an
    // empty text it uses id -1, the same id build gives its one placeholder line.
    if (!composing.isEmpty() && !text.isEmpty()) {
        const qsizetype block = text.blockAt(position);
        m_composingBlock = text.blockId(block);
        m_composingAt = position - text.blockStart(block);
    } else if (!composing.isEmpty()) {
        m_composingBlock = quint64(-1);  // the empty text's one line
        m_composingAt = 0;
    }
    // The blocks that show or showed composing text are laid out afresh.
    m_kept.remove_if([&](const std::unique_ptr<BlockLayout>& kept) {
        return kept->id == before || kept->id == m_composingBlock;
    });
    if (!text.isEmpty()) {
        // Its height may change with the composing text: measure it again.
        sync(text);
        const qsizetype block = text.blockAt(position);
        // The height is reset to unknown, and the prefix is invalidated from this block onward.
        m_heights[block].known = Known::nothing;
        m_prefixValid = std::min(m_prefixValid, block);
    }
}

std::shared_ptr<QTextLayout> TextViewLayout::newLayout(const QString& shown) const
{
    auto layout = std::make_shared<QTextLayout>(shown, m_font);
    QTextOption option;
    // Words longer than the width still wrap, at any character.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    return layout;
}

// Stacks the rows top to bottom at the layout width, with leading included, and returns their
// total height. build calls it for the layout it leaves behind and does not use the return value.
qreal TextViewLayout::lineHeight(QTextLayout& layout) const
{
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
        row.setLeadingIncluded(true);
        row.setLineWidth(m_width);
        row.setPosition(QPointF(0, height));
        height += row.height();
    }
    layout.endLayout();
    return height;
}

std::unique_ptr<BlockLayout> TextViewLayout::build(const TextBuffer& text, qsizetype block)
{
    auto result = std::make_unique<BlockLayout>();
    BlockLines lines;
    QStringView piece;
    if (block >= 0) {
        result->id = text.blockId(block);
        lines = linesOf(text, block);
        piece = text.blockText(block);
    } else {
        result->id = quint64(-1);
        lines.lines.push_back({0, 0, 0});
    }
    // Enough recent lines to fill a few screens, and never more than a few blocks' worth of text.
    constexpr qsizetype recentLimit = 8 * TextBuffer::maxBlockLength;
    qreal top = 0;
    for (const BlockLines::Line& line : lines.lines) {
        auto laid = std::make_unique<LaidOutLine>();
        laid->start = line.start;
        laid->length = line.length;
        laid->breakLength = line.breakLength;
        laid->top = top;
        const QStringView original = piece.sliced(line.start, line.length);
        const QString shown = displayText(original);
        const bool wantsEmoji = asksForEmoji(original);
        // The composing text is shown in a line when its position is inside the line or at its
        // end, so typing at the end of a line appears on that line.
        if (result->id == m_composingBlock && m_composingAt >= line.start && m_composingAt <= line.start + line.length) {
            laid->composingAt = m_composingAt - line.start;
            laid->composingLength = m_composing.size();
            auto layout = newLayout(shown);
            layout->setPreeditArea(int(laid->composingAt), m_composing);
            QList<QTextLayout::FormatRange> formats;
            // Composing formats are relative to the preedit, so they are shifted by its position
            // in the line.
            for (QTextLayout::FormatRange range : m_composingFormats) {
                range.start += int(laid->composingAt);
                formats.append(range);
            }
            if (m_lineFormats) {
                for (QTextLayout::FormatRange range : m_lineFormats(original)) {
                    // Line formats are given in buffer offsets. toLayout moves them past the
                    // inserted preedit, and the length is recomputed from the two mapped ends.
                    const int end = laid->toLayout(range.start + range.length);
                    range.start = laid->toLayout(range.start);
                    range.length = end - range.start;
                    formats.append(range);
                }
            }
            if (wantsEmoji)
                formats += emojiPresentation(original, [&laid](qsizetype at) { return qsizetype(laid->toLayout(at)); });
            layout->setFormats(formats);
            lineHeight(*layout);
            laid->layout = std::move(layout);
        } else {
            // A line asking for emoji is kept under its own text: its drawn text alone does not tell
            // where the selectors were.
            const QString key = wantsEmoji ? original.toString() : shown;
            // Lines with the same key share one QTextLayout through shared_ptr. Layouts carrying a
            // preedit never enter this cache.
            if (const auto recent = m_recentLines.constFind(key); recent != m_recentLines.cend()) {
                laid->layout = *recent;
            } else {
                auto layout = newLayout(shown);
                QList<QTextLayout::FormatRange> formats;
                if (m_lineFormats)
                    formats = m_lineFormats(original);
                if (wantsEmoji)
                    formats += emojiPresentation(original);
                if (!formats.isEmpty())
                    layout->setFormats(formats);
                lineHeight(*layout);
                // The cache is emptied whole when the next key would push its total text length
                // past recentLimit; no single entry is evicted.
                if (m_recentLength + key.size() > recentLimit) {
                    m_recentLines.clear();
                    m_recentLength = 0;
                }
                m_recentLines.insert(key, layout);
                m_recentLength += key.size();
                laid->layout = std::move(layout);
            }
        }
        // A line's height runs to the bottom of its last row, and lines are stacked using the
        // running top inside the block.
        const QTextLine last = laid->layout->lineAt(laid->layout->lineCount() - 1);
        laid->height = last.y() + last.height();
        top += laid->height;
        result->lines.push_back(std::move(laid));
    }
    result->height = top;
    return result;
}

// Moves a found block to the front of the list. Otherwise it builds the block, puts it in front
// and drops the oldest beyond keptBlocks. The returned reference lasts only until a later call
// drops that block off the back.
const BlockLayout& TextViewLayout::block(const TextBuffer& text, qsizetype block)
{
    const quint64 id = block >= 0 ? text.blockId(block) : quint64(-1);
    for (auto it = m_kept.begin(); it != m_kept.end(); ++it) {
        if ((*it)->id == id) {
            m_kept.splice(m_kept.begin(), m_kept, it);
            return *m_kept.front();
        }
    }
    m_kept.push_front(build(text, block));
    if (m_kept.size() > keptBlocks)
        m_kept.pop_back();
    if (block >= 0) {
        sync(text);
        Height& height = m_heights[block];
        // The prefix is invalidated only when the exact height is new or differs from the one
        // recorded before.
        if (height.known != Known::exactly || height.value != m_kept.front()->height)
            m_prefixValid = std::min(m_prefixValid, block);
        height = {id, m_kept.front()->height, Known::exactly};
    }
    return *m_kept.front();
}

// Each line counts as ceil(length × charWidth ÷ width) rows, with at least 1. For example, 250
// characters at width 8 in a 600-wide view give ceil(3.33) = 4 rows. A block without an index is
// estimated as one long line.
qreal TextViewLayout::estimate(const TextBuffer& text, qsizetype block) const
{
    const auto rows = [this](qsizetype length) {
        return std::max<qreal>(1, std::ceil(qreal(length) * m_charWidth / m_width));
    };
    if (!text.isIndexed(block))
        return rows(text.blockLength(block)) * m_rowHeight;
    // Line lengths straight from the line starts (breaks counted in: an estimate needs no more).
    qreal total = 0;
    qsizetype start = 0;
    for (const qint32 next : text.lineStartsIn(block)) {
        total += rows(next - start);
        start = next;
    }
    // This uses the same trailing-line rule as linesOf, so the estimate and the built block count
    // the same lines.
    if (start < text.blockLength(block) || block == text.blockCount() - 1)
        total += rows(text.blockLength(block) - start);
    return total * m_rowHeight;
}

// Keeps the entries whose block ids match at the front and back, and replaces the middle with
// blank entries for the new ids. For example, old ids [a,b,c,d] against new ids [a,x,y,d] give
// front 1 and back 1; b and c are erased, and x and y are inserted. The prefix stays valid only up
// to the first changed block.
void TextViewLayout::sync(const TextBuffer& text)
{
    if (m_synced)
        return;
    const qsizetype count = text.blockCount();
    const qsizetype old = qsizetype(m_heights.size());
    qsizetype front = 0;
    while (front < count && front < old && m_heights[front].id == text.blockId(front))
        ++front;
    qsizetype back = 0;
    // Both bounds subtract front, so the matched back never overlaps the matched front when a
    // block was only inserted or removed.
    while (back < count - front && back < old - front && m_heights[old - 1 - back].id == text.blockId(count - 1 - back))
        ++back;
    m_heights.erase(m_heights.begin() + front, m_heights.begin() + (old - back));
    m_heights.insert(m_heights.begin() + front, count - front - back, Height{});
    for (qsizetype block = front; block < count - back; ++block)
        m_heights[block].id = text.blockId(block);
    m_prefixValid = std::min(m_prefixValid, front);
    m_synced = true;
}

qreal TextViewLayout::height(const TextBuffer& text, qsizetype block)
{
    sync(text);
    Height& height = m_heights[block];
    if (height.known != Known::nothing)
        return height.value;
    const qreal value = estimate(text, block);
    // Only indexed blocks keep their estimate. Unindexed ones are estimated again on each call, so
    // the estimate improves once the index exists.
    if (text.isIndexed(block))
        height = {height.id, value, Known::estimate};
    return value;
}

void TextViewLayout::refreshPrefix(const TextBuffer& text)
{
    sync(text);
    const qsizetype count = text.blockCount();
    m_prefix.resize(count + 1);
    m_prefix[0] = 0;
    // m_prefix[b] is the total height of the blocks before b, and only entries from the first
    // invalid block onward are recomputed.
    for (qsizetype block = std::min(m_prefixValid, count); block < count; ++block)
        m_prefix[block + 1] = m_prefix[block] + height(text, block);
    m_prefixValid = count;
}

qreal TextViewLayout::heightBefore(const TextBuffer& text, qsizetype block)
{
    refreshPrefix(text);
    // Passing blockCount gives the total height.
    return m_prefix[std::clamp<qsizetype>(block, 0, text.blockCount())];
}

qreal TextViewLayout::totalHeight(const TextBuffer& text)
{
    // An empty text has no blocks, so its height is that of the placeholder block -1.
    if (text.isEmpty())
        return this->block(text, -1).height;
    refreshPrefix(text);
    return m_prefix.back();
}

qsizetype TextViewLayout::blockAtHeight(const TextBuffer& text, qreal y, qreal* top)
{
    refreshPrefix(text);
    // The search stops before the last entry, so y at or past the total lands on the last block,
    // and a negative y is clamped to block 0. With prefix [0, 40, 100] and y = 50, it finds 100 at
    // index 2, giving block 1 with top 40.
    const auto it = std::upper_bound(m_prefix.cbegin(), m_prefix.cend() - 1, y);
    const qsizetype block = std::clamp<qsizetype>(it - m_prefix.cbegin() - 1, 0, std::max<qsizetype>(0, text.blockCount() - 1));
    if (top)
        *top = m_prefix[block];
    return block;
}

// Only marks the table stale; the realignment waits for the next sync.
void TextViewLayout::textChanged(const TextBuffer&) { m_synced = false; }

// The new table holds only block ids in default-constructed entries and a prefix of zeros, one
// entry longer than the block count.
std::shared_ptr<TextViewLayout::Tables> TextViewLayout::prepare(const TextBuffer& text)
{
    auto tables = std::make_shared<Tables>();
    const qsizetype count = text.blockCount();
    tables->heights.resize(std::size_t(count));
    for (qsizetype block = 0; block < count; ++block)
        tables->heights[std::size_t(block)].id = text.blockId(block);
    tables->prefix.assign(std::size_t(count) + 1, 0);
    return tables;
}

void TextViewLayout::adopt(const TextBuffer& text, Tables& tables)
{
    const qsizetype count = text.blockCount();
    // Tables for another text are ignored. Only the sizes and the first and last block ids are
    // compared.
    if (count == 0 || qsizetype(tables.heights.size()) != count || qsizetype(tables.prefix.size()) != count + 1
        || tables.heights.front().id != text.blockId(0) || tables.heights.back().id != text.blockId(count - 1))
        return;  // made for another text: the layout finds its own
    m_heights.swap(tables.heights);
    m_prefix.swap(tables.prefix);
    // The adopted prefix is marked invalid from block 0, so its zeros are recomputed from the
    // adopted heights before use.
    m_prefixValid = 0;
    m_synced = true;
}
