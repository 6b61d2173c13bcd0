/*
 * Tests the Unix timestamp helpers: reading typed text as seconds, limiting seconds to the
 * millisecond range a date can hold, ISO text with expanded years, date rows in a given locale and
 * zone, relative text, rows for a picked moment, and the model that reads a Clock. Relative texts
 * are measured against the fixed kNow, so they do not depend on the real time. TickingClock makes
 * every reading of the clock visible, which lets the model test count how often it reads.
 */
#include "tools/math/engine/UnixTimestamp.h"

#include "MathTestSupport.h"
#include "platform/core/Clock.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace unix_time;

// kNow, 2025-06-15 12:00 UTC, is what makes the epoch "55 years ago" below.
const QDateTime kNow(QDate(2025, 6, 15), QTime(12, 0), Qt::UTC);

// Keeps only the value of each row, dropping the labels, so whole row lists compare as plain
// strings.
QStringList values(const QList<TimestampRow>& rows)
{
    QStringList out;
    for (const TimestampRow& row : rows)
        out.append(row.value);
    return out;
}

TEST(UnixTimestamp, ParsesTheWholeTextAsUnscaledSeconds)
{
    // The whole text must be a number: no trimming, no thousands separators and no suffix. A sign,
    // an exponent and hex are accepted. Large values are not treated as milliseconds, so
    // 1700000000000 stays 1.7e12 seconds.
    const std::pair<QString, std::optional<double>> cases[] = {
        {"0", 0.0}, {"1.5", 1.5}, {"-86400", -86400.0}, {"1e9", 1e9}, {"+7", 7.0}, {"0x10", 16.0},
        {"1700000000000", 1.7e12}, {"", std::nullopt}, {" ", std::nullopt}, {" 1700000000", std::nullopt},
        {"1700000000 ", std::nullopt}, {"1,700,000,000", std::nullopt}, {"5s", std::nullopt},
    };
    for (const auto& [text, seconds] : cases)
        EXPECT_EQ(parseTimestamp(text), seconds) << text.toStdString();
    // Infinity and NaN parse as numbers; they are turned away later, by millisecondsFromSeconds.
    EXPECT_TRUE(std::isinf(*parseTimestamp(u"inf")));
    EXPECT_TRUE(std::isnan(*parseTimestamp(u"NaN")));
}

TEST(UnixTimestamp, IsoTextForEveryYear)
{
    // Years outside 0 to 9999 use the expanded ISO form, a sign and six digits: +010000, or year
    // -1 as -000001. Negative fractions step back into the day before, so -0.5 s is 23:59:59.500
    // on 1969-12-31. 8.64e12 s is the last accepted value.
    const std::pair<double, QString> cases[] = {
        {0, "1970-01-01T00:00:00.000Z"},
        {1.5, "1970-01-01T00:00:01.500Z"},
        {1.001, "1970-01-01T00:00:01.001Z"},
        {-0.5, "1969-12-31T23:59:59.500Z"},
        {-86400, "1969-12-31T00:00:00.000Z"},
        {1e9, "2001-09-09T01:46:40.000Z"},
        {951782400, "2000-02-29T00:00:00.000Z"},
        {253402300799.999, "9999-12-31T23:59:59.999Z"},
        {253402300800, "+010000-01-01T00:00:00.000Z"},
        {1700000000000, "+055840-11-08T22:13:20.000Z"},
        {-62198755200, "-000001-01-01T00:00:00.000Z"},
        {8.64e12, "+275760-09-13T00:00:00.000Z"},
    };
    for (const auto& [seconds, text] : cases) {
        SCOPED_TRACE(seconds);
        const auto millis = millisecondsFromSeconds(seconds);
        // ASSERT stops this case on nullopt before the dereference below.
        ASSERT_TRUE(millis);
        EXPECT_EQ(isoText(*millis), text);
    }
    // Anything past that range either way, the infinities and NaN all give nullopt.
    for (double far : {8.64e12 + 1, -1e300, double(INFINITY), -double(INFINITY), double(NAN)})
        EXPECT_EQ(millisecondsFromSeconds(far), std::nullopt) << far;
}

TEST(UnixTimestamp, DateRowsInTheLocaleAndZone)
{
    // Rows come in the order Local in the given zone, UTC, ISO and Relative. Berlin is GMT+1 in
    // January and GMT+2 under September's summer time, and en_US puts a narrow no-break space
    // (U+202F) before AM.
    const TimestampFormatters berlin("en_US", "Europe/Berlin");
    EXPECT_EQ(values(dateRows(0, kNow, berlin)),
              (QStringList{u"Thursday, January 1, 1970 at 1:00:00\u202FAM GMT+1"_qs,
                           u"Thursday, January 1, 1970 at 12:00:00\u202FAM UTC"_qs, "1970-01-01T00:00:00.000Z",
                           "55 years ago"}));
    const QList<TimestampRow> rows = dateRows(1e9, kNow, berlin);
    EXPECT_EQ(rows[0].label, u"Local"_qs);
    EXPECT_EQ(rows[3].label, u"Relative"_qs);
    EXPECT_EQ(rows[0].value, u"Sunday, September 9, 2001 at 3:46:40\u202FAM GMT+2"_qs);

    // Under de_DE the rows use 24-hour time and German wording.
    const TimestampFormatters tokyo("de_DE", "Asia/Tokyo");
    EXPECT_EQ(values(dateRows(1e9, kNow, tokyo)).mid(0, 2),
              (QStringList{u"Sonntag, 9. September 2001 um 10:46:40 GMT+9"_qs,
                           u"Sonntag, 9. September 2001 um 01:46:40 UTC"_qs}));

    // Beyond what a calendar can show, each row reads "-" rather than a wrapped or made-up date.
    for (double seconds : {double(INFINITY), double(NAN), 1e300})
        EXPECT_EQ(values(dateRows(seconds, kNow, berlin)), (QStringList{"-", "-", "-", "-"})) << seconds;
    // The far future still has its texts.
    EXPECT_EQ(values(dateRows(1.7e12, kNow, berlin))[3], u"in 53,815 years"_qs);
}

TEST(UnixTimestamp, RelativeTextTakesTheLargestWholeUnit)
{
    // Offsets are truncated to the largest whole unit: 999 ms is 0 seconds, 10 days is 1 week, 40
    // days is 1 month and 400 days is 1 year. A zero offset reads as future, "in 0 seconds".
    const TimestampFormatters formatters("en_US", "Europe/Berlin");
    const std::int64_t now = kNow.toMSecsSinceEpoch();
    const std::pair<std::int64_t, QString> cases[] = {
        {0, "in 0 seconds"},
        {999, "in 0 seconds"},
        {45'000, "in 45 seconds"},
        {-2 * 3'600'000, "2 hours ago"},
        {3 * 86'400'000, "in 3 days"},
        {10 * 86'400'000LL, "in 1 week"},
        {-40 * 86'400'000LL, "1 month ago"},
        {400 * 86'400'000LL, "in 1 year"},
    };
    for (const auto& [offset, text] : cases)
        EXPECT_EQ(formatters.relative(now + offset, kNow), text) << offset;
    EXPECT_EQ(TimestampFormatters("de_DE", "Europe/Berlin").relative(now - 2 * 3'600'000, kNow), u"vor 2 Stunden"_qs);
}

TEST(UnixTimestamp, PickedMomentRowsAndTheLiveClock)
{
    const QDateTime picked(QDate(2024, 6, 15), QTime(12, 34, 56, 789), Qt::UTC);
    EXPECT_EQ(values(timestampRows(picked)),
              (QStringList{"1718454896", "1718454896789", "2024-06-15T12:34:56.789Z"}));
    EXPECT_EQ(timestampRows(picked)[0].label, u"Unix (s)"_qs);
    // Before 1970 the seconds are truncated toward zero.
    const QDateTime beforeEpoch(QDate(1969, 12, 31), QTime(23, 59, 59, 500), Qt::UTC);
    // Half a second before the epoch is -500 ms but 0 whole seconds, not -1.
    EXPECT_EQ(values(timestampRows(beforeEpoch)), (QStringList{"0", "-500", "1969-12-31T23:59:59.500Z"}));
    // The live clock shows whole seconds only, dropping the 789 ms.
    EXPECT_EQ(liveClockText(picked), u"1718454896"_qs);
}

// A clock that moves on by 7 ms each time it is read.
class TickingClock final : public Clock {
public:
    // The clock starts at the given moment, and each reading is one step later than the one
    // before.
    explicit TickingClock(QDateTime start) : m_now(start) {}
    QDateTime now() const override
    {
        const QDateTime reading = m_now;
        // m_now is mutable so that the const now() can advance it after handing out the reading.
        m_now = m_now.addMSecs(7);
        return reading;
    }
    // The zone is fixed and does not depend on the machine running the test.
    QByteArray timeZoneId() const override { return "Europe/Berlin"; }

private:
    mutable QDateTime m_now;
};

TEST(UnixTimestampModel, NowReadsTheClockTwice)
{
    const QDateTime opened(QDate(2025, 6, 15), QTime(9, 0, 0, 250), Qt::UTC);
    // The moment passed in becomes the picked date; nothing is typed yet, so no message shows.
    UnixTimestampModel model(opened);
    EXPECT_EQ(model.pickedDate(), opened);
    EXPECT_FALSE(model.showsMessage());

    // The first reading, 09:59:59.995, fills the text with 1749981599. The second reading is 7 ms
    // later, 10:00:00.002, and becomes the picked date. So setToNow reads the clock twice, and
    // each of the two signals fires once.
    TickingClock clock(QDateTime(QDate(2025, 6, 15), QTime(9, 59, 59, 995), Qt::UTC));
    QSignalSpy input(&model, &UnixTimestampModel::tsInputChanged);
    QSignalSpy picked(&model, &UnixTimestampModel::pickedDateChanged);
    model.setToNow(clock);
    EXPECT_EQ(model.tsInput(), u"1749981599"_qs);
    // The second reading crossed into the next second, down to its millisecond.
    EXPECT_EQ(values(timestampRows(model.pickedDate())).mid(0, 2), (QStringList{"1749981600", "1749981600002"}));
    EXPECT_EQ(input.count(), 1);
    EXPECT_EQ(picked.count(), 1);

    // Setting the text it already holds emits nothing.
    model.setTsInput(u"1749981599"_qs);
    EXPECT_EQ(input.count(), 1);
    model.setTsInput(u" "_qs);
    EXPECT_TRUE(model.showsMessage());
    // "nan" parses, so the invalid-timestamp message hides again, while whitespace alone shows it.
    model.setTsInput(u"nan"_qs);
    EXPECT_FALSE(model.showsMessage());
    EXPECT_EQ(kInvalidTimestampMessage, u"Enter a valid Unix timestamp (seconds since 1970-01-01)"_qs);
}

}  // namespace
