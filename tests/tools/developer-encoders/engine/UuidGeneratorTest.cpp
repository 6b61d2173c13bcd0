/*
 * Checks how 16 bytes become UUID text, generation from a working and a failing random source, the
 * capped history and the relative time wording. The history test swaps in a CountingRandom and a
 * TickingClock so that each UUID and timestamp can be predicted: draw n gives all bytes n, and
 * reading k gives start plus k−1 seconds.
 */
#include "tools/developer-encoders/engine/UuidGenerator.h"

#include "platform/core/Clock.h"
#include "platform/core/SecureRandom.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstring>

using namespace UuidGenerator;
using namespace Qt::StringLiterals;

namespace {

// Each draw fills the bytes with one value, counting up from 1: UUID n is made of the byte n.
class CountingRandom final : public SecureRandom {
public:
    // The history test expects UUID n to equal uuidOfByte(n), which only holds if each UUID takes
    // exactly one fill call; memset keeps the low byte of the count.
    bool fill(void* data, std::size_t size) override
    {
        std::memset(data, ++draws, size);
        return true;
    }
    int draws = 0;
};

class FailingRandom final : public SecureRandom {
public:
    // Reports failure without writing anything, so makeUuid has to produce its UUID some other
    // way.
    bool fill(void*, std::size_t) override { return false; }
};

// A clock that moves one second on at every reading.
class TickingClock final : public Clock {
public:
    // readings is mutable because now() is const; the first reading returns start itself.
    QDateTime now() const override { return start.addSecs(readings++); }
    QByteArray timeZoneId() const override { return "Europe/Berlin"; }
    QDateTime start = QDateTime(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC);
    mutable int readings = 0;
};

QString uuidOfByte(int value)
{
    std::uint8_t bytes[16];
    std::memset(bytes, value, sizeof bytes);
    return uuidFromBytes(bytes);
}

bool isVersion4Text(const QString& text)
{
    // The third group must start with 4, the fourth with 8, 9, a or b, and all hex digits must be
    // lowercase.
    static const QRegularExpression form(u"^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"_s);
    return form.match(text).hasMatch();
}

}  // namespace

TEST(UuidGenerator, TextFormSetsVersionAndVariant)
{
    EXPECT_EQ(uuidOfByte(0x00), u"00000000-0000-4000-8000-000000000000");
    EXPECT_EQ(uuidOfByte(0xFF), u"ffffffff-ffff-4fff-bfff-ffffffffffff");
    const std::uint8_t counting[16] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    // Byte 6, 0xCD, keeps its low nibble under version 4 and gives 4d. Byte 8, 0x01, gets its top
    // bits set to 10 and becomes 0x81. Together they give "4def" and "8123".
    EXPECT_EQ(uuidFromBytes(counting), u"01234567-89ab-4def-8123-456789abcdef");

    EXPECT_TRUE(isVersion4Text(makeUuid(SecureRandom::current())));
    // Without the secure source the tool still makes a random UUID of the same form.
    FailingRandom failing;
    EXPECT_TRUE(isVersion4Text(makeUuid(failing)));
}

TEST(UuidGenerator, HistoryKeepsTheTenNewestNewestFirst)
{
    CountingRandom random;
    TickingClock clock;
    History history;
    history.generateOne(clock, random);   // on opening: UUID 1
    history.generateFive(clock, random);  // 2…6
    ASSERT_EQ(history.entries().size(), 6u);
    EXPECT_EQ(history.entries()[0].uuid, uuidOfByte(6));
    EXPECT_EQ(history.entries()[4].uuid, uuidOfByte(2));
    EXPECT_EQ(history.entries()[5].uuid, uuidOfByte(1));

    // The eleventh UUID pushes out the first, so the list stays at ten with the newest first.
    history.generateFive(clock, random);  // 7…11: the one made on opening drops out
    ASSERT_EQ(history.entries().size(), 10u);
    for (int i = 0; i < 10; ++i) {
        // Entry i is UUID 11−i, read at clock reading 10−i, so its timestamp is start plus 10−i
        // seconds; this assumes one clock reading per UUID.
        EXPECT_EQ(history.entries()[std::size_t(i)].uuid, uuidOfByte(11 - i));
        // Each entry carries the moment it was made.
        EXPECT_EQ(history.entries()[std::size_t(i)].timestamp, clock.start.addSecs(10 - i));
    }

    history.clear();
    EXPECT_TRUE(history.entries().empty());
    history.generateOne(clock, random);
    EXPECT_EQ(history.entries().size(), 1u);
}

TEST(UuidGenerator, RelativeTimeTable)
{
    const QDateTime now(QDate(2024, 3, 15), QTime(12, 0), Qt::UTC);
    struct Case {
        qint64 offsetMs;
        QString text;
    } cases[] = {
        {0, u"0 sec. ago"_s},
        {-400, u"0 sec. ago"_s},
        {-5'000, u"5 sec. ago"_s},
        {-59'999, u"59 sec. ago"_s},
        {-60'000, u"1 min. ago"_s},
        {-2 * 3'600'000, u"2 hr. ago"_s},
        {-86'400'000, u"1 day ago"_s},
        {-3 * 86'400'000LL, u"3 days ago"_s},
        {-14 * 86'400'000LL, u"2 wk. ago"_s},
        {-40 * 86'400'000LL, u"1 mo. ago"_s},
        {-400 * 86'400'000LL, u"1 yr. ago"_s},
        {3'000, u"in 3 sec."_s},
    };
    // Counts are cut down, not rounded: −59,999 ms gives 59 sec and −400 ms gives 0. Larger gaps
    // switch to weeks, months and years (14 days is 2 wk., 40 days 1 mo.). A later time reads "in
    // 3 sec.".
    for (const Case& c : cases)
        EXPECT_EQ(relativeTime(now.addMSecs(c.offsetMs), now, "Europe/Berlin"), c.text) << c.offsetMs;
}
