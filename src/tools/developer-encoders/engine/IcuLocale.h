#pragma once

#include <QByteArray>

#include <unicode/timezone.h>

#include <memory>

// A time zone as ICU's date formatters take it (the locale is common/IcuLocale's).
namespace IcuLocale {

// The zone of an IANA id; GMT for an id ICU does not know.
std::unique_ptr<icu::TimeZone> zone(const QByteArray& ianaId);

}  // namespace IcuLocale
