#pragma once

#include <QByteArray>
#include <QLocale>

#include <unicode/locid.h>

// The locale id handed to ICU for a Qt locale. Under LANG=C or POSIX Qt names its locale "C", which ICU
// does not know: it would fall back to its root data and write "1 minutes ago" or "M01". ICU's own
// name for the C conventions is en_US_POSIX: English words with the C library's plain formats.
namespace icu_locale {

QByteArray id(const QLocale& locale = QLocale());
// The same as ICU's locale object.
icu::Locale locale(const QLocale& locale = QLocale());

}  // namespace icu_locale
