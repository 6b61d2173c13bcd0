/*
 * Checks the random number model against a ScriptedRandom source, so every draw is known in
 * advance. The model takes minimum and maximum texts. generate() asks the source for 8 bytes per
 * attempt and maps them into the range. The result, its text, an optional error and a history of
 * at most ten draws, newest first, are then read back. Invalid ranges and failed draws set a
 * message but keep the previous number and history and emit no history signal.
 */
#include "tools/math/engine/RandomNumberModel.h"

#include "MathTestSupport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <limits>

namespace {

using math_test::ScriptedRandom;

constexpr std::int64_t kInt64Lowest = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kInt64Highest = std::numeric_limits<std::int64_t>::max();

TEST(RandomNumber, DrawsWithinTheRangeFromInjectedBytes)
{
    struct Case {
        QString min, max;
        std::vector<std::uint64_t> draws;  // 8-byte answers of the source, in order
        std::int64_t value;
        QString text;
    };
    // An accepted draw gives min + draw mod span, where span is max − min + 1. For example, in
    // 1..100, 41 gives 42 and 100 gives 1. A span of one gives min for any draw. Leading signs and
    // -0 are accepted. In the rejection case, 2^64 − 17 mod 100 is 99, so the third answer gives
    // 100.
    const Case cases[] = {
        {"1", "100", {41}, 42, "42"},
        {"1", "100", {99}, 100, "100"},
        {"1", "100", {100}, 1, "1"},
        {"7", "7", {123456789}, 7, "7"},
        {"-5", "5", {0}, -5, "-5"},
        {"+5", "6", {1}, 6, "6"},
        {"-0", "0", {5}, 0, "0"},
        // The whole range takes the draw as it is, read as a signed number.
        {"-9223372036854775808", "9223372036854775807", {0}, kInt64Lowest, "-9223372036854775808"},
        {"-9223372036854775808", "9223372036854775807", {UINT64_MAX}, kInt64Highest, "9223372036854775807"},
        // A span of 100 rejects the top 2^64 mod 100 = 16 draws and draws again.
        {"1", "100", {UINT64_MAX, UINT64_MAX - 15, UINT64_MAX - 16}, 1 + std::int64_t((UINT64_MAX - 16) % 100),
         QString::number(1 + (UINT64_MAX - 16) % 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.min.toStdString() + ".." + c.max.toStdString());
        // Each case uses its own source, so exhausted() shows that every scripted answer was used
        // and none were missing.
        ScriptedRandom random;
        for (std::uint64_t draw : c.draws)
            random.bytes(draw, 8);
        RandomNumberModel model(&random);
        model.setMinText(c.min);
        model.setMaxText(c.max);
        model.generate();
        EXPECT_EQ(model.error(), std::nullopt);
        EXPECT_EQ(model.result(), c.value);
        EXPECT_EQ(model.resultText(), c.text);
        EXPECT_TRUE(random.exhausted());
        // Only the successful draw enters the history.
        ASSERT_EQ(model.history().size(), 1);
        EXPECT_EQ(model.history().first().value, c.value);
    }
}

TEST(RandomNumber, WideUnevenRangeRedrawsTheTopSlice)
{
    // Min -1 and max 2^63 - 1: a span of 2^63 + 1, so every draw of 2^63 + 1 or more is drawn again.
    ScriptedRandom random;
    // The first answer, 2^64 − 1, is above the accepted limit and is drawn again. The second,
    // 2^63, is below the span 2^63 + 1, so it gives -1 + 2^63, the highest Int64.
    random.bytes(UINT64_MAX, 8).bytes(std::uint64_t(1) << 63, 8);
    RandomNumberModel model(&random);
    model.setMinText(u"-1"_qs);
    model.setMaxText(u"9223372036854775807"_qs);
    model.generate();
    EXPECT_EQ(model.result(), kInt64Highest);
    // Two requests mean exactly one redraw.
    EXPECT_EQ(random.requests, 2);
}

TEST(RandomNumber, MessagesKeepThePreviousNumber)
{
    ScriptedRandom random;
    random.bytes(9, 8);
    RandomNumberModel model(&random);
    EXPECT_EQ(model.resultText(), u"-"_qs);
    model.generate();
    // This 10 is the number that every failing case below must leave in place.
    ASSERT_EQ(model.result(), 10);

    struct Case {
        QString min, max, message;
    };
    // Reversed bounds have their own message. Any text that is not a plain signed Int64 gets the
    // invalid range message, including a leading or trailing space, a decimal, a separator, a lone
    // sign or an overflowing maximum. The last range is valid, but the source has no answer left,
    // so the fill fails.
    const Case cases[] = {
        {"10", "1", RandomNumberModel::reversedRangeMessage()},
        {"", "100", RandomNumberModel::invalidRangeMessage()},
        {" 5", "100", RandomNumberModel::invalidRangeMessage()},
        {"5 ", "100", RandomNumberModel::invalidRangeMessage()},
        {"1.5", "100", RandomNumberModel::invalidRangeMessage()},
        {"1,000", "2000", RandomNumberModel::invalidRangeMessage()},
        {"+", "100", RandomNumberModel::invalidRangeMessage()},
        {"1", "9223372036854775808", RandomNumberModel::invalidRangeMessage()},
        {"1", "100", RandomNumberModel::failedDrawMessage()},  // the script has nothing left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.min.toStdString() + ".." + c.max.toStdString());
        model.setMinText(c.min);
        model.setMaxText(c.max);
        // The spy is created per case, so its count covers only this generate() call.
        QSignalSpy history(&model, &RandomNumberModel::historyChanged);
        model.generate();
        EXPECT_EQ(model.error(), c.message);
        EXPECT_EQ(model.result(), 10);
        EXPECT_EQ(model.history().size(), 1);
        EXPECT_EQ(history.count(), 0);
    }
    EXPECT_EQ(random.requests, 2);  // only the valid ranges asked the source

    // The message stays while the fields change and goes with the next valid draw.
    model.setMinText(u"7"_qs);
    model.setMaxText(u"7"_qs);
    EXPECT_EQ(model.error(), RandomNumberModel::failedDrawMessage());
    random.bytes(0, 8);
    model.generate();
    EXPECT_EQ(model.error(), std::nullopt);
    EXPECT_EQ(model.result(), 7);
}

TEST(RandomNumber, HistoryOfTenAndClearing)
{
    ScriptedRandom random;
    RandomNumberModel model(&random);
    for (std::uint64_t i = 0; i < 11; ++i) {
        random.bytes(i, 8);
        model.generate();
    }
    // Draws 0 to 10 produced the numbers 1 to 11. The history keeps the ten newest, newest first,
    // so the first number, 1, has dropped out and 2 is last.
    ASSERT_EQ(model.history().size(), 10);
    EXPECT_EQ(model.history().first().value, 11);
    EXPECT_EQ(model.history().last().value, 2);

    // Equal numbers are separate entries.
    random.bytes(10, 8);
    model.generate();
    EXPECT_EQ(model.history()[0].value, model.history()[1].value);
    // Entries are told apart by id, not by value.
    EXPECT_NE(model.history()[0].id, model.history()[1].id);

    QSignalSpy history(&model, &RandomNumberModel::historyChanged);
    model.clearHistory();
    model.clearHistory();
    // Clearing an already empty history emits nothing, so two clears give one signal. The shown
    // result stays at 11.
    EXPECT_EQ(history.count(), 1);
    EXPECT_TRUE(model.history().isEmpty());
    EXPECT_EQ(model.result(), 11);
}

}  // namespace
