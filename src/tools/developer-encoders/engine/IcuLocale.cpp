#include "tools/developer-encoders/engine/IcuLocale.h"

#include <QLocale>

namespace IcuLocale {

icu::Locale current()
{
    const QLocale locale;
    // Without a language setting (LANG unset or "C") dates read as the C library writes them, in
    // English; ICU's root locale would write months as "M01".
    if (locale.language() == QLocale::C)
        return icu::Locale("en_US_POSIX");
    return icu::Locale(locale.name().toLatin1().constData());
}

std::unique_ptr<icu::TimeZone> zone(const QByteArray& ianaId)
{
    return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(ianaId.constData())));
}

}  // namespace IcuLocale
