#include "toolkit/EmojiText.h"

#include "theme/Style.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRawFont>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>
#include <limits>
#include <memory>

namespace {

constexpr char16_t variationSelector16 = 0xFE0F;

// The colour emoji face itself, or an invalid one where it is not installed (the font system would
// hand over its default face under that name). One per thread: a text may be laid out off the UI thread.
const QRawFont& emojiFace()
{
    thread_local const QRawFont face = [] {
        QFont font(Style::emojiFamily());
        font.setStyleStrategy(QFont::NoFontMerging);
        QRawFont raw = QRawFont::fromFont(font);
        return raw.familyName() == Style::emojiFamily() ? raw : QRawFont();
    }();
    return face;
}

QTextCharFormat emojiFormat()
{
    QTextCharFormat format;
    format.setFontFamilies(QStringList{Style::emojiFamily()});
    // That face alone: with fallback the font system would again take U+FE0F from another face and
    // split the character there. Everything else in the character (joiners, modifiers, the keycap
    // mark) the emoji font has, and harfbuzz hides the selector it lacks.
    format.setFontStyleStrategy(QFont::NoFontMerging);
    return format;
}

// The height and widest line of a laid-out layout.
QSizeF extent(const QTextLayout& layout)
{
    qreal width = 0;
    for (int i = 0; i < layout.lineCount(); ++i)
        width = std::max(width, layout.lineAt(i).naturalTextWidth());
    const QTextLine last = layout.lineAt(layout.lineCount() - 1);
    return {width, last.isValid() ? last.y() + last.height() : 0};
}

}  // namespace

bool asksForEmoji(QStringView text) { return text.contains(QChar(variationSelector16)); }

QList<QTextLayout::FormatRange> emojiPresentation(QStringView text, const std::function<qsizetype(qsizetype)>& shift)
{
    QList<QTextLayout::FormatRange> ranges;
    if (!asksForEmoji(text))
        return ranges;
    const QRawFont& face = emojiFace();
    if (!face.isValid())
        return ranges;
    const QTextCharFormat format = emojiFormat();
    const auto at = [&shift](qsizetype offset) { return shift ? shift(offset) : offset; };
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text.constData(), text.size());
    qsizetype start = 0;
    for (qsizetype end = clusters.toNextBoundary(); end > 0; start = end, end = clusters.toNextBoundary()) {
        const QStringView cluster = text.sliced(start, end - start);
        if (!cluster.contains(QChar(variationSelector16)))
            continue;
        // A character the emoji font lacks ("A" with the selector) keeps its own font rather than
        // drawing as a box.
        const char32_t base = cluster.toUcs4().value(0);
        if (base == variationSelector16 || !face.supportsCharacter(base))
            continue;
        QTextLayout::FormatRange range;
        range.start = int(at(start));
        range.length = int(at(end) - at(start));
        range.format = format;
        ranges.append(range);
    }
    return ranges;
}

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
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout->endLayout();
    return layout;
}

void drawTextWithEmoji(QPainter& painter, const QRectF& rect, int flags, const QString& text,
                       const QList<QTextLayout::FormatRange>& selections)
{
    if (selections.isEmpty() && emojiPresentation(text).isEmpty()) {
        painter.drawText(rect, flags, text);
        return;
    }
    const std::unique_ptr<QTextLayout> layout = layoutWithEmoji(painter.font(), flags, text, rect.width(), painter.device());
    const qreal height = extent(*layout).height();
    qreal top = rect.top();
    if (flags & Qt::AlignVCenter)
        top += (rect.height() - height) / 2;
    else if (flags & Qt::AlignBottom)
        top += rect.height() - height;
    painter.save();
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
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        for (const QTextLayout::FormatRange& range : emojiPresentation(text)) {
            QTextCursor cursor(block);
            cursor.setPosition(block.position() + range.start);
            cursor.setPosition(block.position() + range.start + range.length, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(range.format);
        }
    }
}

namespace {

// A field's text is laid out by the field itself, out of reach but for the formats an input method
// may give its text. These are given that way, as an input method event that commits nothing.
class EmojiFieldKeeper final : public QObject {
public:
    explicit EmojiFieldKeeper(QLineEdit* field) : QObject(field), m_field(field)
    {
        field->installEventFilter(this);
        connect(field, &QLineEdit::textChanged, this, &EmojiFieldKeeper::present);
        present();
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::InputMethod && !m_sending)
            m_composing = !static_cast<QInputMethodEvent*>(event)->preeditString().isEmpty();
        return false;
    }

private:
    void present()
    {
        // While the input method composes, the formats are its own (underlines of what is composed).
        if (m_composing)
            return;
        const QList<QTextLayout::FormatRange> ranges = emojiPresentation(m_field->text());
        if (ranges.isEmpty() && !m_presented)
            return;
        // The event places formats from the cursor on.
        const int cursor = m_field->cursorPosition();
        QList<QInputMethodEvent::Attribute> attributes;
        for (const QTextLayout::FormatRange& range : ranges)
            attributes.append({QInputMethodEvent::TextFormat, range.start - cursor, range.length, range.format});
        QInputMethodEvent event(QString(), attributes);
        m_sending = true;
        QCoreApplication::sendEvent(m_field, &event);
        m_sending = false;
        m_presented = !ranges.isEmpty();
    }

    QLineEdit* m_field;
    bool m_composing = false;
    bool m_sending = false;
    bool m_presented = false;
};

}  // namespace

void keepEmojiWhole(QLineEdit* field) { new EmojiFieldKeeper(field); }

bool EmojiLabel::drawsEmoji() const
{
    const QString shown = text();
    if (!asksForEmoji(shown))
        return false;
    const Qt::TextFormat format = textFormat();
    if (format != Qt::PlainText && !(format == Qt::AutoText && !Qt::mightBeRichText(shown)))
        return false;
    return !emojiPresentation(shown).isEmpty();
}

QSize EmojiLabel::sizeHint() const
{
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
    painter.setPen(palette().color(isEnabled() ? palette().currentColorGroup() : QPalette::Disabled, foregroundRole()));
    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        QTextLayout::FormatRange selection;
        selection.start = selectionStart();
        selection.length = int(selectedText().size());
        selection.format.setBackground(palette().brush(QPalette::Highlight));
        selection.format.setForeground(palette().brush(QPalette::HighlightedText));
        selections.append(selection);
    }
    drawTextWithEmoji(painter, area, int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0), text(), selections);
}
