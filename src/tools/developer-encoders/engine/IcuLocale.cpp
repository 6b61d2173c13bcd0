#include "tools/developer-encoders/engine/IcuLocale.h"

#include "common/IcuLocale.h"

namespace IcuLocale {

icu::Locale current()
{
    return icu::Locale(icu_locale::id().constData());
}

std::unique_ptr<icu::TimeZone> zone(const QByteArray& ianaId)
{
    return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(ianaId.constData())));
}

}  // namespace IcuLocale
