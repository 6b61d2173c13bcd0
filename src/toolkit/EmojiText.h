#pragma once

#include <QLabel>
#include <QList>
#include <QStringView>
#include <QTextLayout>

#include <functional>
#include <memory>

class QLineEdit;
class QPainter;
class QTextDocument;

// A character followed by U+FE0F (variation selector 16) asks to be drawn as emoji. The colour emoji
// font has no glyph for U+FE0F itself, so the font system takes that one from another face, and the
// emoji before it, or the joined sequence it sits in (🏳️‍🌈), falls apart into pieces; a character a
// text font has too (❤ in Inter) comes out as that font's plain outline. What follows draws such a
// character whole in the colour emoji font. The text itself never changes: what is copied, selected
// and read out is what the user typed, U+FE0F included.

// Whether the text holds a variation selector 16 at all: text without one needs none of this.
bool asksForEmoji(QStringView text);

// The characters (grapheme clusters) of `text` that hold a variation selector 16 and that the colour
// emoji font can draw, each with a format that draws it from that font alone, so it is shaped as one.
// `shift` maps an offset in `text` to the layout's own, where the layout's text differs in places.
QList<QTextLayout::FormatRange> emojiPresentation(QStringView text,
                                                  const std::function<qsizetype(qsizetype)>& shift = {});

// QPainter::drawText(rect, flags, text) in the painter's font and pen that draws those characters
// whole. Alignment, Qt::TextWordWrap, Qt::TextWrapAnywhere, Qt::TextSingleLine and line breaks work
// as there. `selections` (offsets in `text`) are drawn over it as in QTextLayout::draw.
void drawTextWithEmoji(QPainter& painter, const QRectF& rect, int flags, const QString& text,
                       const QList<QTextLayout::FormatRange>& selections = {});

// The layout drawTextWithEmoji draws with `flags` within `width` (no limit below 0), its lines stacked
// from (0, 0).
std::unique_ptr<QTextLayout> layoutWithEmoji(const QFont& font, int flags, const QString& text, qreal width = -1,
                                             QPaintDevice* device = nullptr);

// The size the text takes drawn that way on one line (a line per line break).
QSizeF textWithEmojiSize(const QFont& font, const QString& text);

// Gives the characters of a document that ask for emoji the colour emoji font; call it after every
// change of the document's text.
void presentEmoji(QTextDocument* document);

// Keeps drawing the characters of a field's text that ask for emoji whole, whatever is typed, pasted or
// set; what the input method is composing is left to it.
void keepEmojiWhole(QLineEdit* field);

// A plain-text label that draws the characters of its text that ask for emoji whole. Otherwise (and
// for rich text) it is a QLabel.
class EmojiLabel : public QLabel {
    Q_OBJECT
public:
    explicit EmojiLabel(QWidget* parent = nullptr) : QLabel(parent) {}
    explicit EmojiLabel(const QString& text, QWidget* parent = nullptr) : QLabel(text, parent) {}
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool drawsEmoji() const;
};
