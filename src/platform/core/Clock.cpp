/*
 * Backs Clock::system() with one static SystemClock that reads UTC time and the system zone id
 * from Qt.
 */
#include "platform/core/Clock.h"

#include <QTimeZone>

Clock& Clock::system()
{
    static SystemClock clock;
    return clock;
}

QDateTime SystemClock::now() const { return QDateTime::currentDateTimeUtc(); }

QByteArray SystemClock::timeZoneId() const { return QTimeZone::systemTimeZoneId(); }
