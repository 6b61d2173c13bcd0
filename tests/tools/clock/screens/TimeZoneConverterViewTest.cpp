/*
 * Checks the Time Zone Converter screen against a fixed instant, 02:05 UTC on March 5, 2025, with
 * Tokyo as the system zone. It covers the source zone menu, the spoken text of the target rows,
 * copying, the source date picker, adding and removing targets, and a system zone outside the
 * built-in list. The source picker shows the instant in the source zone; changing that zone keeps
 * the instant while the picker's wall time moves. The locale cases rebuild the view under a scoped
 * default locale and type dates over the picker, expecting each to be read in that locale's order.
 */
#include "tools/clock/screens/TimeZoneConverterView.h"

#include "ClockScreenTesting.h"
#include "toolkit/PlainTextButton.h"
#include "tools/clock/screens/AddTargetZoneSheet.h"
#include "tools/clock/screens/ClockParts.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class TimeZoneConverterViewTest : public ClockScreenTest {
protected:
    TimeZoneConverterViewTest()
    {
        // The clock's time and zone are set before the view is built, because the view takes its
        // source zone and instant from them.
        clock.setNow(QDateTime(QDate(2025, 3, 5), QTime(2, 5), Qt::UTC));
        clock.setTimeZoneId("Asia/Tokyo");
        view = std::make_unique<TimeZoneConverterView>(context(QStringLiteral("Time Zone Converter")));
        present(*view);
    }
    QStringList rowNames() const
    {
        QStringList names;
        for (QWidget* row : view->rows())
            names << row->accessibleName();
        return names;
    }
    std::unique_ptr<TimeZoneConverterView> view;
};

TEST_F(TimeZoneConverterViewTest, ConvertsCopiesAndFollowsTheSource)
{
    EXPECT_EQ(view->sourceZoneMenu()->currentText(), QStringLiteral("Tokyo (JST)"));
    EXPECT_EQ(view->sourceZoneMenu()->count(), 27);
    // 02:05 UTC is 11:05 in Tokyo (UTC+9) and 2:05 in London (UTC+0). In Sydney it is 13:05, as
    // Sydney is on summer time at UTC+11 in March.
    EXPECT_EQ(rowNames(), (QStringList{QStringLiteral("Tokyo (JST): 11:05 AM, Wed, Mar 5, 2025, UTC+9"),
                                       QStringLiteral("London (GMT/BST): 2:05 AM, Wed, Mar 5, 2025, UTC+0"),
                                       QStringLiteral("Sydney (AEST): 1:05 PM, Wed, Mar 5, 2025, UTC+11, daylight saving time")}));
    view->copyAllButton()->click();
    EXPECT_EQ(pasteboard.string(), QStringLiteral("Tokyo (JST): Wed, Mar 5, 2025 at 11:05 AM\n"
                                                  "London (GMT/BST): Wed, Mar 5, 2025 at 2:05 AM\n"
                                                  "Sydney (AEST): Wed, Mar 5, 2025 at 1:05 PM"));
    EXPECT_EQ(view->copyAllButton()->text(), QStringLiteral("Copied"));

    // The picker shows and edits the instant in the source zone.
    EXPECT_EQ(view->datePicker()->time(), QTime(11, 5));
    // New York is at UTC−5 on this date, so switching to it moves the picker to 21:05 on March 4
    // while the instant stays at the clock's now.
    view->sourceZoneMenu()->setCurrentIndex(view->sourceZoneMenu()->findData(QByteArray("America/New_York")));
    EXPECT_EQ(view->datePicker()->date(), QDate(2025, 3, 4));
    EXPECT_EQ(view->datePicker()->time(), QTime(21, 5));
    EXPECT_EQ(view->sourceDate(), clock.now());
    // Setting the wall time an hour later moves the instant by an hour, which Tokyo shows as 12:05
    // PM.
    view->datePicker()->setTime(QTime(22, 5));
    EXPECT_EQ(view->sourceDate(), clock.now().addSecs(3600));
    EXPECT_TRUE(rowNames().first().startsWith(QStringLiteral("Tokyo (JST): 12:05 PM")));

    clock.advance(60000);
    // Now returns the picker to the clock's current instant, which has moved on by a minute.
    view->nowButton()->click();
    EXPECT_EQ(view->sourceDate(), clock.now());
    EXPECT_TRUE(rowNames().first().startsWith(QStringLiteral("Tokyo (JST): 11:06 AM")));
}

TEST_F(TimeZoneConverterViewTest, TheSourceFieldShowsEveryTimeWholeAndTakesATypedDate)
{
    QDateTimeEdit* picker = view->datePicker();
    const QLineEdit* line = picker->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    // Each instant is set in turn, and its whole text must fit inside the line edit.
    for (const QDateTime& moment : {QDateTime(QDate(2088, 10, 28), QTime(22, 48), Qt::UTC),
                                    QDateTime(QDate(2025, 12, 31), QTime(23, 59), Qt::UTC)}) {
        picker->setDateTime(moment);
        // The line edit keeps two pixels on each side.
        EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()) + 4, line->width()) << line->text().toStdString();
    }

    // A bare date typed over the picker replaces only the date part.
    typeOver(picker, QStringLiteral("3/4/2025"));
    EXPECT_EQ(picker->date(), QDate(2025, 3, 4)) << picker->text().toStdString();
}

TEST_F(TimeZoneConverterViewTest, ADateTypedOverThePickerIsReadInTheLocalesOrder)
{
    const auto utc = [](QDate date, QTime time) { return QDateTime(date, time, Qt::UTC); };
    // Each case presses Now first; with the clock unmoved this restores the opening instant, so a
    // refused entry leaves the source date there.
    const QDateTime opened = utc(QDate(2025, 3, 5), QTime(2, 5));
    struct Case {
        const char* typed;
        QDateTime source;  // the instant the picker stands for, in Tokyo (UTC+9); invalid: refused
    };
    const struct {
        QLocale locale;
        const char* shown;  // the picker's text, which says the locale is in effect
        std::vector<Case> cases;
    } locales[] = {
        // LANG=C.UTF-8: the month is named; numbers put the month first, as POSIX writes dates.
        {QLocale::c(),
         "5 Mar 2025  11:05",
         // A date alone keeps the time of day.
         {{"03.04.2025", utc(QDate(2025, 3, 4), QTime(2, 5))},
          {"4 Mar 2025  22:30", utc(QDate(2025, 3, 4), QTime(13, 30))},
          {"3/4/2025 7:05", utc(QDate(2025, 3, 3), QTime(22, 5))},
          {"25/12/1999", {}}}},
        {QLocale(QLocale::English, QLocale::UnitedStates),
         "3/5/2025  11:05 AM",
         {{"03.04.2025", utc(QDate(2025, 3, 4), QTime(2, 5))},
          {"3/4/2025 10:30 PM", utc(QDate(2025, 3, 4), QTime(13, 30))},
          {"2025-04-03 14:30", utc(QDate(2025, 4, 3), QTime(5, 30))},
          {"13/4/2025", {}}}},
        {QLocale(QLocale::German, QLocale::Germany),
         "05.03.2025  11:05",
         {{"03.04.2025", utc(QDate(2025, 4, 3), QTime(2, 5))},
          {"03.04.2025 14:30", utc(QDate(2025, 4, 3), QTime(5, 30))},
          {"3/4/2025 7:05", utc(QDate(2025, 4, 2), QTime(22, 5))},
          {"2025-03-04 22:30", utc(QDate(2025, 3, 4), QTime(13, 30))},
          {"4/31/2025", {}}}},
    };
    for (const auto& [locale, shown, cases] : locales) {
        const ScopedDefaultLocale scoped(locale);
        view.reset();
        view = std::make_unique<TimeZoneConverterView>(context(QStringLiteral("Time Zone Converter")));
        present(*view);
        QDateTimeEdit* picker = view->datePicker();
        EXPECT_EQ(picker->text().toStdString(), shown);
        // In Tokyo, a date typed alone keeps 11:05, which is 02:05 UTC. Read month first, 3/4/2025
        // 7:05 is March 4 at 07:05, or 22:05 UTC on March 3. German reads it day first as April 3,
        // giving 22:05 UTC on April 2.
        for (const auto& [typed, source] : cases) {
            SCOPED_TRACE(std::string(shown) + ": " + typed);
            view->nowButton()->click();
            typeOver(picker, QString::fromUtf8(typed));
            EXPECT_EQ(view->sourceDate(), source.isValid() ? source : opened)
                << view->sourceDate().toString(Qt::ISODate).toStdString() << " from " << picker->text().toStdString();
        }
    }
}

TEST_F(TimeZoneConverterViewTest, TargetsAddedSearchedAndRemoved)
{
    // Removing the row at index 0 three times clears the three default targets.
    for (int i = 0; i < 3; ++i)
        static_cast<QPushButton*>(view->removeButton(0))->click();
    // Pending events are processed before the empty state is checked.
    testing_support::drainEvents();
    EXPECT_TRUE(view->targets().isEmpty());
    EXPECT_TRUE(view->emptyLabel()->isVisible());
    EXPECT_FALSE(view->copyAllButton()->isVisible());

    view->addButton()->click();
    ASSERT_NE(view->addSheet(), nullptr);
    // The search ignores case: ASIA/ matches eight zones.
    type(view->addSheet()->searchField(), QStringLiteral("ASIA/"));
    ASSERT_EQ(view->addSheet()->rowButtons().size(), 8);
    view->addSheet()->rowButtons()[1]->click();  // Mumbai
    testing_support::drainEvents();
    EXPECT_EQ(view->addSheet(), nullptr);
    // The added row stands for the zone id Asia/Kolkata; at UTC+5:30, 02:05 UTC is 7:35.
    EXPECT_EQ(view->targets(), (QList<QByteArray>{"Asia/Kolkata"}));
    EXPECT_FALSE(view->emptyLabel()->isVisible());
    EXPECT_EQ(rowNames(), QStringList{QStringLiteral("Mumbai (IST): 7:35 AM, Wed, Mar 5, 2025, UTC+5:30")});

    view->addButton()->click();
    type(view->addSheet()->searchField(), QStringLiteral("mumbai"));
    ASSERT_EQ(view->addSheet()->rowButtons().size(), 1);
    // A zone that is already a target still matches the search, but its row is disabled and spoken
    // as added.
    EXPECT_FALSE(view->addSheet()->rowButtons()[0]->isEnabled());
    EXPECT_EQ(view->addSheet()->rowButtons()[0]->accessibleName(), QStringLiteral("Mumbai (IST), added"));
    // Cancel adds nothing, so the single target stays.
    view->addSheet()->cancelButton()->click();
    testing_support::drainEvents();
    EXPECT_EQ(view->addSheet(), nullptr);
    EXPECT_EQ(view->targets().size(), 1);
}

TEST_F(TimeZoneConverterViewTest, AnUnlistedSystemZoneComesFirst)
{
    // Kathmandu is not among the 27 listed zones, so it is put first, making 28 entries, and its
    // label shows the offset +0545.
    clock.setTimeZoneId("Asia/Kathmandu");
    TimeZoneConverterView nepal(context(QStringLiteral("Time Zone Converter")));
    EXPECT_EQ(nepal.sourceZoneMenu()->count(), 28);
    EXPECT_EQ(nepal.sourceZoneMenu()->currentIndex(), 0);
    EXPECT_EQ(nepal.sourceZoneMenu()->currentText(), QStringLiteral("Kathmandu (+0545)"));
}

}  // namespace
