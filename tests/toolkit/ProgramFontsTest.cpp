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

}  // namespace
