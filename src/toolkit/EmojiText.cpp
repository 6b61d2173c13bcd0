/*
 * Lays out and draws plain text so that emoji ranges get the character formats emojiPresentation
 * returns, which a plain drawText cannot apply. layoutWithEmoji builds the QTextLayout;
 * drawTextWithEmoji places it in a rectangle by the alignment flags, textWithEmojiSize measures
 * it, and presentEmoji applies the same formats to a text document. EmojiLabel takes these paths
 * only when drawsEmoji finds plain text with such ranges, and otherwise leaves sizing and painting
 * to QLabel.
 */
#include "toolkit/EmojiText.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// The height and widest line of a laid-out layout.
QSizeF extent(const QTextLayout& layout)
{
    // The width is the widest line's natural width, which can be less than the width the text was
    // wrapped to.
    qreal width = 0;
    for (int i = 0; i < layout.lineCount(); ++i)
        width = std::max(width, layout.lineAt(i).naturalTextWidth());
    const QTextLine last = layout.lineAt(layout.lineCount() - 1);
    return {width, last.isValid() ? last.y() + last.height() : 0};
}

}  // namespace

std::unique_ptr<QTextLayout> layoutWithEmoji(const QFont& font, int flags, const QString& text, qreal width,
                                             QPaintDevice* device)
{
    QString shown = text;
    // Line breaks become line separators, one for one, so the offsets of the formats still hold.
    const QChar lineBreak = flags & Qt::TextSingleLine ? QChar(u' ') : QChar(QChar::LineSeparator);
    for (QChar& c : shown)
        if (c == u'\n' || c == u'\r')
            c = lineBreak;
    auto layout = std::make_unique<QTextLayout>(shown, font, device);
    QTextOption option(Qt::Alignment(flags) & Qt::AlignHorizontal_Mask);
    // A negative width means no wrapping at all; with a width, TextWrapAnywhere wins over
    // TextWordWrap, and with neither flag lines break only at the separators.
    option.setWrapMode(width < 0                       ? QTextOption::ManualWrap
                       : flags & Qt::TextWrapAnywhere ? QTextOption::WrapAnywhere
                       : flags & Qt::TextWordWrap     ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                                      : QTextOption::ManualWrap);
    layout->setTextOption(option);
    layout->setFormats(emojiPresentation(text));
    layout->beginLayout();
    qreal y = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        if (width >= 0)
            line.setLineWidth(width);
        else
            line.setNumColumns(std::numeric_limits<int>::max());
        // Lines are stacked from y 0 by their heights, so extent can read the total height from
        // the last line.
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout->endLayout();
    return layout;
}

void drawTextWithEmoji(QPainter& painter, const QRectF& rect, int flags, const QString& text,
                       const QList<QTextLayout::FormatRange>& selections)
{
    // With no selection and no emoji ranges, QPainter::drawText is used directly and no layout is
    // built.
    if (selections.isEmpty() && emojiPresentation(text).isEmpty()) {
        painter.drawText(rect, flags, text);
        return;
    }
    const std::unique_ptr<QTextLayout> layout = layoutWithEmoji(painter.font(), flags, text, rect.width(), painter.device());
    const qreal height = extent(*layout).height();
    qreal top = rect.top();
    // Example: a 40-pixel-high rect holding 18 pixels of text with AlignVCenter starts drawing 11
    // pixels below the rect's top.
    if (flags & Qt::AlignVCenter)
        top += (rect.height() - height) / 2;
    else if (flags & Qt::AlignBottom)
        top += rect.height() - height;
    painter.save();
    // Otherwise the clip is narrowed to the rect, and restore puts the painter's earlier clip
    // back.
    if (flags & Qt::TextDontClip) {
        layout->draw(&painter, QPointF(rect.left(), top), selections);
    } else {
        painter.setClipRect(rect, Qt::IntersectClip);
        layout->draw(&painter, QPointF(rect.left(), top), selections, rect);
    }
    painter.restore();
}

QSizeF textWithEmojiSize(const QFont& font, const QString& text)
{
    return extent(*layoutWithEmoji(font, 0, text));
}

void presentEmoji(QTextDocument* document)
{
    // One edit block: each merge outside one lays the paragraph out again, once per emoji.
    QTextCursor batch(document);
    batch.beginEditBlock();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        for (const QTextLayout::FormatRange& range : emojiPresentation(text)) {
            // Each range is relative to its block's text, so block.position() turns it into a
            // document position.
            QTextCursor cursor(block);
            cursor.setPosition(block.position() + range.start);
            cursor.setPosition(block.position() + range.start + range.length, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(range.format);
        }
    }
    batch.endEditBlock();
}

bool EmojiLabel::drawsEmoji() const
{
    const QString shown = text();
    if (!asksForEmoji(shown))
        return false;
    const Qt::TextFormat format = textFormat();
    // Rich text, or auto text that looks like markup, keeps QLabel's own drawing, since the layout
    // here treats the text as plain.
    if (format != Qt::PlainText && !(format == Qt::AutoText && !Qt::mightBeRichText(shown)))
        return false;
    return !emojiPresentation(shown).isEmpty();
}

QSize EmojiLabel::sizeHint() const
{
    // A word-wrapped label keeps QLabel's hint, since the emoji size here is measured as unwrapped
    // lines.
    if (!drawsEmoji() || wordWrap())
        return QLabel::sizeHint();
    const QSizeF text = textWithEmojiSize(font(), this->text());
    const QMargins margins = contentsMargins();
    return QSize(int(std::ceil(text.width())) + margins.left() + margins.right() + 2 * margin(),
                 int(std::ceil(text.height())) + margins.top() + margins.bottom() + 2 * margin())
        .expandedTo(minimumSize());
}

QSize EmojiLabel::minimumSizeHint() const
{
    if (!drawsEmoji() || wordWrap())
        return QLabel::minimumSizeHint();
    // On the emoji path the whole text's size is also the minimum, so such a label does not shrink
    // below its text.
    return sizeHint();
}

void EmojiLabel::paintEvent(QPaintEvent* event)
{
    if (!drawsEmoji()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    painter.setFont(font());
    // A disabled label takes the Disabled colour group; an enabled one takes whichever group is
    // current.
    painter.setPen(palette().color(isEnabled() ? palette().currentColorGroup() : QPalette::Disabled, foregroundRole()));
    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        QTextLayout::FormatRange selection;
        selection.start = selectionStart();
        // The selection length comes from the selected text's size in UTF-16 units, the same units
        // as the layout's offsets.
        selection.length = int(selectedText().size());
        selection.format.setBackground(palette().brush(QPalette::Highlight));
        selection.format.setForeground(palette().brush(QPalette::HighlightedText));
        selections.append(selection);
    }
    // Word wrap is passed as TextWordWrap, so layoutWithEmoji wraps at the content area's width.
    drawTextWithEmoji(painter, area, int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0), text(), selections);
}
