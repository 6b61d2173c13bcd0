#include "theme/Style.h"
#include "toolkit/TextBuffer.h"
#include "toolkit/TextViewLayout.h"

#include <gtest/gtest.h>

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

namespace {

const QString kEmojiFamily = QStringLiteral("Noto Color Emoji");
const QString kGrinningFace = QStringLiteral("\U0001F600");
// Man, woman, girl joined with U+200D: one picture.
const QString kFamily = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");

struct Shaped {
    QStringList families;
    qsizetype glyphs = 0;
};

Shaped shapedRuns(const QList<QGlyphRun>& runs)
{
    Shaped shaped;
    for (const QGlyphRun& run : runs) {
        shaped.families.append(run.rawFont().familyName());
        shaped.glyphs += run.glyphIndexes().size();
    }
    return shaped;
}

Shaped shaped(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return shapedRuns(layout.glyphRuns());
}

TEST(ProgramFonts, EmojiComeWholeFromTheColourEmojiFont)
{
    const std::pair<const char*, QFont> fonts[] = {
        {"program font", Style::font(13)},
        {"bold program font", Style::font(20, QFont::Bold)},
        {"monospaced font", Style::monospaceFont(12)},
    };
    for (const auto& [name, font] : fonts) {
        SCOPED_TRACE(name);
        for (const QString& emoji : {kGrinningFace, kFamily}) {
            SCOPED_TRACE(emoji.toStdString());
            const Shaped alone = shaped(emoji, font);
            EXPECT_EQ(alone.families.join(u',').toStdString(), kEmojiFamily.toStdString());
            EXPECT_EQ(alone.glyphs, 1);
        }
        // Letters around them keep the program's own font.
        const Shaped mixed = shaped(QStringLiteral("a") + kFamily + QStringLiteral("b"), font);
        EXPECT_EQ(mixed.glyphs, 3);
        EXPECT_EQ(mixed.families.count(kEmojiFamily), 1);
        EXPECT_FALSE(mixed.families.contains(QStringLiteral("DejaVu Sans"))) << mixed.families.join(u',').toStdString();
    }
}

// Glyphs that leave a mark: a joiner's glyph is empty.
qsizetype inkedGlyphs(const QList<QGlyphRun>& runs)
{
    qsizetype inked = 0;
    for (const QGlyphRun& run : runs)
        for (const quint32 glyph : run.glyphIndexes())
            if (!run.rawFont().boundingRect(glyph).isEmpty())
                ++inked;
    return inked;
}

TEST(ProgramFonts, TheTextViewDrawsJoinedSequencesWithVariationSelectorsWhole)
{
    TextViewLayout layout;
    layout.setFont(Style::font(13));
    layout.setWidth(400);
    // Rainbow flag, transgender flag, heart on fire: each one picture, though Inter has a plain heart.
    const QString sequences[] = {
        QStringLiteral("\U0001F3F3\uFE0F\u200D\U0001F308"),
        QStringLiteral("\U0001F3F3\uFE0F\u200D\u26A7\uFE0F"),
        QStringLiteral("\u2764\uFE0F\u200D\U0001F525"),
    };
    for (const QString& sequence : sequences) {
        SCOPED_TRACE(sequence.toStdString());
        const TextBuffer text(sequence);
        const BlockLayout& block = layout.block(text, 0);
        ASSERT_EQ(block.lines.size(), 1u);
        const QList<QGlyphRun> runs = block.lines.front()->layout->glyphRuns();
        EXPECT_EQ(inkedGlyphs(runs), 1);
        for (const QGlyphRun& run : runs)
            if (!run.glyphIndexes().isEmpty())
                EXPECT_EQ(run.rawFont().familyName(), kEmojiFamily);
    }
    // A heart asked for as emoji is the colour one.
    const TextBuffer heart(QStringLiteral("I \u2764\uFE0F it"));
    EXPECT_EQ(inkedGlyphs(layout.block(heart, 0).lines.front()->layout->glyphRuns()), 4);  // I, ❤, i, t
    QStringList families;
    for (const QGlyphRun& run : layout.block(heart, 0).lines.front()->layout->glyphRuns())
        families.append(run.rawFont().familyName());
    EXPECT_TRUE(families.contains(kEmojiFamily)) << families.join(u',').toStdString();
    // What is drawn changes, never the text.
    EXPECT_EQ(displayText(u"a\uFE0F\u200Db"), u"a\u200D\u200Db"_qs);
    EXPECT_EQ(displayText(u"\u2764\uFE0F"), u"\u2764\u200D"_qs);
}

TEST(ProgramFonts, TheTextViewLaysOutEmojiWhole)
{
    TextViewLayout layout;
    layout.setFont(Style::font(13));
    layout.setWidth(400);
    const TextBuffer text(QStringLiteral("family ") + kFamily + QStringLiteral(" face ") + kGrinningFace);
    const BlockLayout& block = layout.block(text, 0);
    ASSERT_EQ(block.lines.size(), 1u);
    const Shaped shaped = shapedRuns(block.lines.front()->layout->glyphRuns());
    EXPECT_EQ(shaped.families.count(kEmojiFamily), 1);  // both emoji in one run of the emoji font
    EXPECT_FALSE(shaped.families.contains(QStringLiteral("DejaVu Sans"))) << shaped.families.join(u',').toStdString();
    EXPECT_EQ(shaped.glyphs, qsizetype(QStringLiteral("family  face ").size() + 2));
}


// Each character of `runs` drawn by its own glyph, the one the font's character map gives it: no pair
// taken together into one sign, and no character swapped for a joining form of itself.
void expectEveryCharacterItself(const QString& text, const QList<QGlyphRun>& runs)
{
    QList<quint32> drawn;
    QList<quint32> own;
    for (const QGlyphRun& run : runs) {
        drawn += run.glyphIndexes();
        if (!run.glyphIndexes().isEmpty())
            own = run.rawFont().glyphIndexesForString(text);
    }
    EXPECT_EQ(runs.size(), 1);
    EXPECT_EQ(drawn.size(), text.size());
    EXPECT_EQ(drawn, own);
}

TEST(ProgramFonts, TheMonospacedFontDrawsEveryCharacterAsItself)
{
    const QString pairs[] = {u"<|"_qs, u"!="_qs, u"->"_qs, u"=="_qs, u"<="_qs, u"www"_qs, u"<!--"_qs,
                             u"a<|b!=c->d"_qs, u"0xFF"_qs, u"|>"_qs, u"::"_qs, u"/*"_qs};
    for (const QFont::Weight weight : {QFont::Normal, QFont::Medium, QFont::DemiBold, QFont::Bold}) {
        const QFont font = Style::monospaceFont(13, weight);
        SCOPED_TRACE(int(weight));
        for (const QString& text : pairs) {
            SCOPED_TRACE(text.toStdString());
            // As a label, a field or an editor lays it out…
            QTextLayout plain(text, font);
            plain.beginLayout();
            plain.createLine();
            plain.endLayout();
            expectEveryCharacterItself(text, plain.glyphRuns());
            // …and as the toolkit's own text view does.
            TextViewLayout view;
            view.setFont(font);
            view.setWidth(400);
            const TextBuffer buffer(text);
            expectEveryCharacterItself(text, view.block(buffer, 0).lines.front()->layout->glyphRuns());
        }
        // Only the joining is gone: the face and its weight are the monospaced font's, and emoji still
        // come whole from the colour font.
        const QRawFont face = QRawFont::fromFont(font);
        EXPECT_EQ(face.styleName(), QRawFont::fromFont([&] {
                      QFont installed(QStringLiteral("JetBrains Mono"));
                      installed.setPixelSize(13);
                      installed.setWeight(weight);
                      return installed;
                  }()).styleName());
        const Shaped family = shaped(kFamily, font);
        EXPECT_EQ(family.families, QStringList{kEmojiFamily});
        EXPECT_EQ(family.glyphs, 1);
    }
}

}  // namespace
