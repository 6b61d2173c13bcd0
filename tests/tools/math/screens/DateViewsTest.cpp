/*
 * Tests the age calculator and days-between screens against the fixture's clock, which a test can
 * move with setNow. The helpers read the value labels of each card's rows by accessible name, and
 * berlin builds moments in the Europe/Berlin zone that the views' dates are compared in. Covered
 * here are picking a date in the calendar, a birth date left in the future after the clock moves
 * back, reading typed dates under several locales, mending and cancelling typed text, and the
 * pop-up month calendar being built only when first opened.
 */
#include "tools/math/screens/AgeCalculatorView.h"
#include "tools/math/screens/DaysBetweenView.h"

#include "MathScreenTesting.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/ToneLabel.h"
#include "tools/math/screens/MathScreenParts.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

class DateViewsTest : public MathScreenTest {
protected:
    // Four rows: total days, weeks, months and hours.
    static QStringList totals(const AgeCalculatorView& view)
    {
        QStringList out;
        for (int i = 0; i < 4; ++i)
            out.append(view.totalsCard()->row(i)->valueLabel()->accessibleName());
        return out;
    }
    static QStringList age(const AgeCalculatorView& view)
    {
        QStringList out;
        for (int i = 0; i < 3; ++i)
            out.append(view.ageUnit(i)->valueLabel()->accessibleName());
        return out;
    }
    static QStringList details(const DaysBetweenView& view)
    {
        QStringList out;
        for (int i = 0; i < 4; ++i)
            out.append(view.detailsCard()->row(i)->valueLabel()->accessibleName());
        return out;
    }
    static QDateTime berlin(QDate date, QTime time) { return QDateTime(date, time, QTimeZone("Europe/Berlin")); }
};

TEST_F(DateViewsTest, AgeFollowsTheDatePickedInTheCalendar)
{
    auto view = open<AgeCalculatorView>(u"Age Calculator"_qs);
    QCalendarWidget* calendar = view->calendar();
    // The default birth date, 1990-01-01, is 35 years, 5 months and 14 days before 2025-06-15.
    // That is 12949 days, so 12949 / 7 = 1849.86 weeks and 12949 × 24 = 310776 hours.
    EXPECT_EQ(calendar->selectedDate(), QDate(1990, 1, 1));
    EXPECT_EQ(calendar->maximumDate(), QDate(2025, 6, 15));
    EXPECT_EQ(age(*view), (QStringList{u"Years: 35"_qs, u"Months: 5"_qs, u"Days: 14"_qs}));
    EXPECT_EQ(totals(*view), (QStringList{u"Total days: 12949"_qs, u"Total weeks: 1849.86"_qs, u"Total months: 425.43"_qs,
                                          u"Total hours: 310776"_qs}));
    EXPECT_TRUE(view->nextBirthdayCard()->isVisible());
    EXPECT_EQ(view->nextBirthdayDate()->accessibleName(), u"Next birthday: January 1, 2026"_qs);
    EXPECT_EQ(view->daysAway()->text(), u"200 days away"_qs);
    EXPECT_FALSE(view->greeting()->isVisible());
    EXPECT_FALSE(view->futureMessage()->isVisible());

    // From 2025-06-01, 14 days gives exactly 2 weeks and 336 hours, and the next birthday,
    // 2026-06-01, is 351 days away.
    calendar->setSelectedDate(QDate(2025, 6, 1));
    EXPECT_EQ(view->birthDate(), berlin(QDate(2025, 6, 1), QTime(0, 0)));
    EXPECT_EQ(totals(*view), (QStringList{u"Total days: 14"_qs, u"Total weeks: 2"_qs, u"Total months: 0.46"_qs,
                                          u"Total hours: 336"_qs}));
    EXPECT_EQ(view->daysAway()->text(), u"351 days away"_qs);

    // A birthday tomorrow uses the singular "day".
    calendar->setSelectedDate(QDate(2024, 6, 16));
    EXPECT_EQ(view->nextBirthdayDate()->text(), u"June 16, 2025"_qs);
    EXPECT_EQ(view->daysAway()->text(), u"1 day away"_qs);

    // On the birthday the greeting replaces the next-birthday card.
    calendar->setSelectedDate(QDate(2015, 6, 15));
    EXPECT_TRUE(view->greeting()->isVisible());
    EXPECT_FALSE(view->nextBirthdayCard()->isVisible());
    EXPECT_EQ(age(*view), (QStringList{u"Years: 10"_qs, u"Months: 0"_qs, u"Days: 0"_qs}));

    // No later day than today can be picked.
    calendar->setSelectedDate(QDate(2025, 6, 20));
    // The calendar's maximum date holds the pick at today, so the birth date never passes the
    // clock and the age card stays.
    EXPECT_LE(view->birthDate(), clock.now());
    EXPECT_FALSE(view->futureMessage()->isVisible());
    EXPECT_TRUE(view->ageCard()->isVisible());
}

TEST_F(DateViewsTest, AgeOfABirthDateAfterNowGivesWayToTheMessage)
{
    // The screen stays open past midnight backwards: a clock moved back leaves the date in the future.
    auto view = open<AgeCalculatorView>(u"Age Calculator"_qs);
    view->calendar()->setSelectedDate(QDate(2025, 6, 15));
    // Moving the clock back a day puts the picked date in the future; hiding and showing the view
    // again is what brings the moved clock into its result here.
    clock.setNow(berlin(QDate(2025, 6, 14), QTime(9, 0)));
    view->hide();
    view->show();
    EXPECT_TRUE(view->futureMessage()->isVisible());
    EXPECT_EQ(view->futureMessage()->text(), u"Date of birth must be in the past"_qs);
    EXPECT_FALSE(view->ageCard()->isVisible());
    EXPECT_FALSE(view->totalsCard()->isVisible());
    EXPECT_FALSE(view->nextBirthdayCard()->isVisible());
}

TEST_F(DateViewsTest, DaysBetweenCountsPickedDatesAndResets)
{
    // Noon in Berlin: the start date defaults to one month earlier at the same time of day.
    clock.setNow(berlin(QDate(2025, 6, 15), QTime(12, 0)));
    auto view = open<DaysBetweenView>(u"Days Between"_qs);
    EXPECT_TRUE(view->startCard()->dateEdit()->calendarPopup());
    EXPECT_EQ(view->startCard()->dateEdit()->date(), QDate(2025, 5, 15));
    EXPECT_EQ(view->endCard()->dateEdit()->date(), QDate(2025, 6, 15));
    // May 15 to June 15 is 31 days (31 / 7 = 4.4286 weeks), and the count is shown in the accent
    // tone.
    EXPECT_EQ(view->dayCount()->accessibleName(), u"Days between: 31"_qs);
    EXPECT_EQ(view->dayCount()->tone(), TextTone::accent);
    EXPECT_EQ(view->direction()->text(), u"End is after Start"_qs);
    EXPECT_EQ(details(*view), (QStringList{u"Exact: 1 month"_qs, u"Weeks: 4.4286"_qs, u"Months: 1.0185"_qs, u"Years: 0.085"_qs}));

    // Picking a date keeps the time of day.
    view->startCard()->dateEdit()->setDate(QDate(2025, 6, 25));
    EXPECT_EQ(view->startDate(), berlin(QDate(2025, 6, 25), QTime(12, 0)));
    // The count is the absolute distance; only the direction text tells which date comes first.
    EXPECT_EQ(view->dayCount()->text(), u"10"_qs);
    EXPECT_EQ(view->direction()->text(), u"End is before Start"_qs);
    EXPECT_EQ(details(*view), (QStringList{u"Exact: 10 days"_qs, u"Weeks: 1.4286"_qs, u"Months: 0.329"_qs, u"Years: 0.027"_qs}));

    // Equal dates give 0 in the tertiary tone and hide both the direction and the details.
    view->startCard()->dateEdit()->setDate(QDate(2025, 6, 15));
    EXPECT_EQ(view->dayCount()->text(), u"0"_qs);
    EXPECT_EQ(view->dayCount()->tone(), TextTone::tertiary);
    EXPECT_FALSE(view->direction()->isVisible());
    EXPECT_FALSE(view->detailsCard()->isVisible());

    view->startCard()->dateEdit()->setDate(QDate(2024, 1, 1));
    view->endCard()->dateEdit()->setDate(QDate(2025, 3, 15));
    // 2024 is a leap year, so 366 days plus 73 days to 2025-03-15 gives 439.
    EXPECT_EQ(view->dayCount()->text(), u"439"_qs);
    EXPECT_EQ(details(*view)[0], u"Exact: 1 year, 2 months, 14 days"_qs);

    click(view->resetButton());
    // Reset puts the start a month before now at the same time, and the end at now itself.
    EXPECT_EQ(view->startDate(), berlin(QDate(2025, 5, 15), QTime(12, 0)));
    EXPECT_EQ(view->endDate(), clock.now());
    EXPECT_EQ(view->endCard()->dateEdit()->date(), QDate(2025, 6, 15));
    EXPECT_EQ(view->dayCount()->text(), u"31"_qs);
}

TEST_F(DateViewsTest, AWholeDateTypedOverTheFieldIsReadAsTypedOrRefused)
{
    // Every case starts from this date; an invalid read means the typed text is refused and the
    // field keeps it.
    const QDate before(2025, 5, 15);
    struct Case {
        const char* typed;
        QDate read;  // invalid: the field keeps its date
    };
    const struct {
        QLocale locale;
        const char* shown;  // the field's text, which says the locale is in effect
        std::vector<Case> cases;
    } locales[] = {
        // LANG=C.UTF-8, where no locale is chosen: Qt's "C" locale, whose field names the month.
        {QLocale::c(),
         "15 May 2025",
         {{"3/4/2025", QDate(2025, 3, 4)},
          {"12/25/1999", QDate(1999, 12, 25)},
          {"1/31/2024", QDate(2024, 1, 31)},
          {"2025-03-04", QDate(2025, 3, 4)},
          {"4 Mar 2025", QDate(2025, 3, 4)},
          {"25/12/1999", {}},
          {"3/4/25", {}},
          {"3/4", {}},
          {"hello", {}}}},
        {QLocale(QLocale::English, QLocale::UnitedStates),
         "5/15/2025",
         // Parts that take a second digit and parts that are complete after one.
         {{"3/4/2025", QDate(2025, 3, 4)},
          {"12/25/1999", QDate(1999, 12, 25)},
          {"1/31/2024", QDate(2024, 1, 31)},
          {"2025-3-4", QDate(2025, 3, 4)},
          {"13/4/2025", {}},
          {"2/30/2025", {}}}},
        {QLocale(QLocale::English, QLocale::UnitedKingdom),
         "15/05/2025",
         {{"3/4/2025", QDate(2025, 4, 3)}, {"31/1/2024", QDate(2024, 1, 31)}, {"1/31/2024", {}}}},
        {QLocale(QLocale::German, QLocale::Germany),
         "15.05.2025",
         {{"03.04.2025", QDate(2025, 4, 3)},
          {"3/4/2025", QDate(2025, 4, 3)},
          {"31.1.2024", QDate(2024, 1, 31)},
          {"2025-3-4", QDate(2025, 3, 4)},
          {"4/31/2025", {}}}},
    };
    for (const auto& [locale, shown, cases] : locales) {
        // The default locale changes only for this scope. The view is opened after it, and the
        // ASSERT on the shown text proves the field took the locale.
        const ScopedDefaultLocale scoped(locale);
        auto view = open<DaysBetweenView>(u"Days Between"_qs);
        QDateEdit* edit = view->startCard()->dateEdit();
        ASSERT_EQ(edit->text(), QString::fromLatin1(shown));
        edit->setFocus();
        for (const auto& [typed, read] : cases) {
            SCOPED_TRACE(std::string(shown) + ": " + typed);
            edit->setDate(before);
            // Ctrl+A selects the whole field so the typed text replaces it, and Return has the
            // field read it.
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            typeAsKeyboard(edit, QString::fromLatin1(typed));
            QTest::keyClick(edit, Qt::Key_Return);
            const QDate expected = read.isValid() ? read : before;
            EXPECT_EQ(edit->date(), expected) << edit->text().toStdString();
            // A read or kept date is shown again in the locale's own display format, and the count
            // is its distance to 2025-06-15.
            EXPECT_EQ(edit->text(), locale.toString(expected, edit->displayFormat()));
            EXPECT_EQ(view->dayCount()->text(), QString::number(std::abs(expected.daysTo(QDate(2025, 6, 15)))));
        }
    }
}

TEST_F(DateViewsTest, TypingOverTheFieldCanBeMendedOrCalledOff)
{
    const ScopedDefaultLocale scoped(QLocale::c());
    auto view = open<DaysBetweenView>(u"Days Between"_qs);
    QDateEdit* edit = view->startCard()->dateEdit();
    edit->setFocus();

    // The text stands as typed until it is read.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // One digit too many: the field keeps the raw text and does not change its date until the text
    // is read.
    QTest::keyClicks(edit, u"3/4/20255"_qs);
    EXPECT_EQ(edit->findChild<QLineEdit*>()->text(), u"3/4/20255"_qs);
    EXPECT_EQ(edit->date(), QDate(2025, 5, 15));
    QTest::keyClick(edit, Qt::Key_Backspace);
    // Backspace drops the extra 5; leaving the field with Tab reads "3/4/2025" as March 4 under
    // the C locale.
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(edit->date(), QDate(2025, 3, 4));
    EXPECT_EQ(edit->text(), u"4 Mar 2025"_qs);

    // Escape puts the date back, and the keys after it edit the field as usual.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, u"12/25/1999"_qs);
    // Escape restores the text of the date already held, so the Return that follows commits 4
    // March again, not the typed 1999.
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), u"4 Mar 2025"_qs);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->date(), QDate(2025, 3, 4));

    // A screen closed while a date is half typed goes without reading it.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, u"12/25/1999"_qs);
    ASSERT_TRUE(edit->hasFocus());
    // Destroying the view while the field holds focus and half-typed text ends the test; no
    // assertion follows, so closing only has to complete.
    view.reset();
}

TEST_F(DateViewsTest, ThePopUpMonthIsMadeAndStyledWhenFirstReachedFor)
{
    auto view = open<DaysBetweenView>(u"Days Between"_qs);
    QDateEdit* edit = view->startCard()->dateEdit();
    // The pop-up calendar does not exist until it is first opened.
    EXPECT_EQ(edit->findChild<QCalendarWidget*>(), nullptr);
    // F4 opens the month from the keyboard; it arrives styled and on the field's date.
    QTest::keyClick(edit, Qt::Key_F4);
    auto* calendar = edit->findChild<QCalendarWidget*>();
    ASSERT_NE(calendar, nullptr);
    // The calendar arrives styled: no week-number column, a named previous-month button, and no
    // minimum beyond year 1.
    EXPECT_EQ(calendar->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
    auto* previous = calendar->findChild<QToolButton*>(u"qt_calendar_prevmonth"_qs);
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(previous->accessibleName(), u"Previous month"_qs);
    EXPECT_EQ(calendar->selectedDate(), edit->date());
    EXPECT_EQ(calendar->minimumDate(), QDate(1, 1, 1));
}

}  // namespace
