/*
 * Turns an IANA zone id into an ICU time zone, owned by the caller, for ICU's date formatters.
 */
#include "tools/developer-encoders/engine/IcuLocale.h"

namespace IcuLocale {

std::unique_ptr<icu::TimeZone> zone(const QByteArray& ianaId)
{
    return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(ianaId.constData())));
}

}  // namespace IcuLocale
