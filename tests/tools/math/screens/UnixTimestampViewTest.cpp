/*
 * Drives the Unix timestamp screen against a test clock and checks both directions. A typed
 * timestamp fills four date rows, and a picked date fills three timestamp rows. The main fixture
 * sets the clock to kOpened before opening the screen, and the clock only moves when a test
 * advances or sets it. The other fixtures open the screen themselves after setting a locale, to
 * check relative times and how the picker reads typed dates. The expected wall times assume a
 * local zone one hour ahead of UTC in winter and two in summer.
 */
#include "tools/math/screens/UnixTimestampView.h"

#include "MathScreenTesting.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/RowCopyButton.h"
#include "toolkit/ToolHeader.h"
#include "tools/math/engine/UnixTimestamp.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTest>
#include <QTimeZone>

namespace {

// 2023-11-14 22:13:20.250 UTC, a quarter second past 1700000000.
const QDateTime kOpened = QDateTime::fromMSecsSinceEpoch(1'700'000'000'250, Qt::UTC);

// Collects each row's value in row order, so a whole panel can be compared with one list.
QStringList values(const QList<TsResultRow*>& rows)
{
    QStringList out;
    for (const TsResultRow* row : rows)
        out.append(row->value());
    return out;
}

class UnixTimestampViewTest : public MathScreenTest {
protected:
    // The screen opens with the clock at kOpened.
    UnixTimestampViewTest() : screen((clock.setNow(kOpened), open<UnixTimestampView>(QStringLiteral("Unix Timestamp")))) {}

    std::unique_ptr<UnixTimestampView> screen;
    // view is bound to *screen, so it must stay declared after screen, which is initialised first.
    UnixTimestampView& view = *screen;
};

TEST_F(UnixTimestampViewTest, OpensOnTheMomentOfOpening)
{
    // The clock label shows whole seconds. The 250 ms of kOpened are dropped here, while the ms
    // and ISO rows below keep them.
    EXPECT_EQ(view.clockLabel()->text(), QStringLiteral("1700000000"));
    EXPECT_EQ(view.clockLabel()->accessibleName(), QStringLiteral("Current Unix time: 1700000000"));
    EXPECT_TRUE(view.timestampField()->hasFocus());
    EXPECT_EQ(view.timestampField()->placeholderText(), QStringLiteral("Enter Unix timestamp…"));
    EXPECT_FALSE(view.messageLabel()->isVisible());
    EXPECT_FALSE(view.dateRowsBlock()->isVisible());
    EXPECT_EQ(values(view.timestampRows()),
              (QStringList{"1700000000", "1700000000250", "2023-11-14T22:13:20.250Z"}));
    EXPECT_EQ(view.timestampRows()[1]->valueLabel()->accessibleName(), QStringLiteral("Unix (ms): 1700000000250"));
    // The picker shows the wall time in the user's zone.
    EXPECT_EQ(view.datePicker()->date(), QDate(2023, 11, 14));
    // 22:13 UTC reads as 23:13 in the local zone, which is one hour ahead in November.
    EXPECT_EQ(view.datePicker()->time().hour(), 23);
    EXPECT_EQ(view.datePicker()->time().minute(), 13);
}

TEST_F(UnixTimestampViewTest, TypedTimestampsShowTheFourDatesOrTheMessage)
{
    ::type(view.timestampField(), QStringLiteral("0"));
    ASSERT_TRUE(view.dateRowsBlock()->isVisible());
    EXPECT_FALSE(view.messageLabel()->isVisible());
    // The rows are the local date, the UTC date, ISO 8601 and the time relative to kOpened; 0 lies
    // 53 years before it.
    EXPECT_EQ(values(view.dateRows()),
              (QStringList{u"Thursday, January 1, 1970 at 1:00:00\u202FAM GMT+1"_qs,
                           u"Thursday, January 1, 1970 at 12:00:00\u202FAM UTC"_qs, "1970-01-01T00:00:00.000Z",
                           "53 years ago"}));
    EXPECT_EQ(view.dateRows()[2]->valueLabel()->accessibleName(), QStringLiteral("ISO 8601: 1970-01-01T00:00:00.000Z"));

    // Fractions, negatives, exponents and hex are read: 1e9 gives 2001-09-09T01:46:40Z and 0x10
    // gives 16 seconds. Surrounding space, a lone space or thousands separators give the message
    // instead.
    const std::pair<QString, const char*> cases[] = {
        {"1.5", "1970-01-01T00:00:01.500Z"},  {"-86400", "1969-12-31T00:00:00.000Z"},
        {"1e9", "2001-09-09T01:46:40.000Z"},  {"0x10", "1970-01-01T00:00:16.000Z"},
        {" ", nullptr},                       {" 1700000000", nullptr},
        {"1700000000 ", nullptr},             {"1,700,000,000", nullptr},
    };
    for (const auto& [typed, iso] : cases) {
        SCOPED_TRACE(typed.toStdString());
        view.timestampField()->setText(typed);
        EXPECT_EQ(view.messageLabel()->isVisible(), iso == nullptr);
        EXPECT_EQ(view.dateRowsBlock()->isVisible(), iso != nullptr);
        if (iso) {
            EXPECT_EQ(view.dateRows()[2]->value(), QString::fromUtf8(iso));
        }
    }
    EXPECT_EQ(view.messageLabel()->text(), QStringLiteral("Enter a valid Unix timestamp (seconds since 1970-01-01)"));
    // An empty field hides both the message and the dates, unlike a field holding only a space.
    view.timestampField()->clear();
    EXPECT_FALSE(view.messageLabel()->isVisible());
    EXPECT_FALSE(view.dateRowsBlock()->isVisible());
}

TEST_F(UnixTimestampViewTest, TheClockTicksAloneAndTheRelativeRowWaitsForTheUser)
{
    ::type(view.timestampField(), QStringLiteral("1700000090"));
    // 90 seconds after kOpened reads as "in 1 minute".
    EXPECT_EQ(view.dateRows()[3]->value(), QStringLiteral("in 1 minute"));

    // Three minutes later the clock label has updated on its own, but the relative row keeps the
    // moment it was worked out against.
    clock.advance(180'000);
    EXPECT_TRUE(testing_support::waitUntil([&] { return view.clockLabel()->text() == QStringLiteral("1700000180"); }));
    EXPECT_EQ(view.dateRows()[3]->value(), QStringLiteral("in 1 minute"));

    // Moving the focus away works the rows out again against the new moment.
    view.datePicker()->setFocus();
    // Against the new moment, 1700000180, the same timestamp lies 90 seconds in the past.
    EXPECT_EQ(view.dateRows()[3]->value(), QStringLiteral("1 minute ago"));
}

// LANG=C or C.UTF-8: Qt names the locale "C", which ICU does not know.
class UnixTimestampUnderTheCLocale : public MathScreenTest {
protected:
    // Holds the default locale at C for the whole of each test.
    ScopedDefaultLocale cLocale{QLocale::c()};
};

TEST_F(UnixTimestampUnderTheCLocale, RelativeTimesReadAsEnglish)
{
    clock.setNow(kOpened);
    auto screen = open<UnixTimestampView>(QStringLiteral("Unix Timestamp"));
    // Offsets from kOpened are -60 s, +90 s, +259300 s (just over 3 days), -87000 s and +90000 s,
    // each rounded to a whole unit.
    const std::pair<QString, QString> cases[] = {
        {"1699999940", "1 minute ago"}, {"1700000090", "in 1 minute"}, {"1700259300", "in 3 days"},
        {"1699913000", "1 day ago"},    {"1700090000", "in 1 day"},
    };
    for (const auto& [typed, relative] : cases) {
        screen->timestampField()->setText(typed);
        EXPECT_EQ(screen->dateRows()[3]->value(), relative) << typed.toStdString();
    }
}

using UnixTimestampPickerTest = MathScreenTest;

TEST_F(UnixTimestampPickerTest, ADateTypedOverThePickerIsReadAsTypedOrRefused)
{
    clock.setNow(kOpened);
    // The picked moment in Berlin, with the seconds it had at the opening.
    const auto picked = [](QDate date, int hour, int minute) {
        return QString::number(QDateTime(date, QTime(hour, minute, 20, 250), QTimeZone("Europe/Berlin")).toSecsSinceEpoch());
    };
    const struct {
        QLocale locale;
        QString shown;  // the picker's text, which says the locale is in effect
        std::vector<std::pair<QString, QString>> cases;  // typed, then the picker's seconds
        QString last;   // the picker's text at the end
    } locales[] = {
        // LANG=C or C.UTF-8: Qt names the locale "C", which ICU does not know.
        {QLocale::c(),
         "14 Nov 2023  23:13",
         {
             // A date alone keeps the time of day.
             {"3/4/2025", picked(QDate(2025, 3, 4), 23, 13)},
             {"2025-03-04 10:30", picked(QDate(2025, 3, 4), 10, 30)},
             {"12/25/1999, 7:05 pm", picked(QDate(1999, 12, 25), 19, 5)},
             {"4 Mar 2025  22:30", picked(QDate(2025, 3, 4), 22, 30)},
             // Refused: the picker keeps the last date read.
             {"3/4/2025 25:00", picked(QDate(2025, 3, 4), 22, 30)},
             {"25/12/1999", picked(QDate(2025, 3, 4), 22, 30)},
         },
         "4 Mar 2025  22:30"},
        {QLocale(QLocale::English, QLocale::UnitedStates),
         "11/14/2023  11:13 PM",
         {
             {"03.04.2025", picked(QDate(2025, 3, 4), 23, 13)},
             {"3/4/2025 10:30 PM", picked(QDate(2025, 3, 4), 22, 30)},
             {"13/4/2025", picked(QDate(2025, 3, 4), 22, 30)},
         },
         "3/4/2025  10:30 PM"},
        {QLocale(QLocale::German, QLocale::Germany),
         "14.11.2023  23:13",
         {
             {"03.04.2025", picked(QDate(2025, 4, 3), 23, 13)},
             {"03.04.2025 22:30", picked(QDate(2025, 4, 3), 22, 30)},
             {"2025-03-04 10:30", picked(QDate(2025, 3, 4), 10, 30)},
             {"4/31/2025", picked(QDate(2025, 3, 4), 10, 30)},
         },
         "04.03.2025  10:30"},
    };
    // Each locale gets its own screen, opened while that locale is in effect, so the picker
    // formats and reads dates with it.
    for (const auto& [locale, shown, cases, last] : locales) {
        const ScopedDefaultLocale scoped(locale);
        auto screen = open<UnixTimestampView>(QStringLiteral("Unix Timestamp"));
        QDateTimeEdit* picker = screen->datePicker();
        ASSERT_EQ(picker->text(), shown);
        picker->setFocus();
        for (const auto& [typed, seconds] : cases) {
            SCOPED_TRACE(shown.toStdString() + ": " + typed.toStdString());
            // Ctrl+A selects the whole text so the typed string replaces it, and Return commits
            // it. A refused string leaves the last accepted moment in place.
            QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
            typeAsKeyboard(picker, typed);
            QTest::keyClick(picker, Qt::Key_Return);
            EXPECT_EQ(screen->timestampRows()[0]->value(), seconds) << picker->text().toStdString();
        }
        EXPECT_EQ(picker->text(), last);
    }
}

TEST_F(UnixTimestampViewTest, ThePickerShowsEveryDateAndTimeWhole)
{
    QDateTimeEdit* picker = view.datePicker();
    const QLineEdit* line = picker->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    // Wide digits, long month and day numbers and two-digit hours in the afternoon.
    for (const QDateTime& moment : {QDateTime(QDate(2088, 10, 28), QTime(22, 48), Qt::UTC),
                                    QDateTime(QDate(2000, 8, 28), QTime(20, 0), Qt::UTC),
                                    QDateTime(QDate(2025, 12, 31), QTime(23, 59), Qt::UTC)}) {
        picker->setDateTime(moment);
        // The line edit keeps two pixels on each side.
        EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()) + 4, line->width()) << line->text().toStdString();
    }
}

TEST_F(UnixTimestampViewTest, NowFillsBothPanelsAndThePickerKeepsFullPrecision)
{
    // This moment has 456 ms, so the two panels can be told apart: the timestamp field takes whole
    // seconds, while the picker takes the full moment.
    clock.setNow(QDateTime::fromMSecsSinceEpoch(1'710'000'123'456, Qt::UTC));
    view.nowButton()->click();
    EXPECT_EQ(view.timestampField()->text(), QStringLiteral("1710000123"));
    // The date rows are worked out from the field's whole seconds, so their ISO form ends in .000.
    EXPECT_EQ(view.dateRows()[2]->value(), QStringLiteral("2024-03-09T16:02:03.000Z"));
    EXPECT_EQ(values(view.timestampRows()),
              (QStringList{"1710000123", "1710000123456", "2024-03-09T16:02:03.456Z"}));

    // Editing the date keeps the time of day, its seconds and milliseconds included.
    view.datePicker()->setDate(QDate(2024, 7, 1));
    // The wall time 17:02:03.456 stays. The zone is one hour ahead in March and two in July, so
    // UTC moves from 16:02 to 15:02.
    EXPECT_EQ(view.timestampRows()[2]->value(), QStringLiteral("2024-07-01T15:02:03.456Z"));
    view.datePicker()->setTime(QTime(9, 30));
    // setTime passes 09:30:00, but the seconds and milliseconds already held are kept, so UTC
    // reads 07:30:03.456.
    EXPECT_EQ(view.timestampRows()[2]->value(), QStringLiteral("2024-07-01T07:30:03.456Z"));
}

TEST_F(UnixTimestampViewTest, EachRowCopiesItsValueWithAGreenCheckmarkForAMoment)
{
    RowCopyButton* iso = view.timestampRows()[2]->copyButton();
    RowCopyButton* seconds = view.timestampRows()[0]->copyButton();
    iso->click();
    EXPECT_EQ(pasteboard.string(), QStringLiteral("2023-11-14T22:13:20.250Z"));
    // Only the clicked row turns to its copied state, and that state clears again on its own.
    EXPECT_TRUE(iso->copied());
    EXPECT_FALSE(seconds->copied());
    EXPECT_TRUE(testing_support::waitUntil([&] { return !iso->copied(); }));

    view.header()->backButton()->click();
    EXPECT_EQ(backs, 1);
}

}  // namespace
