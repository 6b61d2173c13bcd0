#include "tools/colors/engine/CopiedSwatchMark.h"
#include "tools/colors/engine/TintShade.h"

#include "ColorTestSupport.h"
#include "support/TestSupport.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

QString hexes(SwatchKind kind, const QString& base)
{
    QStringList out;
    for (const Swatch& swatch : tintShadeSwatches(kind, base))
        out << swatch.hex;
    return out.join(' ');
}

}  // namespace

TEST(TintShade, TintsAndShadesToTheLastDigit)
{
    struct Case {
        const char* base;
        const char* tints;
        const char* shades;
    } cases[] = {
        {"#3498DB", "#48A2DF #5DADE2 #71B7E6 #85C1E9 #9ACCED #AED6F1 #C2E0F4 #D6EAF8 #EBF5FB #FFFFFF",
         "#2F89C5 #2A7AAF #246A99 #1F5B83 #1A4C6E #153D58 #102E42 #0A1E2C #050F16 #000000"},
        {"#000000", "#1A1A1A #333333 #4D4D4D #666666 #808080 #999999 #B3B3B3 #CCCCCC #E6E6E6 #FFFFFF",
         "#000000 #000000 #000000 #000000 #000000 #000000 #000000 #000000 #000000 #000000"},
        // The ninth shade of 255 is 25, from a factor just below 0.1.
        {"#FFFFFF", "#FFFFFF #FFFFFF #FFFFFF #FFFFFF #FFFFFF #FFFFFF #FFFFFF #FFFFFF #FFFFFF #FFFFFF",
         "#E6E6E6 #CCCCCC #B3B3B3 #999999 #808080 #666666 #4D4D4D #333333 #191919 #000000"},
        {"  #3498db ", "#48A2DF #5DADE2 #71B7E6 #85C1E9 #9ACCED #AED6F1 #C2E0F4 #D6EAF8 #EBF5FB #FFFFFF",
         "#2F89C5 #2A7AAF #246A99 #1F5B83 #1A4C6E #153D58 #102E42 #0A1E2C #050F16 #000000"},
        {"#12345", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hexes(SwatchKind::tint, QString::fromLatin1(c.base)), c.tints) << c.base;
        EXPECT_EQ(hexes(SwatchKind::shade, QString::fromLatin1(c.base)), c.shades) << c.base;
    }
    EXPECT_EQ(shadeStep(9, {5, 15, 25}), (Rgb{0, 1, 2}));
    EXPECT_EQ(tintShadeSwatches(SwatchKind::tint, u"#39d").front().hex, formatHexColor(tintStep(1, {51, 153, 221})));
}

TEST(TintShade, SwatchesCarryTheirPositionAndColour)
{
    const QList<Swatch> shades = tintShadeSwatches(SwatchKind::shade, u"#3498DB");
    ASSERT_EQ(shades.size(), 10);
    EXPECT_EQ(shades[0], (Swatch{"shade-0", "#2F89C5", {47, 137, 197}}));
    EXPECT_EQ(shades[9].id, "shade-9");
    EXPECT_EQ(tintShadeSwatches(SwatchKind::tint, u"#3498DB")[2].id, "tint-2");
}

TEST(CopiedSwatchMark, EachResetClearsOnlyItsOwnMark)
{
    constexpr int resetMs = 150;
    CopiedSwatchMark mark(resetMs);
    QList<std::optional<QString>> seen;
    QObject::connect(&mark, &CopiedSwatchMark::copiedIdChanged, [&](const std::optional<QString>& id) { seen << id; });

    // A later copy of another swatch moves the mark; the first reset then leaves it.
    // What the mark names once the first copy's reset has come, before the second's.
    mark.markCopied("tint-2");
    std::optional<QString> afterFirstReset;
    testing_support::AfterTimer afterFirst(resetMs, [&] { afterFirstReset = mark.copiedId(); });
    mark.markCopied("shade-4");
    ASSERT_TRUE(afterFirst.waitFired());
    ASSERT_TRUE(testing_support::waitUntil([&] { return !mark.copiedId(); }));
    EXPECT_EQ(afterFirstReset, "shade-4");
    EXPECT_EQ(seen, (QList<std::optional<QString>>{QString("tint-2"), QString("shade-4"), std::nullopt}));

    // The same swatch twice: its mark ends on the first copy's time.
    mark.markCopied("tint-0");
    std::optional<QString> afterFirstCopysReset = QStringLiteral("not read");
    testing_support::AfterTimer afterFirstAgain(resetMs, [&] { afterFirstCopysReset = mark.copiedId(); });
    mark.markCopied("tint-0");
    ASSERT_TRUE(afterFirstAgain.waitFired());
    EXPECT_EQ(afterFirstCopysReset, std::nullopt);
}

TEST(CopiedSwatchMark, ResetDiesWithTheScreen)
{
    auto* mark = new CopiedSwatchMark(20);
    mark->markCopied("tint-0");
    delete mark;
    // The reset must not touch the freed mark: a timer of its length, started after it, fires after it.
    testing_support::AfterTimer past(20, [] {});
    EXPECT_TRUE(past.waitFired());
}
