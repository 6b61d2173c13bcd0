#pragma once

#include <QByteArray>

#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <memory>

// The user's locale and a time zone as ICU's date formatters take them.
namespace IcuLocale {

// The program's current locale; English with the C library's conventions for "C".
icu::Locale current();
// The zone of that IANA id; GMT for an id ICU does not know.
std::unique_ptr<icu::TimeZone> zone(const QByteArray& ianaId);

}  // namespace IcuLocale
