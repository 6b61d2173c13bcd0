/*
 * Maps a Qt locale to ICU's locale id, swapping the C locale for ICU's POSIX one.
 */
#include "common/IcuLocale.h"

namespace icu_locale {

QByteArray id(const QLocale& locale)
{
    if (locale.language() == QLocale::C)
        return QByteArrayLiteral("en_US_POSIX");
    return locale.name().toLatin1();
}

icu::Locale locale(const QLocale& locale) { return icu::Locale(id(locale).constData()); }

}  // namespace icu_locale
