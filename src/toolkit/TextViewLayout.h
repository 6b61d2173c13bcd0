#pragma once

#include "toolkit/TextBuffer.h"

#include <QFont>
#include <QHash>
#include <QTextLayout>

#include <functional>
#include <list>
#include <memory>
#include <vector>

// One line of a block as drawn: a logical line of the text, or the part of a long one that lies in
// this block. Offsets are from the start of the block.
struct LaidOutLine {
    qsizetype start = 0;
    qsizetype length = 0;  // without its line break
    int breakLength = 0;   // the line break after it; 0 where the line goes on in the next block
    qreal top = 0;         // from the top of the block
    qreal height = 0;
    // Shared with other lines of the same text, in this block or another.
    std::shared_ptr<const QTextLayout> layout;
    // Text an input method is composing, shown inside this line at `composingAt`, -1 when none. The
    // layout holds it, so its positions past that point run ahead of the text's by its length.
    qsizetype composingAt = -1;
    qsizetype composingLength = 0;

    int toLayout(qsizetype offset) const
    {
        return int(offset + (composingAt >= 0 && offset > composingAt ? composingLength : 0));
    }
    qsizetype fromLayout(int position) const
    {
        if (composingAt < 0 || position <= composingAt)
            return position;
        return std::max(composingAt, position - composingLength);
    }
};

struct BlockLayout {
    quint64 id = 0;
    std::vector<std::unique_ptr<LaidOutLine>> lines;
    qreal height = 0;
};

// The lines of a block: where each begins, how long it is and the break that ends it.
struct BlockLines {
    struct Line {
        qsizetype start;
        qsizetype length;
        int breakLength;
    };
    std::vector<Line> lines;
    // The line holding `offset`; an offset inside a line break belongs to the line it ends.
    int lineAt(qsizetype offset) const;
};

// How the text of a view lies on screen. Blocks are laid out one at a time, only when drawn or
// measured, and the last two dozen are kept, as are the layouts of recent lines. Blocks never laid out count with an estimate worked out
// from their line lengths (from their length alone while not yet indexed), so the scroll bar spans the
// whole text without laying it out.
class TextViewLayout {
    enum class Known { nothing, estimate, exactly };
    struct Height {
        quint64 id = 0;
        qreal value = 0;
        Known known = Known::nothing;
    };

public:
    static constexpr int keptBlocks = 24;

    // The layout's tables of a text, one entry a block, with nothing measured yet. They may be made on
    // any thread: a view that takes a text of many blocks takes these with it, so the UI thread neither
    // fills nor first touches megabytes of fresh memory (on a loaded machine each new page costs).
    struct Tables {
        std::vector<Height> heights;
        std::vector<qreal> prefix;
    };
    static std::shared_ptr<Tables> prepare(const TextBuffer& text);
    // Takes tables prepare() made for this very text, after textChanged; `tables` gets what the layout held.
    void adopt(const TextBuffer& text, Tables& tables);

    void setFont(const QFont& font);
    void setWidth(qreal width);
    // Formats a line takes from its own text, besides those that draw emoji whole: a part of each line
    // in another font, say. Offsets are from the start of the line.
    using LineFormats = std::function<QList<QTextLayout::FormatRange>(QStringView line)>;
    void setLineFormats(LineFormats formats);
    qreal width() const { return m_width; }
    qreal rowHeight() const { return m_rowHeight; }
    // Text being composed at `position`, or none when `text` is empty.
    void setComposition(const TextBuffer& text, qsizetype position, const QString& composing,
                        const QList<QTextLayout::FormatRange>& formats);

    static BlockLines linesOf(const TextBuffer& text, qsizetype block);
    const BlockLayout& block(const TextBuffer& text, qsizetype block);
    qreal height(const TextBuffer& text, qsizetype block);
    qreal heightBefore(const TextBuffer& text, qsizetype block);
    qreal totalHeight(const TextBuffer& text);
    // The block at height `y` from the top of the text, and its top.
    qsizetype blockAtHeight(const TextBuffer& text, qreal y, qreal* top);
    // Call after every change of the text.
    void textChanged(const TextBuffer& text);
    // Estimates may have sharpened (more of the text is indexed).
    void estimatesChanged() { m_prefixValid = 0; }

private:
    std::unique_ptr<BlockLayout> build(const TextBuffer& text, qsizetype block);
    std::shared_ptr<QTextLayout> newLayout(const QString& shown) const;
    qreal lineHeight(QTextLayout& layout) const;
    qreal estimate(const TextBuffer& text, qsizetype block) const;
    void forgetAll();
    void refreshPrefix(const TextBuffer& text);
    void sync(const TextBuffer& text);

    QFont m_font;
    qreal m_width = 100;
    qreal m_rowHeight = 16;
    qreal m_charWidth = 7;
    std::list<std::unique_ptr<BlockLayout>> m_kept;  // most recently used first
    // The height of every block, in the order of the text. After an edit the list is matched with the
    // blocks by id from both ends, so only the edited stretch loses what was known of it.
    std::vector<Height> m_heights;
    bool m_synced = false;
    // Lines laid out lately, by their text: an edit lays out the block it touches again, and all but
    // the edited line come from here.
    QHash<QString, std::shared_ptr<const QTextLayout>> m_recentLines;
    qsizetype m_recentLength = 0;
    std::vector<qreal> m_prefix;  // the heights of the blocks before each; right up to m_prefixValid
    qsizetype m_prefixValid = 0;
    quint64 m_composingBlock = 0;
    qsizetype m_composingAt = -1;  // offset in that block
    QString m_composing;
    QList<QTextLayout::FormatRange> m_composingFormats;
    LineFormats m_lineFormats;
};

// The text of a line as drawn: control characters become their visible symbols, unpaired surrogates
// the replacement character and every variation selector 16 a joiner (the emoji font has no glyph of
// its own for the selector, and a joiner keeps the emoji or joined sequence whole in that font), one for
// one, so offsets stay the same.
QString displayText(QStringView text);
