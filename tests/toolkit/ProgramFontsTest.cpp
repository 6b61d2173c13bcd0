#include "theme/Style.h"
#include "toolkit/TextBuffer.h"
#include "toolkit/TextViewLayout.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <string>
#include <vector>

namespace {

const QString kColourEmojiFamily = QStringLiteral("Noto Color Emoji");
const QString kGrinningFaceEmoji = QStringLiteral("\U0001F600");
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
        for (const QString& emoji : {kGrinningFaceEmoji, kFamily}) {
            SCOPED_TRACE(emoji.toStdString());
            const Shaped alone = shaped(emoji, font);
            EXPECT_EQ(alone.families.join(u',').toStdString(), kColourEmojiFamily.toStdString());
            EXPECT_EQ(alone.glyphs, 1);
        }
        // Letters around them keep the program's own font.
        const Shaped mixed = shaped(QStringLiteral("a") + kFamily + QStringLiteral("b"), font);
        EXPECT_EQ(mixed.glyphs, 3);
        EXPECT_EQ(mixed.families.count(kColourEmojiFamily), 1);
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
                EXPECT_EQ(run.rawFont().familyName(), kColourEmojiFamily);
    }
    // A heart asked for as emoji is the colour one.
    const TextBuffer heart(QStringLiteral("I \u2764\uFE0F it"));
    EXPECT_EQ(inkedGlyphs(layout.block(heart, 0).lines.front()->layout->glyphRuns()), 4);  // I, ❤, i, t
    QStringList families;
    for (const QGlyphRun& run : layout.block(heart, 0).lines.front()->layout->glyphRuns())
        families.append(run.rawFont().familyName());
    EXPECT_TRUE(families.contains(kColourEmojiFamily)) << families.join(u',').toStdString();
    // What is drawn changes, never the text.
    EXPECT_EQ(displayText(u"a\uFE0F\u200Db"), u"a\u200D\u200Db"_qs);
    EXPECT_EQ(displayText(u"\u2764\uFE0F"), u"\u2764\u200D"_qs);
}

TEST(ProgramFonts, TheTextViewLaysOutEmojiWhole)
{
    TextViewLayout layout;
    layout.setFont(Style::font(13));
    layout.setWidth(400);
    const TextBuffer text(QStringLiteral("family ") + kFamily + QStringLiteral(" face ") + kGrinningFaceEmoji);
    const BlockLayout& block = layout.block(text, 0);
    ASSERT_EQ(block.lines.size(), 1u);
    const Shaped shaped = shapedRuns(block.lines.front()->layout->glyphRuns());
    EXPECT_EQ(shaped.families.count(kColourEmojiFamily), 1);  // both emoji in one run of the emoji font
    EXPECT_FALSE(shaped.families.contains(QStringLiteral("DejaVu Sans"))) << shaped.families.join(u',').toStdString();
    EXPECT_EQ(shaped.glyphs, qsizetype(QStringLiteral("family  face ").size() + 2));
}


// Strong emphasis inside emphasis, as a Markdown document asks for it: the face drawn is Inter's own
// bold italic, not its bold slanted or its italic thickened by the font system.
TEST(ProgramFonts, BoldItalicIsTheFacesOwnBoldItalic)
{
    QFont font = Style::font(13);
    font.setWeight(QFont::Bold);
    font.setItalic(true);
    const QFontInfo info(font);
    EXPECT_EQ(info.style(), QFont::StyleItalic);
    EXPECT_EQ(info.weight(), QFont::Bold);
    EXPECT_EQ(info.styleName().toStdString(), "Bold Italic");
    const QRawFont drawn = QRawFont::fromFont(font);
    EXPECT_EQ(drawn.styleName().toStdString(), "Bold Italic");
    EXPECT_EQ(drawn.style(), QFont::StyleItalic);
    EXPECT_EQ(drawn.weight(), QFont::Bold);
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

TEST(ProgramFonts, EveryCharacterIsDrawnAsItself)
{
    const QString pairs[] = {u"<|"_qs, u"!="_qs, u"->"_qs, u"=>"_qs, u"<-"_qs, u"=="_qs, u"<="_qs, u"www"_qs,
                             u"<!--"_qs, u"a<|b!=c->d"_qs, u"0xFF"_qs, u"|>"_qs, u"::"_qs, u"/*"_qs, u"12:30"_qs};
    struct Case {
        const char* name;
        QFont font;
        QString installed;  // the face the font is made from
    };
    std::vector<Case> cases;
    for (const QFont::Weight weight : {QFont::Normal, QFont::Medium, QFont::DemiBold, QFont::Bold}) {
        cases.push_back({"monospaced", Style::monospaceFont(13, weight), u"JetBrains Mono"_qs});
        cases.push_back({"program", Style::font(13, weight), u"Inter"_qs});
    }
    // Bold or italic asked for on the font itself, as a style sheet or a document does, finds its face.
    QFont italic = Style::font(13);
    italic.setItalic(true);
    cases.push_back({"program, italic", italic, u"Inter"_qs});
    QFont bold = Style::font(13);
    bold.setWeight(QFont::Bold);
    cases.push_back({"program, made bold", bold, u"Inter"_qs});
    QFont boldItalic = bold;
    boldItalic.setItalic(true);
    cases.push_back({"program, bold italic", boldItalic, u"Inter"_qs});

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.font.weight()));
        for (const QString& text : pairs) {
            SCOPED_TRACE(text.toStdString());
            // As a label, a field or an editor lays it out…
            QTextLayout plain(text, c.font);
            plain.beginLayout();
            plain.createLine();
            plain.endLayout();
            expectEveryCharacterItself(text, plain.glyphRuns());
            // …and as the toolkit's own text view does.
            TextViewLayout view;
            view.setFont(c.font);
            view.setWidth(400);
            const TextBuffer buffer(text);
            expectEveryCharacterItself(text, view.block(buffer, 0).lines.front()->layout->glyphRuns());
        }
        // Only the joining is gone: the face, its weight and its slant are the installed one's, and
        // emoji still come whole from the colour font.
        QFont installed = c.font;
        installed.setFamily(c.installed);
        EXPECT_EQ(QRawFont::fromFont(c.font).styleName(), QRawFont::fromFont(installed).styleName());
        const Shaped family = shaped(kFamily, c.font);
        EXPECT_EQ(family.families, QStringList{kColourEmojiFamily});
        EXPECT_EQ(family.glyphs, 1);
    }
}

}  // namespace
