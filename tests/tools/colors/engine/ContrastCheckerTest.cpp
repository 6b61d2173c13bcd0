#include "tools/colors/engine/ContrastChecker.h"

#include <gtest/gtest.h>

TEST(ContrastChecker, RatiosAndMarks)
{
    struct Case {
        const char* foreground;
        const char* background;
        const char* text;
        const char* marks;  // AA normal, AA large, AAA normal, AAA large
    } cases[] = {
        {"#000000", "#FFFFFF", "21.00:1", "++++"},
        {"#3498DB", "#3498DB", "1.00:1", "----"},
        {"#767676", "#FFFFFF", "4.54:1", "++-+"},
        {"#777777", "#FFFFFF", "4.48:1", "-+--"},
        // Shows 3.00 but is just below 3 (2.9953...): the mark judges the unrounded ratio.
        {"#959595", "#FFFFFF", "3.00:1", "----"},
        {"#949494", "#FFFFFF", "3.03:1", "-+--"},
        {"#595959", "#FFFFFF", "7.00:1", "++++"},
        // An unreadable text counts as black, whichever side it is on.
        {"#000000", "xyz", "1.00:1", "----"},
        {"#12", "#FFFFFF", "21.00:1", "++++"},
    };
    for (const Case& c : cases) {
        for (bool swapped : {false, true}) {
            const QString fg = QString::fromLatin1(swapped ? c.background : c.foreground);
            const QString bg = QString::fromLatin1(swapped ? c.foreground : c.background);
            const double ratio = contrastRatio(fg, bg);
            EXPECT_EQ(contrastRatioText(ratio), c.text) << c.foreground << " on " << c.background;
            QString marks;
            for (const WcagLevel& level : wcagLevels)
                marks += level.passes(ratio) ? u'+' : u'-';
            EXPECT_EQ(marks, c.marks) << c.foreground << " on " << c.background;
        }
    }
    EXPECT_NEAR(contrastRatio(u"#959595", u"#FFFFFF"), 2.9953, 0.0001);
    EXPECT_GT(contrastRatio(u"#595959", u"#FFFFFF"), 7.0);
}

TEST(ContrastChecker, LuminanceAndLevelTexts)
{
    EXPECT_EQ(relativeLuminance(u"#000000"), 0);
    EXPECT_EQ(relativeLuminance(u"#FFFFFF"), 1);
    EXPECT_EQ(relativeLuminance(u"nope"), 0);
    // 10 / 255 lies below the 0.04045 knee and is divided, not raised.
    EXPECT_DOUBLE_EQ(relativeLuminance(u"#0A0A0A"), 10 / 255.0 / 12.92);
    EXPECT_EQ(QString::fromUtf16(wcagLevels[1].label), "AA Large Text");
    EXPECT_EQ(QString::fromUtf16(wcagLevels[2].minimumText), "7.0:1");
}
