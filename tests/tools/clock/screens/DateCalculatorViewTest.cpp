/*
 * Drives the Date Calculator screen through its two modes, Add / Subtract and Difference, by
 * setting its pickers, fields and segment buttons. It then reads back the labels, their spoken
 * names and the pasteboard. The fixture pins the clock to Saturday, January 31, 2026 in Berlin
 * before it builds the view, so every start date and default result below counts from that day.
 * The locale cases rebuild the view under a scoped default locale so that its date pickers take
 * that locale's format. After mode switches, pending events are drained so layout can settle
 * before scrolling and visibility are checked.
 */
#include "tools/clock/screens/DateCalculatorView.h"

#include "ClockScreenTesting.h"
#include "toolkit/PlainTextButton.h"
#include "toolkit/SegmentedPicker.h"
#include "tools/clock/screens/DiffRow.h"
#include "tools/clock/screens/RollingNumber.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

namespace {

class DateCalculatorViewTest : public ClockScreenTest {
protected:
    DateCalculatorViewTest()
    {
        // The clock is set before the view is made, because the view takes today's date from it
        // when it is built; the default amount of seven days then gives February 7.
        clock.setNow(QDateTime(QDate(2026, 1, 31), QTime(8, 0), QTimeZone("Europe/Berlin")));
        view = std::make_unique<DateCalculatorView>(context(QStringLiteral("Date Calculator")));
        present(*view);
    }
    std::unique_ptr<DateCalculatorView> view;
};

TEST_F(DateCalculatorViewTest, AddAndSubtract)
{
    EXPECT_EQ(view->resultLabel()->accessibleName(), QStringLiteral("Result: Saturday, February 7, 2026"));
    view->amountField()->selectAll();
    // A negative amount has no result: the label shows a dash and the copy button hides.
    type(view->amountField(), QStringLiteral("-3"));
    EXPECT_EQ(view->resultLabel()->text(), QStringLiteral("-"));
    EXPECT_FALSE(view->copyResultButton()->isVisible());

    view->amountField()->setText(QStringLiteral("1"));
    // One month before January 31, 2026 is December 31, 2025. One year after February 29, 2024
    // lands on February 28, 2025, because 2025 has no February 29.
    view->unitPicker()->setCurrentText(QStringLiteral("Months"));
    view->operationPicker()->segment(1)->click();
    EXPECT_EQ(view->resultLabel()->text(), QStringLiteral("Wednesday, December 31, 2025"));
    view->startPicker()->setDate(QDate(2024, 2, 29));
    view->operationPicker()->segment(0)->click();
    view->unitPicker()->setCurrentText(QStringLiteral("Years"));
    EXPECT_EQ(view->resultLabel()->text(), QStringLiteral("Friday, February 28, 2025"));

    view->copyResultButton()->click();
    EXPECT_EQ(pasteboard.string(), QStringLiteral("Friday, February 28, 2025"));
    EXPECT_EQ(view->copyResultButton()->text(), QStringLiteral("Copied"));
    // The feedback is shared with the other mode's button.
    view->modePicker()->segment(1)->click();
    EXPECT_EQ(view->copyDifferenceButton()->text(), QStringLiteral("Copied"));
}

TEST_F(DateCalculatorViewTest, Difference)
{
    // Both Difference dates count from January 31; a total of 28 days ends on February 28, which
    // reads as exactly one month.
    view->modePicker()->segment(1)->click();
    EXPECT_EQ(view->totalLabel()->accessibleName(), QStringLiteral("Total: 28 days"));
    EXPECT_EQ(view->diffRows()[0]->accessibleName(), QStringLiteral("Exact: 1 month"));

    view->diffStartPicker()->setDate(QDate(2026, 1, 1));
    view->diffEndPicker()->setDate(QDate(2026, 2, 1));
    // January 1 to February 1 is 31 days, and 31 ÷ 7 = 4.42857…, shown to four places.
    EXPECT_EQ(view->diffRows()[1]->accessibleName(), QStringLiteral("Weeks: 4.4286"));
    view->copyDifferenceButton()->click();
    // The copied text gathers the exact span and every reading, one per line.
    EXPECT_EQ(pasteboard.string(), QStringLiteral("Difference: 1 month\nTotal days: 31\nWeeks: 4.4286\nMonths: 1.0185\nYears: 0.085"));

    // Swapped dates read the same.
    view->diffStartPicker()->setDate(QDate(2026, 3, 1));
    // An end before the start gives the same span as the dates in order: January 29 to March 1,
    // 2026 is 31 days, read as one month and one day.
    view->diffEndPicker()->setDate(QDate(2026, 1, 29));
    EXPECT_EQ(view->totalLabel()->text(), QStringLiteral("31"));
    EXPECT_EQ(view->diffRows()[0]->value(), QStringLiteral("1 month, 1 day"));

    // Equal dates give zero days, so there is nothing to break down or copy, and both the
    // breakdown and the copy button hide.
    view->diffEndPicker()->setDate(QDate(2026, 3, 1));
    EXPECT_EQ(view->totalLabel()->accessibleName(), QStringLiteral("Total: 0 days"));
    EXPECT_FALSE(view->breakdownCard()->isVisible());
    EXPECT_FALSE(view->copyDifferenceButton()->isVisible());

    // Add / Subtract kept its own fields meanwhile.
    view->modePicker()->segment(0)->click();
    EXPECT_EQ(view->amountField()->text(), QStringLiteral("7"));
}

TEST_F(DateCalculatorViewTest, AWholeDateCanBeTypedOverAPicker)
{
    // The loop switches to Difference after the first picker, so the Difference end picker is on
    // screen when it is typed over.
    for (QDateEdit* picker : {view->startPicker(), view->diffEndPicker()}) {
        SCOPED_TRACE(picker->accessibleName().toStdString());
        typeOver(picker, QStringLiteral("3/4/2025"));
        EXPECT_EQ(picker->date(), QDate(2025, 3, 4)) << picker->text().toStdString();
        view->modePicker()->segment(1)->click();
    }
}

TEST_F(DateCalculatorViewTest, ADateTypedOverAPickerIsReadInTheLocalesOrder)
{
    const QDate before(2026, 1, 31);
    struct Case {
        const char* typed;
        QDate read;          // invalid: the picker keeps its date
        const char* result;  // seven days after the date read, as the result shows it
    };
    const struct {
        QLocale locale;
        const char* shown;  // the picker's text, which says the locale is in effect
        std::vector<Case> cases;
        const char* aprilThird2026;  // typed over the end date of the Difference page
    } locales[] = {
        // LANG=C.UTF-8: the month is named; numbers put the month first, as POSIX writes dates.
        {QLocale::c(),
         "31 Jan 2026",
         {{"03.04.2025", QDate(2025, 3, 4), "Tuesday, March 11, 2025"},
          {"3/4/2025", QDate(2025, 3, 4), "Tuesday, March 11, 2025"},
          {"2025-04-03", QDate(2025, 4, 3), "Thursday, April 10, 2025"},
          {"7 Mar 2025", QDate(2025, 3, 7), "Friday, March 14, 2025"},
          {"13/4/2025", {}, "Saturday, February 7, 2026"}},
         "4/3/2026"},
        {QLocale(QLocale::English, QLocale::UnitedStates),
         "1/31/2026",
         {{"03.04.2025", QDate(2025, 3, 4), "Tuesday, March 11, 2025"},
          {"3/7/2025", QDate(2025, 3, 7), "Friday, March 14, 2025"},
          {"2025-04-03", QDate(2025, 4, 3), "Thursday, April 10, 2025"},
          {"31/1/2025", {}, "Saturday, February 7, 2026"}},
         "4/3/2026"},
        {QLocale(QLocale::German, QLocale::Germany),
         "31.01.2026",
         {{"03.04.2025", QDate(2025, 4, 3), "Donnerstag, 10. April 2025"},
          {"3/4/2025", QDate(2025, 4, 3), "Donnerstag, 10. April 2025"},
          {"31.1.2025", QDate(2025, 1, 31), "Freitag, 7. Februar 2025"},
          {"2025-03-04", QDate(2025, 3, 4), "Dienstag, 11. März 2025"},
          {"1/31/2025", {}, "Samstag, 7. Februar 2026"}},
         "03.04.2026"},
    };
    // For each locale the old view is dropped and a new one is built inside the scope, so its
    // pickers use that locale's date format; the shown-text check confirms this.
    for (const auto& [locale, shown, cases, aprilThird2026] : locales) {
        const ScopedDefaultLocale scoped(locale);
        view.reset();
        view = std::make_unique<DateCalculatorView>(context(QStringLiteral("Date Calculator")));
        present(*view);
        QDateEdit* start = view->startPicker();
        EXPECT_EQ(start->text().toStdString(), shown);
        // A case whose date is invalid is one the locale refuses. Examples are 13/4/2025 where the
        // month comes first and 1/31/2025 in German, where the day comes first.
        for (const auto& [typed, read, result] : cases) {
            SCOPED_TRACE(std::string(shown) + ": " + typed);
            // Each case starts from January 31, 2026, so a refused entry leaves that date and the
            // result stays at Saturday, February 7, 2026.
            start->setDate(before);
            typeOver(start, QString::fromUtf8(typed));
            EXPECT_EQ(start->date(), read.isValid() ? read : before) << start->text().toStdString();
            EXPECT_EQ(view->resultLabel()->text().toStdString(), result);
        }

        SCOPED_TRACE(std::string(shown) + ": " + aprilThird2026);
        view->modePicker()->segment(1)->click();
        typeOver(view->diffEndPicker(), QString::fromUtf8(aprilThird2026));
        // January 31 to April 3, 2026 is 28 + 31 + 3 = 62 days, so this total shows the end date
        // was read as April 3 in the locale's own order.
        EXPECT_EQ(view->totalLabel()->text().toStdString(), "62");
    }
}

TEST_F(DateCalculatorViewTest, EachModeFitsTheWindowWithItsCopyButtonInSight)
{
    // At the window's usual size both columns fit whole, the Difference column's copy button included,
    // and neither page makes the other scroll.
    auto* area = view->findChild<QScrollArea*>();
    // True only when the button is visible and its whole rectangle, mapped into the viewport, lies
    // inside the viewport's rect.
    const auto inSight = [&](QWidget* button) {
        const QRect shown(button->mapTo(area->viewport(), QPoint(0, 0)), button->size());
        return button->isVisible() && area->viewport()->rect().contains(shown);
    };
    EXPECT_EQ(scrollBarsShown(view.get()), std::make_pair(false, false));
    EXPECT_TRUE(inSight(view->copyResultButton()));
    view->modePicker()->segment(1)->click();
    // Pending events are processed so the scroll bars reflect the page just switched to.
    testing_support::drainEvents();
    EXPECT_EQ(scrollBarsShown(view.get()), std::make_pair(false, false));
    EXPECT_TRUE(inSight(view->copyDifferenceButton()));
    view->modePicker()->segment(0)->click();
    testing_support::drainEvents();
    EXPECT_EQ(scrollBarsShown(view.get()), std::make_pair(false, false));
}

TEST_F(DateCalculatorViewTest, TheTotalRollsToItsNewValue)
{
    RollingNumber* total = view->totalLabel();
    // Hidden behind the other mode, the total changes without a roll.
    view->diffEndPicker()->setDate(QDate(2026, 3, 3));
    EXPECT_EQ(total->text(), QStringLiteral("31"));
    EXPECT_TRUE(total->rollingFrom().isEmpty());

    view->modePicker()->segment(1)->click();
    // January 31 to May 11 is 28 + 31 + 30 + 11 = 100 days.
    view->diffEndPicker()->setDate(QDate(2026, 5, 11));
    // Text and spoken value are the new total at once; only the drawing rolls, never counting through.
    EXPECT_EQ(total->text(), QStringLiteral("100"));
    EXPECT_EQ(total->accessibleName(), QStringLiteral("Total: 100 days"));
    EXPECT_EQ(total->rollingFrom(), QStringLiteral("31"));
    // At 120 ms the roll is past halfway but not finished.
    moveTween(total->roll(), 120);
    EXPECT_GT(total->roll()->value(), 0.5);
    EXPECT_LT(total->roll()->value(), 1);
    EXPECT_FALSE(total->grab().isNull());  // draws mid-roll with a digit more than before
    settleTween(total->roll());
    EXPECT_TRUE(total->rollingFrom().isEmpty());
    EXPECT_EQ(total->roll()->value(), 1);

    // A new value mid-roll rolls from the value shown; leaving the screen settles it.
    view->diffEndPicker()->setDate(QDate(2026, 2, 1));
    // February 1 starts a roll from 100 to 1; February 2 then arrives mid-roll, so the new roll
    // starts from 1 rather than 100.
    view->diffEndPicker()->setDate(QDate(2026, 2, 2));
    EXPECT_EQ(total->rollingFrom(), QStringLiteral("1"));
    view->hide();
    EXPECT_TRUE(total->rollingFrom().isEmpty());
    EXPECT_EQ(total->text(), QStringLiteral("2"));
}

}  // namespace
