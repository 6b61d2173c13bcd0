/*
 * Checks LoremIpsum's bias-free uniform draw, its word and paragraph generation, the count
 * stepping for its buttons, and its header text. Generation reads raw 64-bit values from a
 * RandomSource; scripted replays chosen draw results so exact sentences can be asserted. The
 * expectations fix the draw order for each sentence: a length draw, a comma-position draw only
 * once the sentence has six or more words, then an ending draw in which 0 of 10 gives a question
 * mark.
 */
#include "tools/text/engine/LoremIpsum.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <deque>
#include <utility>

namespace {

using LoremIpsum::Mode;

// Plays back draws: each pair is (result, bound) of one uniform draw, turned into the raw value that
// lands in the middle of that result's slice.
LoremIpsum::RandomSource scripted(std::deque<std::pair<std::uint64_t, std::uint64_t>> draws)
{
    // The queue sits behind a shared_ptr so every copy of the returned callable pops from one
    // sequence.
    auto queue = std::make_shared<std::deque<std::pair<std::uint64_t, std::uint64_t>>>(std::move(draws));
    return [queue]() -> std::uint64_t {
        if (queue->empty()) {
            // An exhausted script records a failure instead of aborting, and returns 0 so the
            // generator call still finishes.
            ADD_FAILURE() << "more draws than scripted";
            return 0;
        }
        const auto [result, bound] = queue->front();
        queue->pop_front();
        // Gives (2*result+1)/(2*bound) of 2^64, the midpoint of slice result among bound equal
        // slices; e.g. result 7 of bound 8 gives 15/16 of 2^64. The 128-bit intermediate keeps the
        // shift by 64 from overflowing.
        return static_cast<std::uint64_t>(((static_cast<unsigned __int128>(2 * result + 1) << 64) / (2 * bound)));
    };
}

TEST(LoremIpsum, UniformDrawRejectsTheBiasedSlice)
{
    // For a bound of 3 the raw value 0 falls in the rejected slice, so the next value decides.
    std::deque<std::uint64_t> values{0, UINT64_MAX};
    auto source = [&values] { const auto v = values.front(); values.pop_front(); return v; };
    // UINT64_MAX lands in the top slice, so the second value yields 2, and both values are
    // consumed.
    EXPECT_EQ(LoremIpsum::uniform(source, 3), 2u);
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(LoremIpsum::uniform(scripted({{7, 8}}), 8), 7u);
}

TEST(LoremIpsum, ShortCountsMakeOneSentence)
{
    // Count 1: length draw, no comma draw, then the ending: 0 of 10 is a question.
    EXPECT_EQ(LoremIpsum::words(1, scripted({{3, 8}, {5, 10}})), "Lorem.");
    EXPECT_EQ(LoremIpsum::words(1, scripted({{3, 8}, {0, 10}})), "Lorem?");
    EXPECT_EQ(LoremIpsum::words(5, scripted({{0, 8}, {9, 10}})), "Lorem ipsum dolor sit amet.");
    // Six words: the comma goes after the fourth or the fifth word.
    EXPECT_EQ(LoremIpsum::words(6, scripted({{0, 8}, {0, 2}, {4, 10}})), "Lorem ipsum dolor sit, amet consectetur.");
    EXPECT_EQ(LoremIpsum::words(6, scripted({{0, 8}, {1, 2}, {4, 10}})), "Lorem ipsum dolor sit amet, consectetur.");
    EXPECT_EQ(LoremIpsum::words(0, scripted({})), "");
}

TEST(LoremIpsum, SentencesRunOnThroughTheTable)
{
    EXPECT_EQ(LoremIpsum::words(9, scripted({{0, 8}, {0, 4}, {1, 10}, {0, 8}, {1, 10}})),
              "Lorem ipsum dolor sit, amet consectetur adipiscing elit. Sed.");
    EXPECT_EQ(LoremIpsum::words(9, scripted({{5, 8}, {4, 5}, {1, 10}})),
              "Lorem ipsum dolor sit amet consectetur adipiscing elit, sed.");

    // Twelve sentences of 8 and one of 15 use up the 111 table words; the next sentence starts over.
    std::deque<std::pair<std::uint64_t, std::uint64_t>> draws;
    for (int i = 0; i < 12; ++i)
        draws.insert(draws.end(), {{0, 8}, {0, 4}, {1, 10}});
    // Twelve sentences of 8 plus one of 15 make 96 + 15 = 111 words. A count of 119 leaves 8 for
    // one more sentence that restarts at "Lorem".
    draws.insert(draws.end(), {{7, 8}, {0, 11}, {1, 10}, {0, 8}, {0, 4}, {1, 10}});
    const QString text = LoremIpsum::words(119, scripted(draws));
    EXPECT_TRUE(text.endsWith(" adipisci. Lorem ipsum dolor sit, amet consectetur adipiscing elit.")) << qPrintable(text);
}

TEST(LoremIpsum, SystemRandomGivesExactlyTheCount)
{
    const LoremIpsum::RandomSource random = LoremIpsum::systemRandom();
    for (const qint64 count : {1, 7, 50, 500}) {
        const QString text = LoremIpsum::words(count, random);
        const QStringList words = text.split(u' ');
        ASSERT_EQ(words.size(), count);
        EXPECT_TRUE(text.endsWith(u'.') || text.endsWith(u'?'));
        EXPECT_EQ(LoremIpsum::header(text, Mode::words), QString::number(count) + " words");
        // Punctuation is stripped before the first three words are compared, and mid(0, count)
        // shortens the expected opening when count is 1.
        const QStringList start = QString(text).remove(QRegularExpression("[,.?]")).split(u' ').mid(0, 3);
        EXPECT_EQ(start.join(u' '), QStringList({"Lorem", "ipsum", "dolor"}).mid(0, count).join(u' '));
    }
}

TEST(LoremIpsum, ParagraphsRepeatAfterEight)
{
    const QStringList nine = LoremIpsum::paragraphs(9).split(QStringLiteral("\n\n"));
    ASSERT_EQ(nine.size(), 9);
    EXPECT_TRUE(nine[0].startsWith("Lorem ipsum dolor sit amet, consectetur"));
    EXPECT_TRUE(nine[7].startsWith("Similique sunt in culpa"));
    EXPECT_EQ(nine[8], nine[0]);
    EXPECT_EQ(LoremIpsum::header(nine.join("\n\n"), Mode::paragraphs), "9 paragraphs");
    EXPECT_EQ(LoremIpsum::paragraphs(0), "");
}

TEST(LoremIpsum, CountButtonsStepWithinTheirRange)
{
    QList<qint64> down;
    for (qint64 count = 50; down.size() < 6;)
        down << (count = LoremIpsum::decremented(Mode::words, count));
    EXPECT_EQ(down, QList<qint64>({40, 30, 20, 10, 1, 1}));

    qint64 count = 1;
    for (int i = 0; i < 49; ++i)
        count = LoremIpsum::incremented(Mode::words, count);
    // After 49 steps from 1 the count is 491; one more step lands exactly on the cap of 500 and
    // further steps stay there.
    EXPECT_EQ(count, 491);
    EXPECT_EQ(LoremIpsum::incremented(Mode::words, count), 500);
    EXPECT_EQ(LoremIpsum::incremented(Mode::words, 500), 500);

    EXPECT_EQ(LoremIpsum::decremented(Mode::paragraphs, 2), 1);
    EXPECT_EQ(LoremIpsum::decremented(Mode::paragraphs, 1), 1);
    EXPECT_EQ(LoremIpsum::incremented(Mode::paragraphs, 19), 20);
    EXPECT_EQ(LoremIpsum::incremented(Mode::paragraphs, 20), 20);
}

TEST(LoremIpsum, SwitchingToParagraphsCapsTheCount)
{
    // Switching to paragraphs caps a count of 50 at 10 but leaves 7 alone. Switching to words
    // keeps the count as it is.
    EXPECT_EQ(LoremIpsum::countAfterSwitch(Mode::paragraphs, 50), 10);
    EXPECT_EQ(LoremIpsum::countAfterSwitch(Mode::paragraphs, 7), 7);
    EXPECT_EQ(LoremIpsum::countAfterSwitch(Mode::words, 10), 10);
}

TEST(LoremIpsum, HeaderCountsForTheCurrentMode)
{
    EXPECT_EQ(LoremIpsum::header("", Mode::words), "Generated text");
    EXPECT_EQ(LoremIpsum::header("", Mode::paragraphs), "Generated text");
    const QString fifty = LoremIpsum::words(50, LoremIpsum::systemRandom());
    // Fifty words from words() count as a single paragraph. In words mode, tabs, line feeds and
    // doubled spaces all separate words, giving four here.
    EXPECT_EQ(LoremIpsum::header(fifty, Mode::paragraphs), "1 paragraphs");
    EXPECT_EQ(LoremIpsum::header("a\tb\ncd  e\xc2\xa0", Mode::words), "4 words");
}

}  // namespace
