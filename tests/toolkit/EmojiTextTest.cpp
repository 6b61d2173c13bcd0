#include "theme/Style.h"
#include "toolkit/EmojiText.h"
#include "toolkit/ElidedLabel.h"
#include "toolkit/ToneLabel.h"
#include "toolkit/ValueLabel.h"
#include "toolkit/WrappingTextView.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QGlyphRun>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRawFont>
#include <QTextCursor>

namespace {

const QString kEmojiFamily = QStringLiteral("Noto Color Emoji");
const QString kGrinningFace = QStringLiteral("\U0001F600");
const QString kRainbowFlag = QStringLiteral("\U0001F3F3\uFE0F\u200D\U0001F308");
const QString kRedHeart = QStringLiteral("\u2764\uFE0F");

// The faces a layout draws from, and how many glyphs it draws that leave a mark (a joiner's do not).
struct Runs {
    QStringList families;
    int inked = 0;
};

Runs runsOf(const QTextLayout& layout)
{
    Runs runs;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        int inked = 0;
        for (const quint32 glyph : run.glyphIndexes())
            if (!run.rawFont().boundingRect(glyph).isEmpty())
                ++inked;
        if (inked > 0)
            runs.families.append(run.rawFont().familyName());
        runs.inked += inked;
    }
    return runs;
}

// What a widget draws on white, in its own colours.
QImage rendered(QWidget* widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    widget->render(&image);
    return image;
}

// Pixels of a colour of their own, not the grey of text: only a colour emoji has them.
int colouredPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).hsvSaturation() > 100)
                ++count;
    return count;
}

// How wide the marks on white are, first to last column.
int inkedWidth(const QImage& image)
{
    int first = image.width();
    int last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y).lightness() < 235) {
                first = std::min(first, x);
                last = x;
                break;
            }
    return last < first ? 0 : last - first + 1;
}

QString accessibleName(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

TEST(EmojiText, CharactersAskingForEmojiAreLaidOutWholeFromTheColourEmojiFont)
{
    const QFont fonts[] = {Style::font(13), Style::monospaceFont(12), Style::font(64)};
    for (const QFont& font : fonts) {
        SCOPED_TRACE(font.families().join(u',').toStdString());
        // One picture each, though the text font has a plain heart and the emoji font no selector.
        for (const QString& emoji : {kRainbowFlag, kRedHeart, QStringLiteral("\U0001F3F3\uFE0F\u200D\u26A7\uFE0F"),
                                     QStringLiteral("1\uFE0F\u20E3")}) {
            SCOPED_TRACE(emoji.toStdString());
            const Runs runs = runsOf(*layoutWithEmoji(font, 0, emoji));
            EXPECT_EQ(runs.inked, 1);
            EXPECT_EQ(runs.families.join(u',').toStdString(), kEmojiFamily.toStdString());
        }
        // Around them the text keeps its own font; a letter with the selector is no emoji and stays one.
        const Runs mixed = runsOf(*layoutWithEmoji(font, 0, QStringLiteral("I ") + kRedHeart + QStringLiteral(" A\uFE0F")));
        EXPECT_EQ(mixed.inked, 3);
        EXPECT_EQ(mixed.families.count(kEmojiFamily), 1) << mixed.families.join(u',').toStdString();
        EXPECT_FALSE(mixed.families.contains(QStringLiteral("DejaVu Sans")));
    }
    EXPECT_TRUE(emojiPresentation(u"plain \U0001F600 text").isEmpty());
    const QList<QTextLayout::FormatRange> ranges = emojiPresentation(QStringLiteral("a") + kRainbowFlag + kRedHeart);
    ASSERT_EQ(ranges.size(), 2);
    EXPECT_EQ(std::pair(ranges[0].start, ranges[0].length), std::pair(1, 6));
    EXPECT_EQ(std::pair(ranges[1].start, ranges[1].length), std::pair(7, 2));
}

// A label, whatever it shows the text in, draws the flag one emoji wide and the heart in colour, and
// still holds, names and copies the text as typed.
TEST(EmojiText, LabelsDrawEmojiWholeAndKeepTheirText)
{
    struct Case {
        const char* name;
        std::function<QWidget*(const QString&)> show;
    };
    ValueLabel value(QStringLiteral("Result"), Style::font(20), TextTone::label);
    ToneLabel tone(QString(), Style::font(20), TextTone::label);
    ElidedLabel elided;
    elided.setFont(Style::font(20));
    EmojiLabel selectable;
    selectable.setFont(Style::monospaceFont(20));
    selectable.setTextInteractionFlags(Qt::TextSelectableByMouse);
    WrappingTextView wrapping;
    wrapping.setFont(Style::font(20));
    wrapping.resize(300, 40);
    const Case cases[] = {
        {"value label", [&](const QString& t) { value.setValue(t); return &value; }},
        {"tone label", [&](const QString& t) { tone.setText(t); return &tone; }},
        {"elided label", [&](const QString& t) { elided.setFullText(t); return &elided; }},
        {"selectable label", [&](const QString& t) { selectable.setText(t); return &selectable; }},
        {"wrapping text view", [&](const QString& t) { wrapping.setText(t); return &wrapping; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shown = [&c](const QString& text) {
            QWidget* widget = c.show(text);
            widget->resize(widget->sizeHint().expandedTo(QSize(300, 40)));
            return rendered(widget);
        };
        const int face = inkedWidth(shown(kGrinningFace));
        ASSERT_GT(face, 10);
        EXPECT_LT(inkedWidth(shown(kRainbowFlag)), face * 1.4) << "the flag fell apart";
        EXPECT_GT(colouredPixels(shown(kRedHeart)), 50) << "a plain heart";
    }
    // What the labels hold and name is the text as typed.
    const QString typed = QStringLiteral("I ") + kRedHeart + QStringLiteral(" ") + kRainbowFlag;
    value.setValue(typed);
    EXPECT_EQ(value.value(), typed);
    EXPECT_EQ(accessibleName(&value), QStringLiteral("Result: ") + typed);
    tone.setText(typed);
    EXPECT_EQ(accessibleName(&tone), typed);
    selectable.setText(typed);
    selectable.setSelection(0, int(typed.size()));
    EXPECT_EQ(selectable.selectedText(), typed);
    wrapping.setText(typed);
    EXPECT_EQ(wrapping.toPlainText(), typed);
    wrapping.selectAll();
    EXPECT_EQ(wrapping.textCursor().selectedText(), typed);
    // A selection still shows.
    selectable.setText(kRainbowFlag);
    selectable.resize(200, 40);
    const QImage unselected = rendered(&selectable);
    selectable.setSelection(0, int(kRainbowFlag.size()));
    EXPECT_NE(rendered(&selectable), unselected);
}

TEST(EmojiText, PaintedCellsDrawEmojiWhole)
{
    const auto cell = [](const QString& text) {
        QImage image(80, 60, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QFont font(kEmojiFamily);  // a cell of emoji alone, as in the emoji grid
        font.setPixelSize(26);
        painter.setFont(font);
        drawTextWithEmoji(painter, QRectF(0, 0, 80, 60), Qt::AlignCenter, text);
        return image;
    };
    EXPECT_LT(inkedWidth(cell(kRainbowFlag)), inkedWidth(cell(kGrinningFace)) * 1.4);
    const auto plain = [](const QString& text) {
        QImage image(200, 40, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(Style::font(20));
        painter.setPen(Qt::black);
        drawTextWithEmoji(painter, QRectF(0, 0, 200, 40), Qt::AlignLeft | Qt::AlignVCenter, text);
        return image;
    };
    EXPECT_GT(colouredPixels(plain(QStringLiteral("I ") + kRedHeart)), 50);
    // Text without the selector is drawn as QPainter draws it.
    QImage direct(200, 40, QImage::Format_ARGB32);
    direct.fill(Qt::white);
    {
        QPainter painter(&direct);
        painter.setFont(Style::font(20));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, 0, 200, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("plain ") + kGrinningFace);
    }
    EXPECT_EQ(plain(QStringLiteral("plain ") + kGrinningFace), direct);
}

TEST(EmojiText, FieldsKeepEmojiWholeWhateverIsTyped)
{
    QLineEdit field;
    field.setFont(Style::font(20));
    field.resize(300, 40);
    keepEmojiWhole(&field);
    const auto drawnWidth = [&field] {
        field.deselect();
        field.setCursorPosition(int(field.text().size()));
        return field.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    };
    field.setText(kGrinningFace);
    const int face = drawnWidth();
    field.setText(kRainbowFlag);
    EXPECT_LT(drawnWidth(), face * 1.4) << "the flag fell apart";
    EXPECT_EQ(field.text(), kRainbowFlag);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&field)->text(QAccessible::Value), kRainbowFlag);
    // Typed after something else, through an input method that commits it.
    field.setText(QStringLiteral("ab"));
    field.setCursorPosition(1);
    QInputMethodEvent commit;
    commit.setCommitString(kRedHeart);
    QCoreApplication::sendEvent(&field, &commit);
    EXPECT_EQ(field.text(), QStringLiteral("a") + kRedHeart + QStringLiteral("b"));
    EXPECT_GT(colouredPixels(rendered(&field)), 50) << "a plain heart";
}

}  // namespace
