/*
 * Drives RandomColorModel and ColorPickerModel with scripted draws so every colour is known in
 * advance. It checks which colours enter the random model's history, and that the picker's texts
 * follow the selected colour. QSignalSpy counts change signals, showing which operations emit and
 * which leave the state and signals alone.
 */
#include "tools/colors/engine/ColorPickerModel.h"
#include "tools/colors/engine/RandomColorModel.h"

#include "ColorTestSupport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

TEST(RandomColorModel, HistoryKeepsTheTenColoursShownBeforeTheLastTenClicks)
{
    RandomColorModel model;
    EXPECT_EQ(model.currentColor(), (Rgb{52, 152, 219}));
    // Colour n is (n, n, n): shown on opening as 0, then 1 … 12 by twelve clicks.
    std::deque<std::uint64_t> draws;
    for (std::uint64_t n = 0; n <= 12; ++n)
        draws.insert(draws.end(), {n, n, n});
    ScriptedRandom random(draws);
    // drawCurrent replaces the current colour without recording the previous one.
    ASSERT_TRUE(model.drawCurrent(random));
    EXPECT_TRUE(model.history().isEmpty());

    // Each generate puts the colour it replaces at the front of the history.
    ASSERT_TRUE(model.generate(random));
    EXPECT_EQ(model.history(), (QList<Rgb>{{0, 0, 0}}));
    for (int click = 2; click <= 12; ++click)
        ASSERT_TRUE(model.generate(random));
    EXPECT_EQ(model.currentColor(), (Rgb{12, 12, 12}));
    QList<Rgb> expected;
    // Newest first and at most ten: after twelve clicks, colours 11 down to 2 remain and 0 and 1
    // have dropped off.
    for (int n = 11; n >= 2; --n)
        expected << Rgb{n, n, n};
    EXPECT_EQ(model.history(), expected);

    // A failed draw changes nothing.
    QSignalSpy historyChanges(&model, &RandomColorModel::historyChanged);
    EXPECT_FALSE(model.generate(random));
    EXPECT_EQ(model.history(), expected);
    EXPECT_EQ(historyChanges.count(), 0);
}

TEST(RandomColorModel, ClearingEmptiesHistoryOnlyAndTwiceIsHarmless)
{
    RandomColorModel model;
    ScriptedRandom random({1, 2, 3, 4, 5, 6, 4, 5, 6});
    ASSERT_TRUE(model.generate(random));
    ASSERT_TRUE(model.generate(random));
    // The same colour may come up again; it is not compared with anything.
    ASSERT_TRUE(model.generate(random));
    // The starting colour counts as shown, so it enters the history on the first click.
    EXPECT_EQ(model.history(), (QList<Rgb>{{4, 5, 6}, {1, 2, 3}, {52, 152, 219}}));
    QSignalSpy historyChanges(&model, &RandomColorModel::historyChanged);
    model.clearHistory();
    model.clearHistory();
    EXPECT_TRUE(model.history().isEmpty());
    // Clearing an empty history emits nothing, so only one change is counted.
    EXPECT_EQ(historyChanges.count(), 1);
    EXPECT_EQ(model.currentColor(), (Rgb{4, 5, 6}));
}

TEST(ColorPickerModel, TextsFollowTheColour)
{
    ColorPickerModel model;
    EXPECT_EQ(model.texts(), (ColorTexts{"#FF0000", "rgb(255, 0, 0)", "hsl(0, 100%, 50%)"}));
    QSignalSpy textChanges(&model, &ColorPickerModel::textsChanged);

    struct Case {
        ColorF color;
        ColorTexts texts;
    } cases[] = {
        {{0.5, 0, 0}, {"#800000", "rgb(128, 0, 0)", "hsl(0, 100%, 25%)"}},
        {colorFromRGB({255, 0, 1}), {"#FF0001", "rgb(255, 0, 1)", "hsl(360, 100%, 50%)"}},
        {colorFromRGB({52, 152, 219}), {"#3498DB", "rgb(52, 152, 219)", "hsl(204, 70%, 53%)"}},
    };
    for (const Case& c : cases) {
        model.setSelectedColor(c.color);
        EXPECT_EQ(model.texts(), c.texts);
    }
    EXPECT_EQ(textChanges.count(), 3);

    // A colour with no channels keeps the previous texts.
    model.setSelectedColor({std::nan(""), 0, 0});
    EXPECT_EQ(model.texts().hex, "#3498DB");
}

TEST(ColorPickerModel, RandomStartUsesFullPrecisionComponents)
{
    ColorPickerModel model;
    const std::uint64_t top = std::uint64_t(1) << 53;
    // Channels are taken in red, green, blue order: 2^53 → 1.0, 2^52 → 0.5, 0 → 0, and 0.5 rounds
    // to 0x80 in the hex text.
    ScriptedRandom random({top, top / 2, 0});
    ASSERT_TRUE(model.pickRandomColor(random));
    EXPECT_EQ(model.selectedColor(), (ColorF{1.0, 0.5, 0.0}));
    EXPECT_EQ(model.texts().hex, "#FF8000");
    // The script is used up, so the pick fails and the previous colour and texts stay.
    EXPECT_FALSE(model.pickRandomColor(random));
    EXPECT_EQ(model.texts().hex, "#FF8000");
}
