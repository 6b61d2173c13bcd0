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
    view->sourceZoneMenu()->setCurrentIndex(view->sourceZoneMenu()->findData(QByteArray("America/New_York")));
    EXPECT_EQ(view->datePicker()->date(), QDate(2025, 3, 4));
    EXPECT_EQ(view->datePicker()->time(), QTime(21, 5));
    EXPECT_EQ(view->sourceDate(), clock.now());
    view->datePicker()->setTime(QTime(22, 5));
    EXPECT_EQ(view->sourceDate(), clock.now().addSecs(3600));
    EXPECT_TRUE(rowNames().first().startsWith(QStringLiteral("Tokyo (JST): 12:05 PM")));

    clock.advance(60000);
    view->nowButton()->click();
    EXPECT_EQ(view->sourceDate(), clock.now());
    EXPECT_TRUE(rowNames().first().startsWith(QStringLiteral("Tokyo (JST): 11:06 AM")));
}

TEST_F(TimeZoneConverterViewTest, TheSourceFieldShowsEveryTimeWholeAndTakesATypedDate)
{
    QDateTimeEdit* picker = view->datePicker();
    const QLineEdit* line = picker->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    for (const QDateTime& moment : {QDateTime(QDate(2088, 10, 28), QTime(22, 48), Qt::UTC),
                                    QDateTime(QDate(2025, 12, 31), QTime(23, 59), Qt::UTC)}) {
        picker->setDateTime(moment);
        // The line edit keeps two pixels on each side.
        EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()) + 4, line->width()) << line->text().toStdString();
    }

    typeOver(picker, QStringLiteral("3/4/2025"));
    EXPECT_EQ(picker->date(), QDate(2025, 3, 4)) << picker->text().toStdString();
}

TEST_F(TimeZoneConverterViewTest, TargetsAddedSearchedAndRemoved)
{
    for (int i = 0; i < 3; ++i)
        static_cast<QPushButton*>(view->removeButton(0))->click();
    testing_support::drainEvents();
    EXPECT_TRUE(view->targets().isEmpty());
    EXPECT_TRUE(view->emptyLabel()->isVisible());
    EXPECT_FALSE(view->copyAllButton()->isVisible());

    view->addButton()->click();
    ASSERT_NE(view->addSheet(), nullptr);
    type(view->addSheet()->searchField(), QStringLiteral("ASIA/"));
    ASSERT_EQ(view->addSheet()->rowButtons().size(), 8);
    view->addSheet()->rowButtons()[1]->click();  // Mumbai
    testing_support::drainEvents();
    EXPECT_EQ(view->addSheet(), nullptr);
    EXPECT_EQ(view->targets(), (QList<QByteArray>{"Asia/Kolkata"}));
    EXPECT_FALSE(view->emptyLabel()->isVisible());
    EXPECT_EQ(rowNames(), QStringList{QStringLiteral("Mumbai (IST): 7:35 AM, Wed, Mar 5, 2025, UTC+5:30")});

    view->addButton()->click();
    type(view->addSheet()->searchField(), QStringLiteral("mumbai"));
    ASSERT_EQ(view->addSheet()->rowButtons().size(), 1);
    EXPECT_FALSE(view->addSheet()->rowButtons()[0]->isEnabled());
    EXPECT_EQ(view->addSheet()->rowButtons()[0]->accessibleName(), QStringLiteral("Mumbai (IST), added"));
    view->addSheet()->cancelButton()->click();
    testing_support::drainEvents();
    EXPECT_EQ(view->addSheet(), nullptr);
    EXPECT_EQ(view->targets().size(), 1);
}

TEST_F(TimeZoneConverterViewTest, AnUnlistedSystemZoneComesFirst)
{
    clock.setTimeZoneId("Asia/Kathmandu");
    TimeZoneConverterView nepal(context(QStringLiteral("Time Zone Converter")));
    EXPECT_EQ(nepal.sourceZoneMenu()->count(), 28);
    EXPECT_EQ(nepal.sourceZoneMenu()->currentIndex(), 0);
    EXPECT_EQ(nepal.sourceZoneMenu()->currentText(), QStringLiteral("Kathmandu (+0545)"));
}

}  // namespace
