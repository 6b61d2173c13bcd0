#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <atomic>
#include <memory>
#include <mutex>

// The text of a text view, kept exactly as it was given: every line break (LF, CR LF, a lone CR,
// U+2028, U+2029), every NUL and every unpaired surrogate stays as it is.
//
// The text is a row of blocks of a few thousand UTF-16 code units. A block is a stretch of a shared
// string, so a pasted text or a tool's result is cut into blocks without being copied, and an edit
// rewrites only the one or two small blocks it touches, wherever it falls. Each block knows where the
// lines inside it begin; that is worked out the first time it is asked for, so a text of megabytes is
// indexed a block at a time, never all at once. Blocks never split a CR LF pair or a surrogate pair.
//
// A copy shares all of this and is cheap (copy-on-write), which makes it a snapshot that another
// thread may read while the view goes on editing its own copy.
class TextBuffer {
public:
    // Block lengths in code units: new blocks aim at the target, never pass the maximum, and a block
    // shorter than the minimum is joined with a neighbour.
    static constexpr qsizetype targetBlockLength = 1024;
    static constexpr qsizetype maxBlockLength = 2048;
    static constexpr qsizetype minBlockLength = 256;

    TextBuffer() = default;
    explicit TextBuffer(const QString& text);

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    QString toString() const;
    QString mid(qsizetype from, qsizetype length) const;
    // The code unit at `position`; a null character outside the text.
    QChar at(qsizetype position) const;
    // The stretch [from, to) as a buffer of its own, sharing this one's storage.
    TextBuffer slice(qsizetype from, qsizetype to) const;
    bool operator==(const QString& text) const;

    void replace(qsizetype from, qsizetype length, const QString& text);
    void replace(qsizetype from, qsizetype length, const TextBuffer& text);
    void clear() { *this = TextBuffer(); }

    // Blocks, for drawing and searching a piece at a time. An empty text has none.
    qsizetype blockCount() const { return m_blocks.size(); }
    // The block holding `position`: the one that starts there at a boundary, the last one at the end.
    qsizetype blockAt(qsizetype position) const;
    qsizetype blockStart(qsizetype block) const { return m_starts.at(block); }
    qsizetype blockLength(qsizetype block) const { return m_blocks.at(block).length; }
    QStringView blockText(qsizetype block) const;
    // Tells blocks apart for caches: a block's text never changes while its id stays.
    quint64 blockId(qsizetype block) const { return m_blocks.at(block).id; }
    // Where lines begin inside the block, as offsets from its start: just after each line break in it,
    // in order (an offset equal to the block's length when it ends with a break).
    const QList<qint32>& lineStartsIn(qsizetype block) const;
    bool isIndexed(qsizetype block) const { return m_blocks.at(block).lines->done.load(std::memory_order_acquire); }
    // Finds the line starts of blocks not yet indexed, about `budget` code units' worth; returns whether
    // every block is indexed now.
    bool indexSome(qsizetype budget) const;

    // Lines. A line ends at a line break; the break belongs to the line it ends.
    qsizetype lineStart(qsizetype position) const;
    qsizetype lineEnd(qsizetype position) const;  // where its break begins, or the end of the text
    // The length of the line break that begins at `position` (2 for CR LF), 0 if none does.
    int breakLengthAt(qsizetype position) const;
    // The length of the line break that ends at `position`, 0 if none does.
    int breakLengthBefore(qsizetype position) const;
    static bool isBreakCharacter(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029; }

private:
    // Where lines begin in a block, found once. It is shared by every copy of the block, so finding it
    // for one copy finds it for all without copying the row of blocks.
    struct LineStarts {
        std::once_flag once;
        std::atomic<bool> done{false};
        QList<qint32> starts;
    };
    struct Block {
        QString source;  // shared with other blocks and buffers; never written to
        qsizetype offset = 0;
        qsizetype length = 0;
        quint64 id = 0;
        std::shared_ptr<LineStarts> lines;
    };
    static QList<Block> cut(const QString& source, qsizetype offset, qsizetype length, bool indexNow);
    static qsizetype cutPoint(QStringView text, qsizetype from);
    static const QList<qint32>& index(const Block& block);
    void replaceBlocks(qsizetype first, qsizetype count, const QList<Block>& blocks);
    void spliceSmall(qsizetype from, qsizetype length, QStringView text);
    void replaceLarge(qsizetype from, qsizetype length, const QList<Block>& inserted);
    void mendJoin(qsizetype left);
    qsizetype firstTouched(qsizetype from, qsizetype length) const;

    QList<Block> m_blocks;
    QList<qsizetype> m_starts;  // where each block begins in the text
    qsizetype m_size = 0;
    mutable qsizetype m_unindexedFrom = 0;  // no block before this one waits for indexing
};
