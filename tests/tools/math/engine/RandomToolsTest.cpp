/*
 * Checks the coin flip and dice roller models against a ScriptedRandom source. A toss has two
 * steps: startFlip() claims it and refuses another while it runs, then flipCoin() draws one byte
 * and records the face, counts, streak and ten-entry history. roll() draws four bytes per die,
 * applies the faces only if every draw succeeds, and leaves the model rolling until endEmphasis().
 * On a failed draw, both models keep their shown result and history and raise an alert that must
 * be dismissed.
 */
#include "tools/math/engine/CoinFlipModel.h"
#include "tools/math/engine/DiceRollerModel.h"

#include "MathTestSupport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using math_test::ScriptedRandom;

// Tosses once with the given byte.
void toss(CoinFlipModel& model, ScriptedRandom& random, std::uint8_t byte)
{
    // ASSERT_TRUE inside a void helper returns only from the helper, so a refused start is
    // reported but the calling test goes on.
    random.bytes(byte, 1);
    ASSERT_TRUE(model.startFlip());
    model.flipCoin();
}

TEST(CoinFlip, LowestBitDecidesAndOneByteIsDrawnPerToss)
{
    ScriptedRandom random;
    CoinFlipModel model(&random);
    EXPECT_EQ(model.resultText(), u"Tap Flip to start"_qs);

    // The face follows the lowest bit, so even bytes give heads and odd bytes give tails: 0xFE is
    // heads and 0x81 is tails.
    const std::pair<std::uint8_t, CoinResult> cases[] = {
        {0x00, CoinResult::heads}, {0x01, CoinResult::tails}, {0xFE, CoinResult::heads}, {0x81, CoinResult::tails}};
    for (const auto& [byte, face] : cases) {
        toss(model, random, byte);
        EXPECT_EQ(model.result(), face) << int(byte);
    }
    // Four tosses made four requests, one byte each.
    EXPECT_EQ(random.requests, 4);
    EXPECT_EQ(model.resultText(), u"Tails"_qs);
    EXPECT_EQ(model.countsText(), u"H:2 T:2"_qs);
    EXPECT_FALSE(model.isFlipping());
}

TEST(CoinFlip, OnlyOneTossAtATime)
{
    ScriptedRandom random;
    CoinFlipModel model(&random);
    QSignalSpy flipping(&model, &CoinFlipModel::isFlippingChanged);
    EXPECT_TRUE(model.startFlip());
    // A second start while a toss is running is refused.
    EXPECT_FALSE(model.startFlip());
    EXPECT_TRUE(model.isFlipping());
    random.bytes(0, 1);
    model.flipCoin();
    EXPECT_FALSE(model.isFlipping());
    // The spy counts the start and the end of the one toss. The refused start emitted nothing.
    EXPECT_EQ(flipping.count(), 2);
}

TEST(CoinFlip, StreaksCountsAndTheTenNewest)
{
    ScriptedRandom random;
    CoinFlipModel model(&random);
    toss(model, random, 0);
    // One toss is not a streak. Streak text appears from two equal faces in a row.
    EXPECT_EQ(model.streakText(), std::nullopt);
    EXPECT_EQ(model.countsText(), u"H:1 T:0"_qs);
    toss(model, random, 0);
    EXPECT_EQ(model.streakText(), u"2 heads in a row"_qs);
    toss(model, random, 1);
    EXPECT_EQ(model.streakText(), std::nullopt);
    toss(model, random, 1);
    EXPECT_EQ(model.streakText(), u"2 tails in a row"_qs);

    // Twelve more tails make fourteen tails in a row, yet the history, streak and counts all cover
    // only the ten newest tosses.
    for (int i = 0; i < 12; ++i)
        toss(model, random, 1);
    EXPECT_EQ(model.history().size(), 10);
    EXPECT_EQ(model.streakText(), u"10 tails in a row"_qs);
    EXPECT_EQ(model.countsText(), u"H:0 T:10"_qs);
    EXPECT_NE(model.history()[0].id, model.history()[1].id);
}

TEST(CoinFlip, FailedDrawKeepsResultAndHistoryAndRaisesTheAlert)
{
    ScriptedRandom random;
    CoinFlipModel model(&random);
    toss(model, random, 1);
    QSignalSpy history(&model, &CoinFlipModel::historyChanged);
    QSignalSpy result(&model, &CoinFlipModel::resultChanged);
    // The scripted failure makes the next fill return false.
    random.failure();
    ASSERT_TRUE(model.startFlip());
    model.flipCoin();
    EXPECT_TRUE(model.flipError());
    EXPECT_FALSE(model.isFlipping());
    EXPECT_EQ(model.result(), CoinResult::tails);
    EXPECT_EQ(model.history().size(), 1);
    // Neither history nor result signals, so views keep the earlier tails.
    EXPECT_EQ(history.count() + result.count(), 0);
    model.dismissError();
    EXPECT_FALSE(model.flipError());
    EXPECT_TRUE(model.startFlip());  // the user can try again at once
}

TEST(CoinFlip, ClearingHistoryKeepsTheFace)
{
    ScriptedRandom random;
    CoinFlipModel model(&random);
    toss(model, random, 0);
    toss(model, random, 0);
    QSignalSpy history(&model, &CoinFlipModel::historyChanged);
    model.clearHistory();
    model.clearHistory();  // a second delivery finds it empty
    EXPECT_EQ(history.count(), 1);
    EXPECT_TRUE(model.history().isEmpty());
    // The face stays, but the streak goes with the history.
    EXPECT_EQ(model.result(), CoinResult::heads);
    EXPECT_EQ(model.streakText(), std::nullopt);
}

// Each die takes a four-byte answer, and its face is draw mod sides + 1, with no redraw. For
// example, 0xFFFFFFFF mod 20 is 15, giving 16, and 0x01020304 is 16909060, which mod 100 is 60,
// giving 61.
TEST(DiceRoller, DrawsFourBytesPerDieWithPlainRemainder)
{
    ScriptedRandom random;
    DiceRollerModel model(&random);
    // A new roller starts at two six-sided dice.
    EXPECT_EQ(model.diceCount(), 2);
    EXPECT_EQ(model.diceType(), DiceType::d6);

    struct Case {
        int count;
        DiceType type;
        std::vector<std::uint32_t> draws;
        QList<int> faces;
        QString dice, values;
        std::optional<QString> total;
    };
    // A single die has no total line. More dice join their faces with plus signs and show an "=
    // total" line.
    const Case cases[] = {
        {1, DiceType::d6, {3}, {4}, "1d6", "4", std::nullopt},
        {2, DiceType::d6, {0, 5}, {1, 6}, "2d6", "1 + 6", "= 7"},
        {3, DiceType::d20, {0xFFFFFFFF, 20, 39}, {16, 1, 20}, "3d20", "16 + 1 + 20", "= 37"},
        {6, DiceType::d100, {99, 100, 0x01020304, 7, 250, 1}, {100, 1, 61, 8, 51, 2}, "6d100",
         "100 + 1 + 61 + 8 + 51 + 2", "= 223"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dice.toStdString());
        model.setDiceCount(c.count);
        model.setDiceType(c.type);
        for (std::uint32_t draw : c.draws)
            random.bytes(draw, 4);
        EXPECT_TRUE(model.roll());
        // Exactly one answer per die was used.
        EXPECT_TRUE(random.exhausted());
        EXPECT_EQ(model.results(), c.faces);
        const DiceHistoryEntry& entry = model.history().first();
        EXPECT_EQ(entry.dice, c.dice);
        EXPECT_EQ(entry.valuesText(), c.values);
        EXPECT_EQ(entry.totalText(), c.total);
        EXPECT_EQ(entry.total, model.total());
    }
}

TEST(DiceRoller, RollIsAllOrNothing)
{
    ScriptedRandom random;
    DiceRollerModel model(&random);
    model.setDiceCount(3);
    random.bytes(1, 4).bytes(2, 4).bytes(3, 4);
    ASSERT_TRUE(model.roll());
    // With the emphasis ended, any change of the rolling state caused by the failing roll would
    // show up in the rolling spy.
    model.endEmphasis();

    QSignalSpy results(&model, &DiceRollerModel::resultsChanged);
    QSignalSpy history(&model, &DiceRollerModel::historyChanged);
    QSignalSpy rolling(&model, &DiceRollerModel::isRollingChanged);
    // The second die fails, so the whole roll is dropped, including the first die's draw of 4. The
    // faces stay 2, 3 and 4 from the earlier draws 1, 2 and 3.
    random.bytes(4, 4).failure().bytes(5, 4);
    EXPECT_FALSE(model.roll());
    EXPECT_TRUE(model.rollFailed());
    EXPECT_EQ(model.results(), (QList<int>{2, 3, 4}));
    EXPECT_EQ(model.total(), 9);
    EXPECT_EQ(model.history().size(), 1);
    EXPECT_EQ(results.count() + history.count() + rolling.count(), 0);
    EXPECT_EQ(DiceRollerModel::failureTitle(), u"Roll Failed"_qs);
    EXPECT_EQ(kSecureRandomFailureMessage, u"Could not generate a secure random result. Please try again."_qs);
    model.dismissRollFailure();
    EXPECT_FALSE(model.rollFailed());

    // Before any roll, a failure leaves the empty start.
    ScriptedRandom failing;
    // With no earlier roll, there is nothing to keep, so the results and history stay empty.
    failing.failure();
    DiceRollerModel fresh(&failing);
    EXPECT_FALSE(fresh.roll());
    EXPECT_TRUE(fresh.results().isEmpty());
    EXPECT_TRUE(fresh.history().isEmpty());
}

TEST(DiceRoller, PickersHistoryAndEmphasis)
{
    ScriptedRandom random;
    DiceRollerModel model(&random);
    // Counts 0 and 7 are ignored and the default of 2 stays.
    model.setDiceCount(0);
    model.setDiceCount(7);
    EXPECT_EQ(model.diceCount(), 2);

    for (int i = 0; i < 11; ++i) {
        // Roll i draws i and then 0, giving faces i mod 6 + 1 and 1.
        random.bytes(std::uint32_t(i), 4).bytes(0, 4);
        ASSERT_TRUE(model.roll());
        // Each successful roll enters the emphasis, which lasts until endEmphasis().
        EXPECT_TRUE(model.isRolling());
    }
    EXPECT_EQ(model.history().size(), 10);
    EXPECT_EQ(model.history().first().results, (QList<int>{5, 1}));  // 10 % 6 + 1
    EXPECT_EQ(model.history().last().results, (QList<int>{2, 1}));  // the first roll dropped out
    model.endEmphasis();
    EXPECT_FALSE(model.isRolling());

    // Changing the pickers neither rolls nor touches the shown roll.
    model.setDiceType(DiceType::d20);
    model.setDiceCount(1);
    EXPECT_EQ(model.results(), (QList<int>{5, 1}));
    model.clearHistory();
    EXPECT_TRUE(model.history().isEmpty());
    // Clearing the history keeps the shown roll, whose total is 5 + 1 = 6.
    EXPECT_EQ(model.total(), 6);

    EXPECT_EQ(diceTypeFromRawValue(20), DiceType::d20);
    // Only known sizes map to a type, so 3 gives none.
    EXPECT_EQ(diceTypeFromRawValue(3), std::nullopt);
    EXPECT_EQ(displayText(DiceType::d100), u"d100"_qs);
}

}  // namespace
