/*
 * Tests dates::readTypedDate and dates::fieldFormat. readTypedDate reads what a user typed into a
 * date field, given the field's format and locale, and returns a UTC moment. A missing time is
 * taken from the current moment passed in, and a typed time replaces it. The first test is a table
 * that covers the field's own form, numeric forms whose field order follows the format, ISO forms,
 * native digits and refusals. The second test formats moments with each locale's field formats and
 * checks that the shown text reads back.
 */
#include "common/TypedDate.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace {

// 13 December 2026, 09:41:07 in a field that shows the date alone or with hours and minutes.
const QDateTime current(QDate(2026, 12, 13), QTime(9, 41, 7), Qt::UTC);

// One row per case: locale name, field format, typed text and expected result.
struct Case {
    const char* locale;
    const char* format;
    const char* typed;
    QDateTime read;  // invalid: nothing read
};

// The default time is the current moment's, which is what a date-only read must give.
QDateTime at(int year, int month, int day, QTime time = current.time())
{
    return QDateTime(QDate(year, month, day), time, Qt::UTC);
}

TEST(TypedDate, ReadsTheFieldsOwnFormAndTheUsualNumericOnes)
{
    // An invalid QDateTime marks a case where nothing must be read.
    const QDateTime none;
    // Refusals include a month of 25, 30 February, years that are not four digits, text after a
    // date in a date-only field, German month names under C, hour 24, a one-digit minute and words
    // such as "noon".
    const Case cases[] = {
        // The C locale (LANG=C.UTF-8): Qt writes "13 Dec 2026"; numbers read month first, as POSIX
        // writes them.
        {"C", "d MMM yyyy", "3/4/2025", at(2025, 3, 4)},
        {"C", "d MMM yyyy", "03/04/2025", at(2025, 3, 4)},
        {"C", "d MMM yyyy", "12/25/1999", at(1999, 12, 25)},
        {"C", "d MMM yyyy", "3-4-2025", at(2025, 3, 4)},
        {"C", "d MMM yyyy", "2025-03-04", at(2025, 3, 4)},
        {"C", "d MMM yyyy", "4 Mar 2025", at(2025, 3, 4)},
        {"C", "d MMM yyyy", " 4  march 2025 ", at(2025, 3, 4)},
        {"C", "d MMM yyyy", "25/12/1999", none},
        {"C", "d MMM yyyy", "2/30/2025", none},
        {"C", "d MMM yyyy", "3/4/25", none},  // a year is written in full
        {"C", "d MMM yyyy", "3/4/20256", none},
        {"C", "d MMM yyyy", "3/4", none},
        {"C", "d MMM yyyy", "4 Mrz 2025", none},
        {"C", "d MMM yyyy", "", none},
        {"C", "d MMM yyyy", "hello", none},
        {"C", "d MMM yyyy", "3/4/2025 10:30", none},  // no time in a date field
        // US English, the field's own numeric form.
        {"en_US", "M/d/yyyy", "3/4/2025", at(2025, 3, 4)},
        {"en_US", "M/d/yyyy", "1/31/2024", at(2024, 1, 31)},
        {"en_US", "M/d/yyyy", "2025-3-4", at(2025, 3, 4)},
        {"en_US", "M/d/yyyy", "13/4/2025", none},
        // Day first where the field writes the day first.
        {"en_GB", "dd/MM/yyyy", "3/4/2025", at(2025, 4, 3)},
        {"en_GB", "dd/MM/yyyy", "03.04.2025", at(2025, 4, 3)},
        {"en_GB", "dd/MM/yyyy", "2025-04-03", at(2025, 4, 3)},
        {"en_GB", "dd/MM/yyyy", "4/31/2025", none},
        {"de_DE", "dd.MM.yyyy", "3.4.2025", at(2025, 4, 3)},
        {"de_DE", "dd.MM.yyyy", "3. Apr. 2025", none},
        // Year first: a year typed last is no year.
        {"ja_JP", "yyyy/MM/dd", "2025/3/4", at(2025, 3, 4)},
        {"ja_JP", "yyyy/MM/dd", "3/4/2025", none},
        // Native digits, and ASCII ones in the same field.
        {"fa_IR", "yyyy/M/d", "\u06F2\u06F0\u06F2\u06F5/\u06F3/\u06F4", at(2025, 3, 4)},
        {"fa_IR", "yyyy/M/d", "2025/3/4", at(2025, 3, 4)},
        // Fields with a time: a date alone keeps the time; a time typed after it replaces it.
        {"C", "d MMM yyyy  HH:mm", "3/4/2025", at(2025, 3, 4)},
        {"C", "d MMM yyyy  HH:mm", "3/4/2025 22:30", at(2025, 3, 4, QTime(22, 30))},
        {"C", "d MMM yyyy  HH:mm", "4 Mar 2025  7:05", at(2025, 3, 4, QTime(7, 5))},
        {"C", "d MMM yyyy  HH:mm", "2025-03-04T22:30", at(2025, 3, 4, QTime(22, 30))},
        {"C", "d MMM yyyy  HH:mm", "3/4/2025, 10:30 pm", at(2025, 3, 4, QTime(22, 30))},
        {"C", "d MMM yyyy  HH:mm", "3/4/2025 24:30", none},
        {"C", "d MMM yyyy  HH:mm", "3/4/2025 10:3", none},
        {"C", "d MMM yyyy  HH:mm", "3/4/2025 noon", none},
        {"en_US", "M/d/yyyy  h:mm AP", "3/4/2025 10:30 PM", at(2025, 3, 4, QTime(22, 30))},
        {"en_US", "M/d/yyyy  h:mm AP", "3/4/2025 10:30PM", at(2025, 3, 4, QTime(22, 30))},
        {"en_US", "M/d/yyyy, h:mm AP", "3/4/2025, 9:15 AM", at(2025, 3, 4, QTime(9, 15))},
        {"en_US", "M/d/yyyy, h:mm AP", "3/4/2025,9:15 AM", at(2025, 3, 4, QTime(9, 15))},
        {"en_US", "M/d/yyyy, h:mm AP", "3/4/2025", at(2025, 3, 4)},
        {"en_GB", "dd/MM/yyyy  HH:mm", "3/4/2025 09:15", at(2025, 4, 3, QTime(9, 15))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.format + " \"" + c.typed + "\"");
        const std::optional<QDateTime> read =
            dates::readTypedDate(QString::fromUtf8(c.typed), QString::fromUtf8(c.format), QLocale(QString::fromUtf8(c.locale)), current);
        if (!c.read.isValid()) {
            EXPECT_FALSE(read) << read->toString(Qt::ISODate).toStdString();
            continue;
        }
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, c.read) << read->toString(Qt::ISODate).toStdString();
        // Every result is in UTC, like the current moment.
        EXPECT_EQ(read->timeSpec(), Qt::UTC);
    }
}

TEST(TypedDate, WhatAFieldShowsReadsBackAsItself)
{
    // The locales cover month-first, day-first and year-first orders, several separators and
    // non-ASCII digits.
    for (const char* name : {"C", "en_US", "en_GB", "de_DE", "ja_JP", "fr_FR", "ko_KR", "hu_HU", "bg_BG", "fa_IR"}) {
        const QLocale locale{QString::fromLatin1(name)};
        const QString date = dates::fieldFormat(locale, dates::FieldShows::date);
        for (const QString& format : {date, dates::fieldFormat(locale, dates::FieldShows::dateAndTime)}) {
            // Years 1 and 9999 test both ends of the four-digit year range; 22:30 and 00:05 test
            // the afternoon and the first hour.
            for (const QDateTime& moment : {at(2025, 3, 4, QTime(22, 30)), at(1, 1, 1, QTime(0, 5)), at(9999, 12, 31, QTime(12, 0))}) {
                const QString shown = locale.toString(moment, format);
                SCOPED_TRACE(std::string(name) + " " + format.toStdString() + " " + shown.toStdString());
                const std::optional<QDateTime> read = dates::readTypedDate(shown, format, locale, current);
                ASSERT_TRUE(read);
                EXPECT_EQ(read->date(), moment.date());
                // The shown text of a date-only format has no time, so the current time fills in.
                // A date-and-time format must restore the moment's own time.
                EXPECT_EQ(read->time(), format == date ? current.time() : moment.time());
            }
        }
    }
}

}  // namespace
