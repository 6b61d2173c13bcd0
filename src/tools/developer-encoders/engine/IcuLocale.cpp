#include "tools/developer-encoders/engine/IcuLocale.h"

#include <QLocale>

namespace IcuLocale {

icu::Locale current()
{
    const QLocale locale;
    if (locale.language() == QLocale::C)
        return icu::Locale::getRoot();
    return icu::Locale(locale.name().toLatin1().constData());
}

std::unique_ptr<icu::TimeZone> zone(const QByteArray& ianaId)
{
    return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(ianaId.constData())));
}

}  // namespace IcuLocale
