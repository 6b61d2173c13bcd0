#pragma once

#include "theme/EmojiPresentation.h"

#include <QLabel>
#include <QList>
#include <QStringView>
#include <QTextLayout>

#include <functional>
#include <memory>

class QPainter;
class QTextDocument;

// The drawing side of the emoji presentation in theme/EmojiPresentation.h, for labels, painted cells
// and documents.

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
