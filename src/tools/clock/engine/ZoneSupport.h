#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>

#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

// The ICU zone for an IANA id. An id ICU does not know falls back to the system's zone on purpose:
// left alone ICU would quietly use "Etc/Unknown", which is UTC under another name.
std::unique_ptr<icu::TimeZone> icuZone(const QByteArray& id);
// Whether ICU and the system tzdata know the id.
bool isKnownZone(const QByteArray& id);

// A moment formatted with an ICU pattern in a zone and the current locale.
QString formatMoment(const QDateTime& moment, const QByteArray& zoneId, const QString& pattern);
QString fromIcu(const icu::UnicodeString& text);
icu::UnicodeString toIcu(const QString& text);
