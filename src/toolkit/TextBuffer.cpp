/*
 * Stores text as a list of blocks, each a slice of a shared QString, with m_starts holding each
 * block's position and m_size the total length. Text enters through cut, which picks break points
 * with cutPoint. Edits swap blocks in through replaceBlocks, and mendJoin then merges neighbours
 * that are short or that split a pair. Line starts are found per block under std::call_once,
 * either at once for short texts or later through lineStartsIn and indexSome, and lineStart and
 * lineEnd walk them across blocks.
 */
#include "toolkit/TextBuffer.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

// Ids are shared by every buffer and start at 1, so no two blocks get the same id; relaxed order
// suffices because only uniqueness matters.
std::atomic<quint64> nextBlockId{1};

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// A cut between these two would split one line break or one character in two.
bool belongTogether(char16_t before, char16_t after)
{
    return (before == u'\r' && after == u'\n') || (isHighSurrogate(before) && isLowSurrogate(after));
}

}  // namespace

TextBuffer::TextBuffer(const QString& text)
{
    if (text.isEmpty())
        return;
    // A long text is only cut into blocks here; its lines are found a block at a time later.
    m_blocks = cut(text, 0, text.size(), text.size() <= maxBlockLength);
    // m_starts is a running total: blocks of 1024 and 1000 units start at 0 and 1024, for a size
    // of 2024.
    m_starts.reserve(m_blocks.size());
    for (const Block& block : std::as_const(m_blocks)) {
        m_starts.append(m_size);
        m_size += block.length;
    }
}

QList<TextBuffer::Block> TextBuffer::cut(const QString& source, qsizetype offset, qsizetype length, bool indexNow)
{
    const QStringView text = QStringView(source).sliced(offset, length);
    std::vector<qsizetype> ends;
    // Cuts are taken while more than 2048 units remain, so a 3000-unit text gets one cut near 1024
    // and a second block of about 1976 units; an empty text gets no blocks.
    for (qsizetype from = 0; length - from > maxBlockLength;)
        ends.push_back(from = cutPoint(text, from));
    if (length > 0)
        ends.push_back(length);
    // One allocation holds the line starts of all the new blocks.
    const std::shared_ptr<LineStarts[]> table(new LineStarts[ends.size()]);
    QList<Block> blocks;
    blocks.reserve(qsizetype(ends.size()));
    qsizetype from = 0;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        Block block;
        block.source = source;
        block.offset = offset + from;
        block.length = ends[i] - from;
        block.id = nextBlockId.fetch_add(1, std::memory_order_relaxed);
        // Each block aliases one element of the shared array, which lives until the last block
        // from this cut is gone.
        block.lines = std::shared_ptr<LineStarts>(table, &table[i]);
        if (indexNow)
            index(block);
        blocks.append(std::move(block));
        from = ends[i];
    }
    return blocks;
}

qsizetype TextBuffer::cutPoint(QStringView text, qsizetype from)
{
    // Every block boundary inside a line starts a new row on screen, so a block ends at a line break
    // where there is one near its target length, else after a space, else between two characters.
    const qsizetype nominal = from + targetBlockLength;
    // cut only calls this with more than 2048 units left after `from`, so every index read here,
    // from nominal - 64 to nominal + 63, lies inside the text.
    constexpr qsizetype window = 64;
    qsizetype space = -1;
    for (qsizetype i = nominal; i > nominal - window; --i) {
        const char16_t c = text[i - 1].unicode();
        if (isBreakCharacter(c)) {
            // A CR before an LF is skipped to keep the pair whole; an LF inside the window was
            // already taken one step earlier.
            if (c != u'\r' || text[i] != u'\n')
                return i;
            continue;
        }
        // The rightmost space or tab is kept, unless a combining mark follows it, which would be
        // cut off from its base.
        if (space < 0 && (c == u' ' || c == u'\t') && !text[i].isMark())
            space = i;
    }
    if (space > 0)
        return space;
    // Between two characters of the Latin ranges below the combining marks (CSV, JSON, Base64) a cut
    // never splits a character; anything else asks the grapheme rules.
    const char16_t before = text[nominal - 1].unicode();
    const char16_t after = text[nominal].unicode();
    // Units below U+0300 are neither surrogates nor combining marks; CR LF can still reach this
    // point when the window skipped it.
    if (before < 0x300 && after < 0x300 && !(before == u'\r' && after == u'\n'))
        return nominal;
    constexpr qsizetype reach = 64;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text.constData() + nominal - reach, 2 * reach);
    graphemes.setPosition(reach);
    if (graphemes.isAtBoundary())
        return nominal;
    const qsizetype previous = graphemes.toPreviousBoundary();
    // A previous boundary at 0 is only the edge of the window, not a real break, so a longer
    // grapheme falls through to the step below.
    if (previous > 0)
        return nominal - reach + previous;
    qsizetype i = nominal;
    while (belongTogether(text[i - 1].unicode(), text[i].unicode()))
        --i;
    return i;
}

const QList<qint32>& TextBuffer::index(const Block& block)
{
    LineStarts& lines = *block.lines;
    // call_once lets copies of the block on several threads ask for it together while the scan
    // runs only once.
    std::call_once(lines.once, [&] {
        const char16_t* text = reinterpret_cast<const char16_t*>(block.source.constData()) + block.offset;
        const qsizetype length = block.length;
        for (qsizetype i = 0; i < length; ++i) {
            const char16_t c = text[i];
            // Anything above CR except U+2028 and U+2029 is skipped; clearing the low bit maps
            // both of those to 0x2028, so 0x61 is skipped and 0x2029 is kept.
            if (c > u'\r' && (c & 0xFFFE) != 0x2028)
                continue;
            if (c == u'\n' || c == 0x2028 || c == 0x2029)
                lines.starts.append(qint32(i + 1));
            else if (c == u'\r' && (i + 1 == length || text[i + 1] != u'\n'))
                lines.starts.append(qint32(i + 1));
        }
        lines.done.store(true, std::memory_order_release);
    });
    return lines.starts;
}

QStringView TextBuffer::blockText(qsizetype block) const
{
    const Block& b = m_blocks.at(block);
    return QStringView(b.source).sliced(b.offset, b.length);
}

const QList<qint32>& TextBuffer::lineStartsIn(qsizetype block) const { return index(m_blocks.at(block)); }

bool TextBuffer::indexSome(qsizetype budget) const
{
    // Indexed blocks are passed over free even when the budget is spent, while an unindexed block
    // is done whole and costs its length. A budget of 3000 over 1024-unit blocks therefore indexes
    // three of them (3000, 1976, 952, then -72).
    while (m_unindexedFrom < m_blocks.size() && (budget > 0 || isIndexed(m_unindexedFrom))) {
        if (!isIndexed(m_unindexedFrom)) {
            index(m_blocks.at(m_unindexedFrom));
            budget -= m_blocks.at(m_unindexedFrom).length;
        }
        ++m_unindexedFrom;
    }
    return m_unindexedFrom >= m_blocks.size();
}

qsizetype TextBuffer::blockAt(qsizetype position) const
{
    if (m_blocks.isEmpty())
        return -1;
    // The block before the first start greater than the position holds it: with starts 0, 1024 and
    // 2048, position 1024 gives block 1, and positions past the end clamp to the last block.
    const auto it = std::upper_bound(m_starts.cbegin(), m_starts.cend(), position);
    return std::clamp<qsizetype>(it - m_starts.cbegin() - 1, 0, m_blocks.size() - 1);
}

QChar TextBuffer::at(qsizetype position) const
{
    if (position < 0 || position >= m_size)
        return {};
    const qsizetype block = blockAt(position);
    return blockText(block)[position - m_starts[block]];
}

QString TextBuffer::toString() const
{
    if (m_blocks.isEmpty())
        return {};
    // A text that has not been edited since it was set is still the string it was set from.
    const Block& first = m_blocks.constFirst();
    // When every block points at the first one's data at an offset equal to its own position, and
    // that string is exactly the text's length, the source is returned without a copy.
    if (first.offset == 0 && first.source.size() == m_size) {
        bool whole = true;
        for (qsizetype i = 1; i < m_blocks.size() && whole; ++i)
            whole = m_blocks.at(i).source.constData() == first.source.constData() && m_blocks.at(i).offset == m_starts[i];
        if (whole)
            return first.source;
    }
    QString text;
    text.reserve(m_size);
    for (qsizetype i = 0; i < m_blocks.size(); ++i)
        text.append(blockText(i));
    return text;
}

QString TextBuffer::mid(qsizetype from, qsizetype length) const
{
    from = std::clamp<qsizetype>(from, 0, m_size);
    length = std::clamp<qsizetype>(length, 0, m_size - from);
    if (from == 0 && length == m_size)
        return toString();
    QString text;
    if (length == 0)
        return text;
    text.reserve(length);
    // From 1000 with length 100 over 1024-unit blocks, 24 units come from block 0 and 76 from
    // block 1.
    for (qsizetype block = blockAt(from); length > 0; ++block) {
        const qsizetype offset = from - m_starts[block];
        const qsizetype take = std::min(length, m_blocks.at(block).length - offset);
        text.append(blockText(block).sliced(offset, take));
        from += take;
        length -= take;
    }
    return text;
}

TextBuffer TextBuffer::slice(qsizetype from, qsizetype to) const
{
    from = std::clamp<qsizetype>(from, 0, m_size);
    to = std::clamp<qsizetype>(to, from, m_size);
    if (from == 0 && to == m_size)
        return *this;  // the whole text: shared, not copied block by block
    TextBuffer part;
    if (from == to)
        return part;
    for (qsizetype block = blockAt(from); block < m_blocks.size() && m_starts[block] < to; ++block) {
        const qsizetype start = std::max(from, m_starts[block]);
        const qsizetype end = std::min(to, m_starts[block] + m_blocks.at(block).length);
        Block piece = m_blocks.at(block);
        // A block that is wholly covered keeps its id and its shared line starts. A trimmed one
        // gets a new id and an empty index, since its old offsets no longer fit.
        if (end - start != piece.length) {
            piece.offset += start - m_starts[block];
            piece.length = end - start;
            piece.id = nextBlockId.fetch_add(1, std::memory_order_relaxed);
            piece.lines = std::make_shared<LineStarts>();
        }
        part.m_starts.append(part.m_size);
        part.m_size += piece.length;
        part.m_blocks.append(std::move(piece));
    }
    return part;
}

bool TextBuffer::operator==(const QString& text) const
{
    if (text.size() != m_size)
        return false;
    for (qsizetype i = 0; i < m_blocks.size(); ++i) {
        if (blockText(i) != QStringView(text).sliced(m_starts[i], m_blocks.at(i).length))
            return false;
    }
    return true;
}

void TextBuffer::replace(qsizetype from, qsizetype length, const QString& text)
{
    replace(from, length, TextBuffer(text));
}

void TextBuffer::replace(qsizetype from, qsizetype length, const TextBuffer& text)
{
    from = std::clamp<qsizetype>(from, 0, m_size);
    length = std::clamp<qsizetype>(length, 0, m_size - from);
    if (length == 0 && text.isEmpty())
        return;
    // A small text is merged into the touched blocks; a larger one keeps its own blocks and their
    // line starts without copying them.
    if (text.size() <= maxBlockLength)
        spliceSmall(from, length, text.toString());
    else
        replaceLarge(from, length, text.m_blocks);
}

qsizetype TextBuffer::firstTouched(qsizetype from, qsizetype length) const
{
    const qsizetype block = blockAt(from);
    // Text put in where a block begins goes onto the end of the block before it.
    if (length == 0 && block > 0 && from == m_starts[block])
        return block - 1;
    return block;
}

void TextBuffer::spliceSmall(qsizetype from, qsizetype length, QStringView text)
{
    if (m_blocks.isEmpty()) {
        *this = TextBuffer(text.toString());
        return;
    }
    const qsizetype first = firstTouched(from, length);
    const qsizetype last = length == 0 ? first : blockAt(from + length - 1);
    const qsizetype start = m_starts[first];
    const qsizetype end = m_starts[last] + m_blocks.at(last).length;
    QString spliced;
    spliced.reserve(end - start - length + text.size());
    for (qsizetype block = first; block <= last; ++block) {
        const QStringView piece = blockText(block);
        const qsizetype pieceStart = m_starts[block];
        // Each touched block gives what lies before `from` and what lies after the removed range.
        // Blocks that are wholly removed give nothing, and a previous block chosen by firstTouched
        // gives all of itself.
        if (from > pieceStart)
            spliced.append(piece.first(std::min(piece.size(), from - pieceStart)));
        if (block == first)
            spliced.append(text);  // the head of `first` went in just above
        const qsizetype keepFrom = from + length - pieceStart;
        if (keepFrom < piece.size())
            spliced.append(piece.sliced(std::max<qsizetype>(0, keepFrom)));
    }
    const QList<Block> blocks = cut(spliced, 0, spliced.size(), true);
    replaceBlocks(first, last - first + 1, blocks);
    // The right join is mended first: merging there leaves `first - 1` in place, whereas mending
    // the left join first could shift the right join's index.
    mendJoin(first + blocks.size() - 1);
    mendJoin(first - 1);
}

void TextBuffer::replaceLarge(qsizetype from, qsizetype length, const QList<Block>& inserted)
{
    if (m_blocks.isEmpty()) {
        for (const Block& block : inserted) {
            m_starts.append(m_size);
            m_size += block.length;
        }
        m_blocks = inserted;
        m_unindexedFrom = 0;
        return;
    }
    const qsizetype first = blockAt(from);
    const qsizetype last = length == 0 ? first : blockAt(from + length - 1);
    const qsizetype headLength = from - m_starts[first];
    const qsizetype tailStart = from + length - m_starts[last];
    // Only the kept head of the first touched block and the kept tail of the last are copied and
    // recut; the inserted blocks stay shared.
    const QString head = blockText(first).first(headLength).toString();
    const QString tail = blockText(last).sliced(std::min(tailStart, m_blocks.at(last).length)).toString();
    QList<Block> blocks = cut(head, 0, head.size(), true);
    const qsizetype headBlocks = blocks.size();
    blocks.append(inserted);
    const QList<Block> tailCut = cut(tail, 0, tail.size(), true);
    const qsizetype tailBlocks = tailCut.size();
    blocks.append(tailCut);
    replaceBlocks(first, last - first + 1, blocks);
    // Mend the joins from the right, so the indexes on the left still hold.
    mendJoin(first + blocks.size() - 1);
    if (tailBlocks > 0)
        mendJoin(first + blocks.size() - 1 - tailBlocks);
    if (headBlocks > 0)
        mendJoin(first + headBlocks - 1);
    mendJoin(first - 1);
}

void TextBuffer::replaceBlocks(qsizetype first, qsizetype count, const QList<Block>& blocks)
{
    qsizetype removed = 0;
    for (qsizetype i = first; i < first + count; ++i)
        removed += m_blocks.at(i).length;
    qsizetype added = 0;
    for (const Block& block : blocks)
        added += block.length;
    if (count == blocks.size()) {
        for (qsizetype i = 0; i < count; ++i)
            m_blocks[first + i] = blocks[i];
    } else {
        QList<Block> all;
        all.reserve(m_blocks.size() - count + blocks.size());
        all.append(m_blocks.first(first));
        all.append(blocks);
        all.append(m_blocks.sliced(first + count));
        m_blocks = std::move(all);
    }
    m_starts.resize(m_blocks.size());
    qsizetype position = first == 0 ? 0 : m_starts[first - 1] + m_blocks.at(first - 1).length;
    for (qsizetype i = first; i < m_blocks.size(); ++i) {
        m_starts[i] = position;
        position += m_blocks.at(i).length;
    }
    m_size += added - removed;
    // Blocks after `first` moved; looking again from there costs a glance per indexed block.
    m_unindexedFrom = std::min(m_unindexedFrom, first);
}

void TextBuffer::mendJoin(qsizetype left)
{
    if (left < 0 || left + 1 >= m_blocks.size())
        return;
    const QStringView a = blockText(left);
    const QStringView b = blockText(left + 1);
    // Neighbours stay apart only when both reach minBlockLength and their boundary splits no pair.
    if (a.size() >= minBlockLength && b.size() >= minBlockLength && !belongTogether(a.back().unicode(), b.front().unicode()))
        return;
    QString joined;
    joined.reserve(a.size() + b.size());
    joined.append(a);
    joined.append(b);
    // Blocks of 200 and 1500 units rejoin as one block; 2000 and 100 pass maxBlockLength and are
    // recut near 1024.
    replaceBlocks(left, 2, cut(joined, 0, joined.size(), true));
}

qsizetype TextBuffer::lineStart(qsizetype position) const
{
    position = std::clamp<qsizetype>(position, 0, m_size);
    // If this block has no line start at or before the offset, the search moves to the previous
    // block's end, indexing each block it passes. With no break before the position, the result is
    // 0.
    for (qsizetype block = blockAt(position); block >= 0; --block) {
        const QList<qint32>& starts = lineStartsIn(block);
        const qsizetype offset = std::min(position - m_starts[block], m_blocks.at(block).length);
        // A start equal to the offset counts: in a, b, LF, c, d the starts are [3] and
        // lineStart(4) is 3.
        const auto it = std::upper_bound(starts.cbegin(), starts.cend(), offset);
        if (it != starts.cbegin())
            return m_starts[block] + *(it - 1);
        position = m_starts[block];
    }
    return 0;
}

qsizetype TextBuffer::lineEnd(qsizetype position) const
{
    position = std::clamp<qsizetype>(position, 0, m_size);
    for (qsizetype block = blockAt(position); block >= 0 && block < m_blocks.size(); ++block) {
        const QList<qint32>& starts = lineStartsIn(block);
        // Later blocks clamp the offset to 0; stored starts are at least 1, so any start in them
        // is found.
        const qsizetype offset = std::max<qsizetype>(0, position - m_starts[block]);
        const auto it = std::upper_bound(starts.cbegin(), starts.cend(), offset);
        if (it != starts.cend()) {
            const qsizetype next = m_starts[block] + *it;
            // For a, b, CR, LF, c, lineEnd(0) finds start 4 and subtracts the 2-unit break, giving
            // 2.
            return next - breakLengthBefore(next);
        }
    }
    return m_size;
}

int TextBuffer::breakLengthAt(qsizetype position) const
{
    const char16_t c = at(position).unicode();
    if (c == u'\r')
        return at(position + 1) == u'\n' ? 2 : 1;
    if (position < m_size && isBreakCharacter(c))
        return 1;
    return 0;
}

int TextBuffer::breakLengthBefore(qsizetype position) const
{
    if (position <= 0 || position > m_size)
        return 0;
    const char16_t c = at(position - 1).unicode();
    if (c == u'\n')
        return at(position - 2) == u'\r' ? 2 : 1;
    if (c == u'\r')
        return at(position) == u'\n' ? 0 : 1;
    return c == 0x2028 || c == 0x2029 ? 1 : 0;
}
